#include "platform/core/ServiceTable.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace ss {

ServiceTable::~ServiceTable() {
    while (!entries_.empty()) {
        // Let go only once the entry is out: a service that ends may still look the others up.
        const std::shared_ptr<const void> last = std::move(entries_.back().owner);
        entries_.pop_back();
    }
}

void ServiceTable::put(Entry entry) {
    if (!entry.object) throw std::invalid_argument(fmt::format("a null {} cannot be a service", *entry.id));
    const auto current =
        std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.id == entry.id; });
    std::shared_ptr<const void> replaced;
    if (current != entries_.end()) {
        if (entry.lender && current->object == entry.object) return;
        replaced = std::move(current->owner);
        entries_.erase(current);
    }
    entries_.push_back(std::move(entry));
    // `replaced` ends here, with the table whole again: its destructor may reach the table.
}

void ServiceTable::withdrawLentBy(const void* lender) {
    if (!lender) return;
    std::erase_if(entries_, [&](const Entry& e) { return e.lender == lender; });
}

void* ServiceTable::lookup(ServiceId id, bool forReading) const {
    for (const Entry& entry : entries_) {
        if (entry.id != id) continue;
        if (entry.readOnly && !forReading) {
            throw std::logic_error(fmt::format("the {} service is read-only: ask for const {}", *id, *id));
        }
        return entry.object;
    }
    return nullptr;
}

void* ServiceTable::require(ServiceId id, bool forReading) const {
    if (void* object = lookup(id, forReading)) return object;
    throw std::logic_error(fmt::format("the engine has no {} service: none was provided", *id));
}

}  // namespace ss
