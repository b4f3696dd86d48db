/*
 * Runs one Bullet simulation and answers ray and sphere queries against it. Components only
 * register through add(); placePending() later builds their shapes and gives them a home, as part
 * of a body's compound, as a trigger object or as a fixed object. step() places what waits,
 * follows moved fixed colliders, then alternates wheel and Bullet substeps while the contact
 * tracker collects, and deliverEvents() hands the reports out afterwards. Public queries place
 * pending components first too, so they see what was just added. The looked-up ray batch nearby_
 * is shared by the ray queries and is cleared wherever objects enter or leave Bullet.
 */
#include "platform/physics/PhysicsWorld.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ColliderShape.h"
#include "platform/physics/CollisionObjectInfo.h"
#include "platform/physics/PairFilter.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PreciseRayTest.h"
#include "platform/physics/RayBatch.h"
#include "platform/physics/RayCallbacks.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/TriggerMeshOverlap.h"
#include "platform/physics/WheelCollider.h"
#include "platform/physics/WheelSimulation.h"

#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

namespace ss {

using bullet::toBt;
using bullet::toVec3;

namespace {

// Queries reach this far at most; Bullet's mesh trees dislike astronomic rays.
constexpr float kFarthestQuery = 100000.0f;

// Tells whether a contact's triangle comes from a mesh that carries the edge data
// btAdjustInternalEdgeContacts needs. The wrapper's shape is the single triangle being tested,
// while the collision object's own shape is the whole mesh, so both are checked. The type test
// must precede the cast.
bool isTriangleOfTrackedMesh(const btCollisionObjectWrapper* wrapper) {
    if (wrapper->getCollisionShape()->getShapeType() != TRIANGLE_SHAPE_PROXYTYPE) return false;
    const btCollisionShape* root = wrapper->getCollisionObject()->getCollisionShape();
    return root->getShapeType() == TRIANGLE_MESH_SHAPE_PROXYTYPE &&
           static_cast<const btBvhTriangleMeshShape*>(root)->getTriangleInfoMap() != nullptr;
}

// Bullet calls this for every new contact on a static mesh: contacts on an edge shared by two
// triangles of the surface get the surface's normal, so bodies slide over the seams.
bool smoothMeshContact(btManifoldPoint& point, const btCollisionObjectWrapper* first, int /*part0*/, int /*index0*/,
                       const btCollisionObjectWrapper* second, int part1, int index1) {
    // A convex-against-mesh manifold always has the mesh second.
    if (isTriangleOfTrackedMesh(second)) btAdjustInternalEdgeContacts(point, second, first, part1, index1);
    return true;
}

// Two surfaces in contact share their properties half and half.
btScalar averageFriction(const btCollisionObject* a, const btCollisionObject* b) {
    // Friction 0.4 on 0.8 gives 0.6, where Bullet's built-in rule would multiply them to 0.32.
    return 0.5f * (a->getFriction() + b->getFriction());
}
btScalar averageRestitution(const btCollisionObject* a, const btCollisionObject* b) {
    // With the average, a bounciness of 0.6 still gives 0.3 against a surface of 0; a product
    // would give no bounce at all.
    return 0.5f * (a->getRestitution() + b->getRestitution());
}

// The user pointer is set by whoever creates the Bullet object, as attachOwnObject does here. It
// may be null, so callers check the result.
const CollisionObjectInfo* infoOf(const btCollisionObject& object) {
    return static_cast<const CollisionObjectInfo*>(object.getUserPointer());
}

// Through what gatherNear looked up, when that covers the ray.
void rayTest(const RayBatch& nearby, btCollisionWorld& world, const btVector3& from, const btVector3& to,
             btCollisionWorld::RayResultCallback& callback) {
    if (nearby.covers(from, to)) {
        nearby.cast(from, to, callback);
    } else {
        // A ray that leaves the gathered box is cast against the full world, because the batch
        // knows nothing of what lies outside.
        PreciseRayTest::run(world, from, to, callback);
    }
}

template <typename T>
void eraseValue(std::vector<T*>& list, const T* value) {
    // Removes each occurrence and keeps the order of the rest, which bodies_ and colliders_ rely
    // on to stay in registration order. A value that is not in the list changes nothing.
    list.erase(std::remove(list.begin(), list.end(), value), list.end());
}

}  // namespace

// Trigger boxes against meshes, in both orders of the pair.
struct TriggerMeshOverlapCreators {
    // Takes Bullet's standard algorithm for each order of the pair from the configuration and
    // hands it to the replacement, along with a flag for whether the mesh comes first.
    explicit TriggerMeshOverlapCreators(btCollisionConfiguration& configuration)
        : boxFirst(configuration.getCollisionAlgorithmCreateFunc(BOX_SHAPE_PROXYTYPE, TRIANGLE_MESH_SHAPE_PROXYTYPE),
                   false),
          meshFirst(configuration.getCollisionAlgorithmCreateFunc(TRIANGLE_MESH_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE),
                    true) {}
    // The dispatcher looks algorithms up by ordered shape types, so both orders are registered. It
    // keeps plain pointers to the two members, so this object has to outlive the dispatcher;
    // PhysicsWorld declares it earlier for that reason to hold.
    void registerWith(btCollisionDispatcher& dispatcher) {
        dispatcher.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, TRIANGLE_MESH_SHAPE_PROXYTYPE, &boxFirst);
        dispatcher.registerCollisionCreateFunc(TRIANGLE_MESH_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &meshFirst);
    }

