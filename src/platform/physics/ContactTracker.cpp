/*
 * Turns the contacts Bullet finds into enter, stay and exit reports for components. Contacts from
 * each substep are merged by gather into one sorted list of collider pairs for the step; endStep
 * compares that list with the previous step's and queues reports, and deliver then calls the
 * hooks. The order per step is therefore beginStep, gather after each substep, endStep, deliver.
 * Pairs hold raw collider pointers, so forget has to drop a collider's pairs before it goes, while
 * queued reports hold references and ids that deliver checks again.
 */
#include "platform/physics/ContactTracker.h"

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/Collider.h"
#include "platform/physics/CollisionObjectInfo.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/Rigidbody.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>

namespace ss {

using bullet::toVec3;

namespace {

// An object with a single collider answers directly and the index is ignored. Only a body's
// compound of solids, which has no collider of its own, uses the index to pick the solid that was
// touched.
Collider* colliderOf(const CollisionObjectInfo* info, int childIndex) {
    if (!info) return nullptr;
    if (info->collider) return info->collider;
    return info->body ? info->body->solidAt(childIndex) : nullptr;
}

// Orders pairs by first id, then by second: (2, 9) comes before (3, 1), which comes before (3, 4).
// Equal pairs come before each other in neither direction, which is how endStep recognises a pair
// present in both steps.
bool before(std::uint32_t a1, std::uint32_t b1, std::uint32_t a2, std::uint32_t b2) {
    return a1 < a2 || (a1 == a2 && b1 < b2);
}

// The object whose components a collider's reports reach besides its own: its body's.
GameObject* bodyObject(const Collider& collider) {
    // Null when the body sits on the collider's own object, so that its components are not told
    // twice.
    const Rigidbody* body = collider.attachedRigidbody();
    return body && &body->gameObject() != &collider.gameObject() ? &body->gameObject() : nullptr;
}

template <typename Hook>
void notifyObject(GameObject& object, const Hook& hook) {
    // Index loop: a hook may add components to the object.
    for (std::size_t i = 0; i < object.components().size(); ++i) {
        // Checked again for each component, since the hook just run may have deactivated or
        // destroyed the object.
        if (!object.activeInHierarchy() || object.destroyPending()) return;
        Component& component = *object.components()[i];
        if (!component.destroyPending()) hook(component);
    }
}

// The collider's own object hears first, then the object of its body if that is a different one.
template <typename Hook>
void notify(Collider& self, const Hook& hook) {
    GameObject* extra = bodyObject(self);
    notifyObject(self.gameObject(), hook);
    if (extra) notifyObject(*extra, hook);
}

}  // namespace

// Reserves room for two contact points per pair on average, 256 in all; the lists still grow if a
// step needs more.
ContactTracker::ContactTracker() {
    current_.reserve(kReservedPairs);
    previous_.reserve(kReservedPairs);
    reports_.reserve(kReservedPairs);
    reportPoints_.reserve(kReservedPairs * 2);
    scratch_.contacts.reserve(kMaxContactsPerPair);
}

// Finds the pair in current_ by binary search, or inserts it where the order demands. The returned
// reference lasts only until the next insertion, so gather finishes with it before touching
// another pair.
ContactTracker::Pair& ContactTracker::touch(Collider& first, Collider& second, bool trigger, int substep,
                                            bool& flipped) {
    // Bullet may name the two colliders in either order, so the lower id becomes a. Ids 7 and 3
    // give the key (3, 7) with flipped set, which tells the caller to reverse the normal.
    flipped = first.binding_->id > second.binding_->id;
    Collider& a = flipped ? second : first;
    Collider& b = flipped ? first : second;
    const std::uint32_t idA = a.binding_->id, idB = b.binding_->id;
    auto at =
        std::lower_bound(current_.begin(), current_.end(), std::make_pair(idA, idB),
                         [](const Pair& p, const auto& key) { return before(p.idA, p.idB, key.first, key.second); });
    if (at != current_.end() && at->idA == idA && at->idB == idB) {
        // Only the points start afresh in a later substep. The impulse keeps adding up over the
        // step, and the relative velocity stays that of the first touch.
        if (at->lastSubstep != substep) {
            at->lastSubstep = substep;
            at->pointCount = 0;  // keep the latest substep's points only
        }
        return *at;
    }
    Pair pair;
    pair.idA = idA;
    pair.idB = idB;
    pair.a = &a;
    pair.b = &b;
    pair.trigger = trigger;
    pair.lastSubstep = substep;
    const PhysicsBody* bodyA = a.binding_->body;
    const PhysicsBody* bodyB = b.binding_->body;
    // A collider without a body counts as standing still.
    const Vec3 velocityA = bodyA ? toVec3(bodyA->velocityBeforeSubstep()) : Vec3(0.0f);
    const Vec3 velocityB = bodyB ? toVec3(bodyB->velocityBeforeSubstep()) : Vec3(0.0f);
    pair.relativeVelocity = velocityB - velocityA;
    return *current_.insert(at, pair);
}

void ContactTracker::gather(btDispatcher& dispatcher, int substep) {
    const int manifolds = dispatcher.getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
        const int contacts = manifold->getNumContacts();
        if (contacts == 0) continue;
        const auto* info0 = static_cast<const CollisionObjectInfo*>(manifold->getBody0()->getUserPointer());
        const auto* info1 = static_cast<const CollisionObjectInfo*>(manifold->getBody1()->getUserPointer());
        if (!info0 || !info1) continue;
        const bool trigger = info0->trigger || info1->trigger;
        // A trigger needs a real overlap; solids count from a hair's breadth apart.
        const float limit = trigger ? 0.0f : kContactSlop;
        for (int c = 0; c < contacts; ++c) {
            const btManifoldPoint& point = manifold->getContactPoint(c);
            // Distance is negative when the shapes overlap. A gap of 0.004 counts for two solids
            // but not for a trigger. Written as a negated comparison, the test also rejects a
            // distance that is not a number.
            if (!(point.getDistance() < limit)) continue;
            Collider* first = colliderOf(info0, point.m_index0);
            Collider* second = colliderOf(info1, point.m_index1);
            if (!first || !second || first == second) continue;
            bool flipped = false;
            Pair& pair = touch(*first, *second, trigger, substep, flipped);
            // For a trigger the pair alone matters; it carries no impulse and no points.
            if (trigger) continue;
            // Bullet's normal lies on its second object and points at the first.
            const Vec3 normal = toVec3(point.m_normalWorldOnB) * (flipped ? -1.0f : 1.0f);
            // Added before the limit on points is tested, so contacts beyond the eighth still
            // count towards the impulse.
            pair.impulse += normal * point.getAppliedImpulse();
            if (pair.pointCount < kMaxContactsPerPair) {
                const Vec3 where = 0.5f * (toVec3(point.getPositionWorldOnA()) + toVec3(point.getPositionWorldOnB()));
                pair.points[static_cast<std::size_t>(pair.pointCount++)] =
                    ContactPoint{where, normal, point.getDistance()};
            }
        }
    }
}

