/*
 * Keeps the tree of scene objects: who owns whom, which world a tree belongs to, and when a change
 * has to wake or put to sleep part of it. An object is owned by its parent's child list or, at the
 * top, by the world's root list; parent_ and world_ are plain back pointers that must change
 * together with those lists. setActive and setParent compare activeInHierarchy before and after
 * their change and call the world only when the answer differs. adoptChild and attachComponent
 * start what they add only if it lands in an active object of a world.
 */
#include "platform/SceneObject.h"

#include <algorithm>
#include <stdexcept>

#include "platform/World.h"

namespace platform {

SceneObject::SceneObject(std::string name) : name_(std::move(name)) {}

SceneObject::~SceneObject() = default;

std::unique_ptr<SceneObject> SceneObject::createDetached(std::string name) {
    return std::unique_ptr<SceneObject>(new SceneObject(std::move(name)));
}

bool SceneObject::activeInHierarchy() const {
    for (const SceneObject* o = this; o; o = o->parent_) {
        if (!o->activeSelf_) return false;
    }
    return true;
}

void SceneObject::setActive(bool value) {
    if (activeSelf_ == value) return;
    const bool wasActive = activeInHierarchy();
    activeSelf_ = value;
    const bool nowActive = activeInHierarchy();
    // Under an inactive parent the flag flips but both answers are false, so the world is not
    // told; the new flag counts once the parents are active.
    if (!world_ || wasActive == nowActive || destroyRequested_) return;
    if (nowActive) {
        world_->activateTree(*this);
    } else {
        world_->deactivateTree(*this);
    }
}

SceneObject& SceneObject::root() {
    SceneObject* o = this;
    while (o->parent_)
        o = o->parent_;
    return *o;
}

std::size_t SceneObject::siblingIndex() const {
    std::span<const std::unique_ptr<SceneObject>> siblings;
    if (parent_) {
        siblings = parent_->children_;
    } else if (world_) {
        siblings = world_->roots();
    } else {
        // A detached root has no sibling list, so it reports 0.
        return 0;
    }
    for (std::size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == this) return i;
    }
    return 0;
}

SceneObject* SceneObject::findInTree(std::string_view name) {
    if (name_ == name) return this;
    for (const auto& child : children_) {
        if (SceneObject* found = child->findInTree(name)) return found;
    }
    return nullptr;
}

bool SceneObject::isDescendantOf(const SceneObject& ancestor) const {
    for (const SceneObject* o = parent_; o; o = o->parent_) {
        if (o == &ancestor) return true;
    }
    return false;
}

std::unique_ptr<SceneObject> SceneObject::detachFromParent() {
    // Needs a parent or a world: with neither, world_ would be dereferenced as null. setParent
    // refuses that case before calling here.
    auto& siblings = parent_ ? parent_->children_ : world_->roots_;
    const auto found = std::find_if(siblings.begin(), siblings.end(),
                                    [this](const auto& p) { return p.get() == this; });
    if (found == siblings.end())
        throw std::logic_error("scene object " + name_ + " is not in its parent");
    // Ownership moves out before the erase, which would otherwise destroy this object. The caller
    // must store the returned pointer in a new list; world_ is still set.
    std::unique_ptr<SceneObject> self = std::move(*found);
    siblings.erase(found);
    parent_ = nullptr;
    Transform::noteParentChanged();
    return self;
}

void SceneObject::setWorldRecursive(World* world) {
    world_ = world;
    for (auto& c : children_)
        c->setWorldRecursive(world);
}

void SceneObject::setParent(SceneObject* newParent, bool keepWorldPlacement) {
    if (newParent == parent_) return;
    // Such a move would close a loop of objects owning each other, cut off from the world's roots,
    // and the walks up parent_ would never end.
    if (newParent == this || (newParent && newParent->isDescendantOf(*this))) {
        throw std::logic_error("scene object " + name_ +
                               " cannot become a child of its own descendant");
    }
    if (!world_ && !parent_) {
        throw std::logic_error("use adoptChild to place the detached object " + name_);
    }
    if (newParent && newParent->world_ != world_) {
        throw std::logic_error("scene object " + name_ + " cannot move to another world");
    }
    // Read before detaching, because the world placement depends on the parent chain that is about
    // to change.
    const Vec3 position = transform_.position();
    const Quat rotation = transform_.rotation();
    const Vec3 scale = transform_.lossyScale();
    const bool wasActive = activeInHierarchy();

    std::unique_ptr<SceneObject> self = detachFromParent();
    if (newParent) {
        parent_ = newParent;
        Transform::noteParentChanged();
        newParent->children_.push_back(std::move(self));
    } else {
        world_->roots_.push_back(std::move(self));
        // The mark counts only at a root, so an object moved to the top starts without it, even if
        // its former root was marked.
        survivesLoads_ = false;
    }
    if (keepWorldPlacement) {
        transform_.setPosition(position);
        transform_.setRotation(rotation);
        // World scale 6 under a parent of scale 2 becomes local scale 3. On an axis where the
        // parent's scale is 0, the old world scale is used as it is, to avoid dividing by zero.
        const Vec3 parentScale = newParent ? newParent->transform_.lossyScale() : Vec3::one();
        transform_.setLocalScale({parentScale.x != 0 ? scale.x / parentScale.x : scale.x,
                                  parentScale.y != 0 ? scale.y / parentScale.y : scale.y,
                                  parentScale.z != 0 ? scale.z / parentScale.z : scale.z});
    }
    const bool nowActive = activeInHierarchy();
    if (world_ && wasActive != nowActive && !destroyRequested_) {
        if (nowActive) {
            world_->activateTree(*this);
        } else {
            world_->deactivateTree(*this);
        }
    }
}

SceneObject& SceneObject::adoptChild(std::unique_ptr<SceneObject> child) {
    if (!child || child->parent_ || child->world_) {
        throw std::logic_error("only a detached tree can be adopted");
    }
    SceneObject& ref = *child;
    child->parent_ = this;
    Transform::noteParentChanged();
    // The whole tree must know its world before activateTree runs on it below.
    child->setWorldRecursive(world_);
    children_.push_back(std::move(child));
    if (world_ && ref.activeInHierarchy() && !destroyRequested_) world_->activateTree(ref);
    return ref;
}

Component& SceneObject::attachComponent(std::unique_ptr<Component> component) {
    Component& ref = *component;
    ref.owner_ = this;
    components_.push_back(std::move(component));
    if (world_ && activeInHierarchy() && !destroyRequested_) world_->createAndEnable(ref);
    return ref;
}

}  // namespace platform