    TriggerMeshOverlap::CreateFunc boxFirst;
    TriggerMeshOverlap::CreateFunc meshFirst;
};

// The members are built in the order the header declares them, and each Bullet part takes pointers
// to earlier ones. Reordering the declarations would hand out pointers to parts that do not exist
// yet.
PhysicsWorld::PhysicsWorld(Log& log, const PhysicsSettings& settings)
    : log_(log),
      settings_(settings),
      configuration_(std::make_unique<btDefaultCollisionConfiguration>()),
      triggerMeshOverlap_(std::make_unique<TriggerMeshOverlapCreators>(*configuration_)),
      dispatcher_(std::make_unique<btCollisionDispatcher>(configuration_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      dynamics_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                          configuration_.get())),
      pairFilter_(std::make_unique<PairFilter>()),
      nearby_(std::make_unique<RayBatch>()) {
    // step() divides by both counts, so zero must not get through: 0 becomes 1 and 40 becomes 16.
    // At the upper limit a step runs 16 * 16 = 256 wheel rounds.
    settings_.substeps = std::clamp(settings_.substeps, 1, 16);
    settings_.wheelSubsteps = std::clamp(settings_.wheelSubsteps, 1, 16);
    triggerMeshOverlap_->registerWith(*dispatcher_);
    // Bullet keeps these hooks as library-wide function pointers; every world sets the same.
    gContactAddedCallback = &smoothMeshContact;
    gCalculateCombinedFrictionCallback = &averageFriction;
    gCalculateCombinedRestitutionCallback = &averageRestitution;
    dynamics_->setGravity(btVector3(0, 0, 0));  // applied per body, see PhysicsBody::beginSubstep
    // With this callback set, Bullet asks it about a new pair instead of comparing group and mask
    // bits. That is why attachOwnObject can add its objects with AllFilter on both sides.
    dynamics_->getPairCache()->setOverlapFilterCallback(pairFilter_.get());
    // Bullet then refreshes bounds only for active objects. Sleeping fixed objects cost nothing
    // per substep, but followMovedColliders has to update theirs by hand.
    dynamics_->setForceUpdateAllAabbs(false);
    // Split impulses push overlapping bodies apart without adding that push to their velocities,
    // so resolving a deep overlap does not fling them away.
    dynamics_->getSolverInfo().m_splitImpulse = true;
}

