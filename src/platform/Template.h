#pragma once

// Templates and assets: the authored things the game copies or reads.
//
// A Template is a detached object tree with its components' field values. Copying one into
// the world (World::instantiate) makes a deep copy; its components get no hooks while they
// sit in the template. An Asset is shared read-only data (a level configuration, say),
// made by the content reader or in code and never copied.

#include <memory>
#include <string>
#include <utility>

#include "platform/Handle.h"
#include "platform/SceneObject.h"

namespace platform {

class Template {
public:
    explicit Template(std::string name)
        : name_(name), root_(SceneObject::createDetached(std::move(name))) {}
    Template(std::string name, std::unique_ptr<SceneObject> root)
        : name_(std::move(name)), root_(std::move(root)) {}

    const std::string& name() const { return name_; }
    SceneObject& root() { return *root_; }
    const SceneObject& root() const { return *root_; }

private:
    std::string name_;
    std::unique_ptr<SceneObject> root_;
};

// A reference to a template whose root carries a T (SceneObject: any template).
template <class T = SceneObject>
class Prefab {
public:
    Prefab() = default;
    Prefab(std::shared_ptr<const Template> source)  // NOLINT(google-explicit-constructor)
        : template_(std::move(source)) {}

    const Template* get() const { return template_.get(); }
    const std::shared_ptr<const Template>& shared() const { return template_; }
    explicit operator bool() const { return template_ != nullptr; }
    const SceneObject& root() const { return template_->root(); }
    // The T on the template's root, or nullptr.
    const T* component() const {
        if (!template_) return nullptr;
        if constexpr (std::is_same_v<T, SceneObject>) {
            return &template_->root();
        } else {
            return template_->root().template getComponent<T>();
        }
    }
    friend bool operator==(const Prefab& a, const Prefab& b) { return a.template_ == b.template_; }

private:
    std::shared_ptr<const Template> template_;
};

class Asset : public Trackable {
public:
    const std::string& assetName() const { return assetName_; }
    void setAssetName(std::string name) { assetName_ = std::move(name); }

private:
    std::string assetName_;
};

template <class T>
using AssetRef = std::shared_ptr<const T>;

}  // namespace platform
