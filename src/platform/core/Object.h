#pragma once

#include <memory>
#include <unordered_map>

namespace ss {

class Object;

// Shared by an object and every reference to it. The object clears it when it dies, so a
// reference held anywhere reads as empty instead of dangling.
struct ObjectAnchor {
    Object* object = nullptr;
};

// Base of everything a reference can point at: scene objects and components.
class Object {
public:
    Object();
    virtual ~Object();
    Object& operator=(const Object&) = delete;

    const std::shared_ptr<ObjectAnchor>& anchor() const { return anchor_; }

protected:
    // Copying happens only while a hierarchy is cloned: the copy takes the anchor that the
    // clone pass made ready for it, so references to it inside the clone resolve.
    Object(const Object& original);

private:
    std::shared_ptr<ObjectAnchor> anchor_;
};

// Maps the anchors of an original hierarchy to those of its copy while the copy is made.
// Only one clone runs at a time (the game is single-threaded); the scope is installed by
// Scene::instantiate and read by the copy constructors of Object and Ref.
class CloneScope {
public:
    CloneScope();
    ~CloneScope();
    CloneScope(const CloneScope&) = delete;
    CloneScope& operator=(const CloneScope&) = delete;

    // Reserves the anchor the copy of `original` will take.
    void reserve(const Object& original);
    // The copy's anchor for an anchor of the original, or null when it lies outside the clone.
    std::shared_ptr<ObjectAnchor> remap(const ObjectAnchor* original) const;

    static CloneScope* active();

private:
    std::unordered_map<const ObjectAnchor*, std::shared_ptr<ObjectAnchor>> anchors_;
    CloneScope* previous_;
};

}  // namespace ss