PhysicsWorld::~PhysicsWorld() {
    // Let go of every component still in the world; they keep their settings and may join
    // another world later.
    tracker_.clear();
    // Bodies leave Bullet before the collider bindings are reset below, since their compounds
    // refer to shapes those bindings own.
    for (PhysicsBody* body : bodies_) {
        if (body->rigid().isInWorld()) dynamics_->removeRigidBody(&body->rigid());
    }
    for (Collider* collider : colliders_) {
        destroyOwnObject(*collider);
        *collider->binding_ = ColliderBinding();
    }
    for (WheelCollider* wheel : wheels_) *wheel->state_ = WheelState();
    // The list is emptied before the first PhysicsBody is destroyed, so bodies_ holds no dangling
    // pointer at any time; the copy drives the loop. Velocities are read back into the component
    // before its body goes.
    const std::vector<PhysicsBody*> bodies = bodies_;
    bodies_.clear();
    for (PhysicsBody* body : bodies) {
        Rigidbody& owner = body->owner();
        owner.motion_ = {toVec3(body->rigid().getLinearVelocity()), toVec3(body->rigid().getAngularVelocity())};
        owner.body_->reset();
    }
}

// ---- membership -------------------------------------------------------------------------------

void PhysicsWorld::add(Collider& collider) {
    // Only registers the collider. Its shape is built by the next placePending(), when the
    // Rigidbody it may belong to has had a chance to join. The rising id fixes the order in which
    // colliders are placed.
    ColliderBinding& binding = *collider.binding_;
    // A collider that already has a world, this one or another, is left as it is.
    if (binding.world) return;
    binding.world = this;
    binding.id = nextColliderId_++;
    binding.state = ColliderBinding::State::Pending;
    colliders_.push_back(&collider);
    pendingColliders_.push_back(&collider);
}

void PhysicsWorld::remove(Collider& collider) {
    ColliderBinding& binding = *collider.binding_;
    if (binding.world != this) return;
    // Has to run while the binding is intact, as it reads the state, body and object from it. The
    // final reset clears the world pointer, so a second remove() returns early.
    releaseCollider(collider);
    tracker_.forget(binding.id);
    eraseValue(colliders_, &collider);
    eraseValue(pendingColliders_, &collider);
    binding = ColliderBinding();
}

void PhysicsWorld::add(Rigidbody& body) {
    // A Rigidbody that already has its simulated body is not added twice.
    if (*body.body_) return;
    *body.body_ = std::make_unique<PhysicsBody>(body, *this);
    bodies_.push_back(body.body_->get());
    // Colliders already in the world below this body now belong to it.
    for (Collider* collider : colliders_) {
        const ColliderBinding::State state = collider->binding_->state;
        // Pending colliders will look up their body anyway when they are placed, and unusable ones
        // have no shape to hand over.
        if (state == ColliderBinding::State::Pending || state == ColliderBinding::State::Unusable) continue;
        // The same lookup placePending() uses, so both agree on the owner. A fixed collider below
        // the new body is released here, queued, and becomes one of its solids at the next
        // placement.
        if (collider->gameObject().getComponentInParent<Rigidbody>() != &body) continue;
        releaseCollider(*collider);
        pendingColliders_.push_back(collider);
    }
}

void PhysicsWorld::remove(Rigidbody& body) {
    // Does nothing when the component has no body or its body lives in another world.
    PhysicsBody* physics = body.body_->get();
    if (!physics || &physics->world() != this) return;
    // The velocities would be lost with the PhysicsBody, so the component keeps them.
    body.motion_ = {toVec3(physics->rigid().getLinearVelocity()), toVec3(physics->rigid().getAngularVelocity())};
    nearby_->clear();  // it may hold the body
    if (physics->rigid().isInWorld()) dynamics_->removeRigidBody(&physics->rigid());
    // Its colliders find their place again (another body above, or static) before the next step.
    for (Collider* solid : physics->solids()) {
        ColliderBinding& binding = *solid->binding_;
        // The binding is changed directly rather than through releaseCollider(), which would
        // rebuild the compound once per solid for a body about to vanish. The shape stays in the
        // binding, because the compound still refers to it until the reset at the end.
        binding.body = nullptr;
        binding.state = ColliderBinding::State::Pending;
        pendingColliders_.push_back(solid);
    }
    // Loops over a copy because releaseCollider() calls removeTrigger() on this same body.
    for (Collider* trigger : std::vector<Collider*>(physics->triggers())) {
        releaseCollider(*trigger);
        pendingColliders_.push_back(trigger);
    }
    for (WheelCollider* wheel : physics->wheels()) {
        // The wheel stays registered with the world and only loses its body. Its ground state is
        // cleared so that nobody reads a contact found for the old body.
        WheelState& state = *wheel->state_;
        state.body = nullptr;
        state.pending = true;
        state.grounded = false;
        state.hit = WheelHit();
        pendingWheels_.push_back(wheel);
    }
    eraseValue(bodies_, physics);
    // Destroys the PhysicsBody, so it comes last, after the colliders, wheels and bodies_ have let
    // go of it.
    body.body_->reset();
}