// Copies the pair into a reused report slot. Its points are found by offset rather than by
// pointer, because reportPoints_ may move as it grows.
void ContactTracker::addReport(Kind kind, const Pair& pair) {
    if (reportCount_ == reports_.size()) reports_.emplace_back();
    Report& report = reports_[reportCount_++];
    report.kind = kind;
    report.idA = pair.idA;
    report.idB = pair.idB;
    report.a = Ref<Collider>(pair.a);
    report.b = Ref<Collider>(pair.b);
    report.relativeVelocity = pair.relativeVelocity;
    report.impulse = pair.impulse;
    report.firstPoint = reportPoints_.size();
    report.pointCount = pair.pointCount;
    reportPoints_.insert(reportPoints_.end(), pair.points.begin(), pair.points.begin() + pair.pointCount);
}

// Walks both sorted lists side by side, as a merge does. With (1, 2) and (3, 4) before and (1, 2)
// and (2, 5) now, the first pair stays, (2, 5) began and (3, 4) ended. This works only while both
// lists remain sorted and free of duplicates.
void ContactTracker::endStep() {
    reportCount_ = 0;
    reportPoints_.clear();
    std::size_t i = 0, j = 0;
    while (i < previous_.size() || j < current_.size()) {
        const bool ended = j == current_.size() || (i < previous_.size() && before(previous_[i].idA, previous_[i].idB,
                                                                                   current_[j].idA, current_[j].idB));
        const bool began = !ended && (i == previous_.size() ||
                                      before(current_[j].idA, current_[j].idB, previous_[i].idA, previous_[i].idB));
        if (ended) {
            // Two solids that part produce no report.
            if (previous_[i].trigger) addReport(Kind::TriggerExit, previous_[i]);
            ++i;
        } else if (began) {
            addReport(current_[j].trigger ? Kind::TriggerEnter : Kind::CollisionEnter, current_[j]);
            ++j;
        } else {
            // A trigger pair that still overlaps is silent; only solids are reported again.
            if (!current_[j].trigger) addReport(Kind::CollisionStay, current_[j]);
            ++i;
            ++j;
        }
    }
    // Swapping rather than copying lets both lists keep their reserved room.
    previous_.swap(current_);
    current_.clear();
}

