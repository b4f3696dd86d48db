#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>

namespace ss {

// Shared assets the game loads by name ("Audio Clip - Race Timer", the "Waypoint" template
// marker …): clips, textures, templates. Filled at start-up; they outlive every scene. Services
// are never kept here: the engine finds those by type (Engine::service).
class Resources {
public:
    template <typename T>
    void add(std::string name, std::shared_ptr<T> resource) {
        // Stored without const; find<T> gives back exactly the type it was added as.
        entries_[Key{std::type_index(typeid(T)), std::move(name)}] =
            std::const_pointer_cast<std::remove_const_t<T>>(std::move(resource));
    }

    // Null when there is no resource of that type and name.
    template <typename T>
    std::shared_ptr<T> find(std::string_view name) const {
        const auto found = entries_.find(KeyView{std::type_index(typeid(T)), name});
        return found == entries_.end() ? nullptr : std::static_pointer_cast<T>(found->second);
    }

private:
    struct Key {
        std::type_index type;
        std::string name;
    };
    struct KeyView {
        std::type_index type;
        std::string_view name;
    };
    struct Less {
        using is_transparent = void;
        template <typename A, typename B>
        bool operator()(const A& a, const B& b) const {
            if (a.type != b.type) return a.type < b.type;
            return std::string_view(a.name) < std::string_view(b.name);
        }
    };
    std::map<Key, std::shared_ptr<void>, Less> entries_;
};

}  // namespace ss