void PhysicsWorld::add(WheelCollider& wheel) {
    WheelState& state = *wheel.state_;
    // As with colliders, joining only queues the wheel; placeWheel() connects it to a body later.
    if (state.world) return;
    state.world = this;
    state.pending = true;
    wheels_.push_back(&wheel);
    pendingWheels_.push_back(&wheel);
}

void PhysicsWorld::remove(WheelCollider& wheel) {
    WheelState& state = *wheel.state_;
    if (state.world != this) return;
    // A wheel still waiting has no body to leave.
    if (state.body) state.body->removeWheel(wheel);
    eraseValue(wheels_, &wheel);
    eraseValue(pendingWheels_, &wheel);
    state = WheelState();
}

// ---- placing ----------------------------------------------------------------------------------

void PhysicsWorld::placePending() {
    if (!pendingColliders_.empty()) {
        // In registration order, so that the same scene always builds the same bodies. Those
        // whose body is switched off or not awake yet keep waiting.
        std::sort(pendingColliders_.begin(), pendingColliders_.end(),
                  [](const Collider* a, const Collider* b) { return a->binding_->id < b->binding_->id; });
        // Sorting by id has put repeated entries side by side, so this leaves each collider once.
        pendingColliders_.erase(std::unique(pendingColliders_.begin(), pendingColliders_.end()),
                                pendingColliders_.end());
        // Returning true drops the entry from the queue, false keeps it waiting. A collider with
        // no Rigidbody above it is placed as a fixed one, while one whose Rigidbody is not in this
        // world yet must wait, or it would turn into fixed scenery.
        std::erase_if(pendingColliders_, [this](Collider* collider) {
            if (collider->binding_->state != ColliderBinding::State::Pending) return true;
            Rigidbody* owner = collider->gameObject().getComponentInParent<Rigidbody>();
            if (owner && owner->world() != this) return false;
            placeCollider(*collider, owner ? owner->body_->get() : nullptr);
            return true;
        });
    }
    std::erase_if(pendingWheels_, [this](WheelCollider* wheel) { return placeWheel(*wheel); });
    // Rebuilding comes after all placing, so a body that gained five colliders in this pass is
    // rebuilt once here, not five times.
    for (PhysicsBody* body : bodies_) {
        if (!body->needsRebuild()) continue;
        nearby_->clear();  // the body leaves the broadphase and comes back
        body->rebuild();
    }
}

void PhysicsWorld::placeCollider(Collider& collider, PhysicsBody* body) {
    ColliderBinding& binding = *collider.binding_;
    // The shape is made for the collider's current scale, and makeShape is told whether a body
    // will carry it.
    binding.shape = collider.makeShape(collider.transform().lossyScale(), body != nullptr, log_);
    if (!binding.shape) {
        // An unusable collider drops out of the queue and is not tried again until it leaves the
        // world and joins anew.
        binding.state = ColliderBinding::State::Unusable;
        return;
    }
    // Tested before the body, so a trigger under a Rigidbody gets an object of its own instead of
    // joining the compound.
    if (collider.isTrigger) {
        attachOwnObject(collider, body, true);
        binding.state = ColliderBinding::State::Trigger;
    } else if (body) {
        binding.body = body;
        binding.state = ColliderBinding::State::Solid;
        body->addSolid(collider);
    } else {
        attachOwnObject(collider, nullptr, false);
        binding.state = ColliderBinding::State::Static;
    }
}

