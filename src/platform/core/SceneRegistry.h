#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace ss {

class Scene;

// The scenes the game can load, by name. A builder fills an empty scene with its objects.
class SceneRegistry {
public:
    using Builder = std::function<void(Scene&)>;

    void add(std::string name, Builder builder);
    bool contains(std::string_view name) const;
    // Null when no scene has that name.
    const Builder* find(std::string_view name) const;
    std::vector<std::string> names() const;

private:
    std::map<std::string, Builder, std::less<>> builders_;
};

}  // namespace ss
