#pragma once

#include <memory>
#include <string_view>
#include <type_traits>
#include <vector>

// Outside namespace ss: GCC spells a type relative to the namespace of the function naming it.
namespace ss_type_names {

// The type's name as the compiler spells it ("ss::PrefsStore"), cut at compile time out of this
// function's own signature, so that naming a type needs no run-time type information.
template <typename T>
constexpr std::string_view of() {
    constexpr std::string_view signature = __PRETTY_FUNCTION__;
    constexpr std::string_view marker = "T = ";
    constexpr std::size_t start = signature.find(marker) + marker.size();
    return signature.substr(start, signature.find_first_of(";]", start) - start);
}

}  // namespace ss_type_names

namespace ss {

// A service type's key is the address of its `name`. A static constexpr member is an inline
// variable: the linker keeps one per type for the whole program, whichever libraries instantiate
// it. No two hold the same name, so not even identical-data folding could merge two keys.
template <typename T>
struct ServiceKey {
    static constexpr std::string_view name = ss_type_names::of<T>();
};

using ServiceId = const std::string_view*;

// `const T` and `T` are one service: constness is a property of the entry, not of the key.
template <typename T>
constexpr ServiceId serviceIdOf() {
    return &ServiceKey<std::remove_cv_t<T>>::name;
}

// The engine's services by type, at most one of each: the latest provided replaces the one
// before. An entry either shares ownership of its service (provide), or borrows it from a lender
// that withdraws it before the service ends (lend: the engine's systems). Lookups walk a handful of
// entries comparing keys, and never allocate.
class ServiceTable {
public:
    ServiceTable() = default;
    // Held services end in the reverse order they were provided: a later one may use an earlier one.
    ~ServiceTable();
    ServiceTable(const ServiceTable&) = delete;
    ServiceTable& operator=(const ServiceTable&) = delete;

    // The table keeps the service until one of the same type replaces it or the table ends. The
    // call names T (provide<AdsSdk>(house)): a derived object is never filed under its own type by
    // mistake. A service provided as `const T` is read-only: asking for a plain T is an error.
    // Throws std::invalid_argument for a null service.
    template <typename T>
    void provide(std::type_identity_t<std::shared_ptr<T>> service) {
        void* object = const_cast<std::remove_cv_t<T>*>(service.get());
        put(Entry{serviceIdOf<T>(), object, std::move(service), nullptr, std::is_const_v<T>});
    }

    // Borrows `service`, as the service of type T, until withdrawLentBy(lender). Lending the very object the table
    // already holds for that type changes nothing: it stays held.
    template <typename T>
    void lend(T& service, const void* lender) {
        put(Entry{serviceIdOf<T>(), const_cast<std::remove_cv_t<T>*>(&service), nullptr, lender, std::is_const_v<T>});
    }
    // Withdraws whatever `lender` lent and still stands; a service that replaced it stays.
    void withdrawLentBy(const void* lender);

    // The service of type T; throws std::logic_error naming T when there is none.
    template <typename T>
    T& get() const {
        return *static_cast<T*>(require(serviceIdOf<T>(), std::is_const_v<T>));
    }
    // The service of type T, or null.
    template <typename T>
    T* find() const {
        return static_cast<T*>(lookup(serviceIdOf<T>(), std::is_const_v<T>));
    }

private:
    struct Entry {
        ServiceId id;
        void* object;
        std::shared_ptr<const void> owner;  // null when lent
        const void* lender;                 // null when held
        bool readOnly;
    };

    void put(Entry entry);
    // Null when absent; throws when the caller wants to change a read-only service.
    void* lookup(ServiceId id, bool forReading) const;
    void* require(ServiceId id, bool forReading) const;

    std::vector<Entry> entries_;  // in the order provided
};

}  // namespace ss