void PhysicsWorld::attachOwnObject(Collider& collider, PhysicsBody* body, bool trigger) {
    ColliderBinding& binding = *collider.binding_;
    binding.body = body;
    // Held on the heap by the binding because the Bullet object stores a plain pointer to it; the
    // address must stay the same while the object exists.
    binding.info = std::make_unique<CollisionObjectInfo>();
    binding.info->body = body;
    binding.info->collider = &collider;
    binding.info->trigger = trigger;
    binding.object = std::make_unique<btCollisionObject>();
    btCollisionObject& object = *binding.object;
    object.setCollisionShape(&binding.shape->shape());
    object.setUserPointer(binding.info.get());
    object.setFriction(collider.material.friction);
    object.setRestitution(collider.material.bounciness);
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    // Overlaps are still found, but nothing is pushed away.
    if (trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    // Bullet calls smoothMeshContact only for objects with this flag, so meshes need it to have
    // their seams smoothed.
    if (binding.shape->concave()) flags |= btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    object.setCollisionFlags(flags);
    if (body) {
        body->addTrigger(collider);
        // Here the binding's position and rotation are read as a pose relative to the body. In the
        // other branch they hold the transform's world pose, without the collider's center, which
        // followMovedColliders() compares against later.
        object.setWorldTransform(body->objectTransform() * toBt(binding.position, binding.rotation));
    } else {
        const Transform& transform = collider.transform();
        binding.position = transform.position();
        binding.rotation = transform.rotation();
        object.setWorldTransform(toBt(transform.transformPoint(collider.center), transform.rotation()));
    }
    nearby_->clear();  // it would not know the new object
    dynamics_->addCollisionObject(&object, btBroadphaseProxy::AllFilter, btBroadphaseProxy::AllFilter);
    // Fixed objects sleep, so that Bullet does not refresh their bounds every substep (they
    // are refreshed when moved); a trigger riding on a body stays awake to meet fixed ones.
    object.forceActivationState(body ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
}

void PhysicsWorld::destroyOwnObject(Collider& collider) {
    ColliderBinding& binding = *collider.binding_;
    if (!binding.object) return;
    nearby_->clear();  // it may hold the object
    // An object without a broadphase handle is not in the Bullet world and needs no removal.
    if (binding.object->getBroadphaseHandle()) dynamics_->removeCollisionObject(binding.object.get());
    // The object goes before the info its user pointer refers to.
    binding.object.reset();
    binding.info.reset();
}

// Takes a collider out of its place and drops its shape, leaving it Pending but not queued: a
// caller that wants it placed again pushes it onto pendingColliders_ itself.
void PhysicsWorld::releaseCollider(Collider& collider) {
    ColliderBinding& binding = *collider.binding_;
    switch (binding.state) {
        case ColliderBinding::State::Solid:
            nearby_->clear();  // the body leaves the broadphase and comes back
            binding.body->removeSolid(collider);
            binding.body->rebuild();  // at once: the compound refers to this collider's shape
            break;
        case ColliderBinding::State::Trigger:
            if (binding.body) binding.body->removeTrigger(collider);
            destroyOwnObject(collider);
            break;
        case ColliderBinding::State::Static: destroyOwnObject(collider); break;
        case ColliderBinding::State::Unregistered:
        case ColliderBinding::State::Pending:
        case ColliderBinding::State::Unusable: break;
    }
    tracker_.forget(binding.id);
    binding.body = nullptr;
    // Comes after the switch, since until then the compound or the collider's own object still
    // points at the shape.
    binding.shape.reset();
    if (binding.state != ColliderBinding::State::Unregistered) binding.state = ColliderBinding::State::Pending;
}

bool PhysicsWorld::placeWheel(WheelCollider& wheel) {
    Rigidbody* owner = wheel.gameObject().getComponentInParent<Rigidbody>();
    // False keeps the wheel in the queue. Unlike a collider, a wheel with no Rigidbody above it
    // has no fixed form and simply goes on waiting.
    if (!owner || owner->world() != this) return false;  // a wheel holds nothing up until its body is there
    WheelState& state = *wheel.state_;
    state.pending = false;
    state.body = owner->body_->get();
    state.body->addWheel(wheel);
    return true;
}

void PhysicsWorld::followMovedColliders() {
    for (Collider* collider : colliders_) {
        ColliderBinding& binding = *collider->binding_;
        // Skips colliders without an object of their own, such as solids, and triggers that ride
        // on a body, which placeTriggers() moves.
        if (!binding.object || binding.body) continue;
        const Transform& transform = collider->transform();
        const Vec3 position = transform.position();
        const Quat rotation = transform.rotation();
        // An exact comparison is enough: a transform nobody touched gives the same values, and
        // unmoved scenery costs no Bullet work.
        if (position == binding.position && rotation == binding.rotation) continue;
        binding.position = position;
        binding.rotation = rotation;
        binding.object->setWorldTransform(toBt(transform.transformPoint(collider->center), rotation));
        // The object sleeps, so Bullet would keep its old bounds and miss contacts at the new
        // place.
        dynamics_->updateSingleAabb(binding.object.get());
    }
}

// ---- the step ---------------------------------------------------------------------------------

void PhysicsWorld::step(float seconds) {
    // Written as a negated comparison so that NaN is turned away along with zero and negative
    // times; infinity is caught by the second test.
    if (!(seconds > 0.0f) || !std::isfinite(seconds)) return;
    placePending();
    followMovedColliders();
    for (PhysicsBody* body : bodies_) body->beginStep();
    // Wheels look for ground once per step, after placing and following, so that their rays meet
    // colliders where they are now.
    for (PhysicsBody* body : bodies_) WheelSimulation::probe(*body, seconds);

    tracker_.beginStep();
    const int substeps = settings_.substeps;
    // For example, 0.02 s with 4 substeps gives 0.005 s each, and 5 wheel substeps cut that to
    // 0.001 s: 20 wheel rounds per step, but only 4 Bullet steps.
    const float substep = seconds / static_cast<float>(substeps);
    const btVector3 gravity = toBt(settings_.gravity);
    const int wheelSubsteps = settings_.wheelSubsteps;
    const float wheelSubstep = substep / static_cast<float>(wheelSubsteps);
    for (int i = 0; i < substeps; ++i) {
        for (PhysicsBody* body : bodies_) body->beginSubstep(substep, i, substeps);
        for (int w = 0; w < wheelSubsteps; ++w) {
            // All bodies take their forces before the wheels of the first one are worked out, in
            // each round.
            for (PhysicsBody* body : bodies_) body->applyForces(wheelSubstep, gravity);
            for (PhysicsBody* body : bodies_)
                WheelSimulation::substep(*body, wheelSubstep, glm::length(settings_.gravity));
        }
        // Runs after the forces, when the velocities for this substep are known, and puts riding
        // triggers in place just before Bullet looks for overlaps.
        for (PhysicsBody* body : bodies_) {
            body->sweepAhead(substep);
            body->placeTriggers();
        }
        // With zero as the maximum of substeps, Bullet advances by exactly the time given, without
        // saving up a remainder or interpolating.
        dynamics_->stepSimulation(substep, 0, substep);
        // Read after each substep, because the next one overwrites the dispatcher's contacts; a
        // touch lasting one substep would otherwise go unnoticed.
        tracker_.gather(*dispatcher_, i);
    }
    for (PhysicsBody* body : bodies_) body->endStep();
    for (PhysicsBody* body : bodies_) WheelSimulation::finishStep(*body);
    // The last substep moved the bodies after their triggers were placed, so the triggers catch up
    // before the bounds are refreshed for queries.
    for (PhysicsBody* body : bodies_) body->placeTriggers();
    // Bullet refreshes bounds before it moves the bodies; queries until the next step want them
    // where the bodies are now.
    dynamics_->updateAabbs();
    tracker_.endStep();
}

void PhysicsWorld::deliverEvents() { tracker_.deliver(); }

// ---- queries ----------------------------------------------------------------------------------

Collider* PhysicsWorld::colliderOf(const btCollisionObject& object, int part) {
    // An object made for one collider names it directly. A body's object stands for several, so
    // the part index picks the solid out of its compound.
    const CollisionObjectInfo* info = infoOf(object);
    if (!info) return nullptr;
    if (info->collider) return info->collider;
    return info->body ? info->body->solidAt(part) : nullptr;
}

RaycastHit PhysicsWorld::toHit(const QueryHit& query, const Vec3& origin) const {
    RaycastHit hit;
    hit.point = toVec3(query.point);
    hit.normal = toVec3(query.normal);
    // Measured from the origin to the point that was hit; sphereCast() replaces this with its own
    // distance.
    hit.distance = glm::distance(origin, hit.point);
    hit.collider = Ref<Collider>(colliderOf(*query.object, query.part));
    // Also filled in for a trigger riding on a body, since attachOwnObject stores the body in its
    // info.
    if (const CollisionObjectInfo* info = infoOf(*query.object); info && info->body)
        hit.rigidbody = Ref<Rigidbody>(&info->body->owner());
    return hit;
}

// Does not place pending components, being const; its callers do that first. The hit is written
// only when something was found.
bool PhysicsWorld::castRay(const Vec3& origin, const Vec3& direction, float maxDistance, bool hitTriggers,
                           const PhysicsBody* ignored, QueryHit& hit) const {
    const Vec3 unit = math::normalizeSafe(direction);
    // A zero direction has no ray, and the negated comparison turns away a NaN distance too.
    if (unit == Vec3(0.0f) || !(maxDistance > 0.0f)) return false;
    const btVector3 from = toBt(origin);
    // The cap also matters for the default infinite distance: infinity times a zero component of
    // the direction would be NaN.
    const btVector3 to = toBt(origin + unit * std::min(maxDistance, kFarthestQuery));
    ClosestRayCallback callback(from, to, QueryFilter{hitTriggers, ignored});
    rayTest(*nearby_, *dynamics_, from, to, callback);
    if (!callback.hasHit()) return false;
    hit = callback.hit;
    return true;
}

bool PhysicsWorld::raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance,
                           bool hitTriggers) {
    placePending();
    QueryHit query;
    if (!castRay(origin, direction, maxDistance, hitTriggers, nullptr, query)) return false;
    hit = toHit(query, origin);
    return true;
}

bool PhysicsWorld::raycastPast(const Rigidbody* ignored, const Vec3& origin, const Vec3& direction, RaycastHit& hit,
                               float maxDistance) {
    placePending();
    // Without an ignored body, or with one that is not simulated, nothing is left out of the ray.
    const PhysicsBody* body = ignored ? ignored->body_->get() : nullptr;
    QueryHit query;
    if (!castRay(origin, direction, maxDistance, true, body, query)) return false;
    hit = toHit(query, origin);
    return true;
}

std::optional<RaycastHit> PhysicsWorld::raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                                                bool hitTriggers) {
    RaycastHit hit;
    if (!raycast(origin, direction, hit, maxDistance, hitTriggers)) return std::nullopt;
    return hit;
}