// Fills the shared scratch_ from the point of view of self and hands it to the hooks by reference;
// the next report overwrites it.
void ContactTracker::reportCollision(const Report& report, Collider& self, Collider& other, float sign) {
    const Rigidbody* otherBody = other.attachedRigidbody();
    scratch_.gameObject = Ref<GameObject>(otherBody ? &otherBody->gameObject() : &other.gameObject());
    scratch_.collider = Ref<Component>(&other);
    // The stored value is b's velocity minus a's. With sign 1 that is the other collider's
    // velocity as a sees it, and with -1 it becomes a's velocity as b sees it.
    scratch_.relativeVelocity = report.relativeVelocity * sign;
    scratch_.impulse = report.impulse * sign;
    scratch_.contacts.clear();
    for (int p = 0; p < report.pointCount; ++p) {
        // A copy, so that reversing the normal for b leaves the stored point as it was.
        ContactPoint point = reportPoints_[report.firstPoint + static_cast<std::size_t>(p)];
        point.normal *= sign;
        scratch_.contacts.push_back(point);
    }
    const bool entering = report.kind == Kind::CollisionEnter;
    notify(self, [&](Component& component) {
        if (entering) {
            ComponentHooks::onCollisionEnter(component, scratch_);
        } else {
            ComponentHooks::onCollisionStay(component, scratch_);
        }
    });
}

void ContactTracker::deliver() {
    for (std::size_t r = 0; r < reportCount_; ++r) {
        const Report& report = reports_[r];
        Collider* a = report.a.get();
        Collider* b = report.b.get();
        // A hook earlier in this delivery may have taken either collider out of the world.
        auto current = [](const Collider* collider, std::uint32_t id) {
            // The id is compared too, since a collider may still exist without holding the id it
            // was reported under.
            return collider && collider->binding_->id == id;
        };
        if (!current(a, report.idA) || !current(b, report.idB)) continue;
        switch (report.kind) {
            case Kind::TriggerEnter:
                notify(*a, [&](Component& component) { ComponentHooks::onTriggerEnter(component, *b); });
                if (current(b, report.idB))
                    notify(*b, [&](Component& component) { ComponentHooks::onTriggerEnter(component, *a); });
                break;
            case Kind::TriggerExit:
                notify(*a, [&](Component& component) { ComponentHooks::onTriggerExit(component, *b); });
                if (current(b, report.idB))
                    notify(*b, [&](Component& component) { ComponentHooks::onTriggerExit(component, *a); });
                break;
            case Kind::CollisionEnter:
            case Kind::CollisionStay:
                // The report's normals and velocities are written for a; b gets them reversed.
                reportCollision(report, *a, *b, 1.0f);
                // The hooks on a's side have run by now and may have removed either collider, in
                // which case b's side gets no report.
                if (current(b, report.idB) && current(a, report.idA)) reportCollision(report, *b, *a, -1.0f);
                break;
        }
    }
    reportCount_ = 0;
}

// Erasing keeps the remaining pairs in order, as the search in touch and the merge in endStep
// need. Reports already queued are left to the checks in deliver.
void ContactTracker::forget(std::uint32_t colliderId) {
    auto involves = [colliderId](const Pair& pair) { return pair.idA == colliderId || pair.idB == colliderId; };
    std::erase_if(previous_, involves);
    std::erase_if(current_, involves);
}

// With the previous step forgotten, pairs that still touch in the next step are reported as
// entering again.
void ContactTracker::clear() {
    previous_.clear();
    current_.clear();
    reportCount_ = 0;
    reportPoints_.clear();
}

}  // namespace ss
