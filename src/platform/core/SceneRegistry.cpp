/*
 * Keeps scene builders in a map sorted by name; adding a name again replaces its builder.
 */
#include "platform/core/SceneRegistry.h"

namespace ss {

void SceneRegistry::add(std::string name, Builder builder) { builders_[std::move(name)] = std::move(builder); }

bool SceneRegistry::contains(std::string_view name) const { return builders_.find(name) != builders_.end(); }

// The pointer stays valid while other names are added, since a map does not move its entries.
const SceneRegistry::Builder* SceneRegistry::find(std::string_view name) const {
    const auto found = builders_.find(name);
    return found == builders_.end() ? nullptr : &found->second;
}

std::vector<std::string> SceneRegistry::names() const {
    std::vector<std::string> result;
    for (const auto& [name, builder] : builders_) result.push_back(name);
    return result;
}

}  // namespace ss