std::size_t PhysicsWorld::raycastAll(const Vec3& origin, const Vec3& direction, std::vector<RaycastHit>& hits,
                                     float maxDistance, bool hitTriggers) {
    placePending();
    // New hits are appended and only they are counted: a list that holds 2 and gains 3 ends with
    // 5, and the result is 3.
    const std::size_t before = hits.size();
    const Vec3 unit = math::normalizeSafe(direction);
    if (unit == Vec3(0.0f) || !(maxDistance > 0.0f)) return 0;
    const btVector3 from = toBt(origin);
    const btVector3 to = toBt(origin + unit * std::min(maxDistance, kFarthestQuery));
    queryHits_.clear();
    AllRaysCallback callback(from, to, QueryFilter{hitTriggers, nullptr}, queryHits_);
    rayTest(*nearby_, *dynamics_, from, to, callback);
    // The callback gives no order to rely on, so the hits are sorted by how far along the ray they
    // lie.
    std::sort(queryHits_.begin(), queryHits_.end(),
              [](const QueryHit& a, const QueryHit& b) { return a.fraction < b.fraction; });
    for (const QueryHit& query : queryHits_) hits.push_back(toHit(query, origin));
    return hits.size() - before;
}

bool PhysicsWorld::sphereCast(const Vec3& origin, float radius, const Vec3& direction, RaycastHit& hit,
                              float maxDistance, bool hitTriggers) {
    placePending();
    const Vec3 unit = math::normalizeSafe(direction);
    if (unit == Vec3(0.0f) || !(maxDistance > 0.0f) || !(radius > 0.0f)) return false;
    const float length = std::min(maxDistance, kFarthestQuery);
    const btVector3 from = toBt(origin);
    const btVector3 to = toBt(origin + unit * length);
    btSphereShape ball(radius);
    ClosestSweepCallback callback(from, to, QueryFilter{hitTriggers, nullptr});
    // Sweeps through the whole world, without the gathered batch.
    dynamics_->convexSweepTest(&ball, btTransform(btQuaternion::getIdentity(), from),
                               btTransform(btQuaternion::getIdentity(), to), callback);
    if (!callback.hasHit()) return false;
    hit = toHit(callback.hit, origin);
    // The contact point is not where the ball's center stops. A ball of radius 1 dropped from 5
    // above a floor with length 10 meets it at fraction 0.4, so the distance is 4, though the
    // point lies 5 away.
    hit.distance = callback.hit.fraction * length;  // how far the ball travelled
    return true;
}

PhysicsWorld::NearbyScope::~NearbyScope() { world_.nearby_->clear(); }

PhysicsWorld::NearbyScope PhysicsWorld::gatherNear(const Vec3& low, const Vec3& high) {
    // Placing must come before gathering: it clears the batch whenever it adds an object.
    placePending();
    nearby_->gather(*broadphase_, toBt(low), toBt(high));
    // The scope is built directly in the caller's variable, with no temporary whose destructor
    // would empty the batch at once.
    return NearbyScope(*this);
}

// Expects components to be placed already, as step() has done before it probes the wheels. On a
// miss, ground keeps its old contents.
bool PhysicsWorld::probeGround(const Vec3& from, const Vec3& to, const PhysicsBody& own, GroundContact& ground) const {
    const btVector3 start = toBt(from), end = toBt(to);
    ClosestRayCallback callback(start, end, QueryFilter{false, &own});
    rayTest(*nearby_, *dynamics_, start, end, callback);
    if (!callback.hasHit()) return false;
    const QueryHit& hit = callback.hit;
    ground.point = toVec3(hit.point);
    ground.normal = toVec3(hit.normal);
    ground.collider = colliderOf(*hit.object, hit.part);
    // Reset explicitly, since the caller may reuse a GroundContact that still names a body from an
    // earlier ray.
    ground.body = nullptr;
    const CollisionObjectInfo* info = infoOf(*hit.object);
    if (info && info->body) ground.body = &info->body->rigid();
    if (ground.collider && info && info->collider) {
        // A road mesh: blend the normal across the triangle's corners.
        const ColliderShape* shape = ground.collider->binding_->shape.get();
        if (shape && shape->concave()) {
            const btTransform& pose = hit.object->getWorldTransform();
            const Vec3 localPoint = toVec3(pose.invXform(hit.point));
            // The basis is a pure rotation, so its transpose is its inverse. Point and normal go
            // into the mesh's own space, where contactNormal works with the triangle index, and
            // the result is turned back to world space.
            const Vec3 localNormal = toVec3(pose.getBasis().transpose() * hit.normal);
            ground.normal = toVec3(pose.getBasis() * toBt(shape->contactNormal(hit.part, localPoint, localNormal)));
        }
    }
    return true;
}

}  // namespace ss
