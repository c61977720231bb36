/*
 * Turns object trees and assets into JSON through one Writer per call. The Writer first records
 * which objects belong to the given trees, then writes fields through the registered type info,
 * handing itself over so that references can ask for ids. An object gets its id when something
 * first refers to it, possibly after its own JSON is finished, so the tree functions make a second
 * pass with addIds once the output is built.
 */
#include "platform/content/ContentWriter.h"

#include <cmath>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace platform {
namespace {

Json numbers(Vec3 v) {
    return Json::array({detail::shortest(v.x), detail::shortest(v.y), detail::shortest(v.z)});
}

// 359.9999 rounds to 360, the same angle as 0, so it is written as 0.
float roundedDegrees(float degrees) {
    const float rounded = std::round(degrees * 1000.0f) / 1000.0f;
    return rounded >= 360.0f ? rounded - 360.0f : rounded;
}

class Writer final : public WriteContext {
public:
    // The set must be complete before anything is written, since a field may point at an object
    // further down or in a later root. The order of the visit does not matter.
    explicit Writer(std::span<const SceneObject* const> roots) {
        std::vector<const SceneObject*> stack(roots.begin(), roots.end());
        while (!stack.empty()) {
            const SceneObject* o = stack.back();
            stack.pop_back();
            inTrees_.insert(o);
            for (const auto& child : o->children())
                stack.push_back(child.get());
        }
    }

    Json objectId(const SceneObject& object) override {
        if (!inTrees_.contains(&object)) return nullptr;
        // try_emplace adds an empty id for the first reference only; later references to the same
        // object find the finished string, so they agree.
        const auto [found, added] = ids_.try_emplace(&object);
        if (added) found->second = newId(object.name());
        return found->second;
    }

    Json object(const SceneObject& o, bool sceneRoot) {
        Json j = Json::object();
        // The name is always written; tag, flags and transform values are left out at their
        // defaults.
        j["name"] = o.name();
        if (!o.tag().empty()) j["tag"] = o.tag();
        if (!o.activeSelf()) j["active"] = false;
        if (sceneRoot && o.survivesSceneLoads()) j["survivesLoads"] = true;
        const Transform& t = o.transform();
        if (t.localPosition() != Vec3::zero()) j["position"] = numbers(t.localPosition());
        if (t.localRotation() != Quat::identity()) {
            const Vec3 e = t.localEulerAngles();
            j["rotation"] =
                numbers({roundedDegrees(e.x), roundedDegrees(e.y), roundedDegrees(e.z)});
        }
        if (t.localScale() != Vec3::one()) j["scale"] = numbers(t.localScale());
        if (!o.components().empty()) {
            Json& list = j["components"] = Json::array();
            for (const auto& c : o.components())
                list.push_back(component(o, *c));
        }
        if (!o.children().empty()) {
            Json& list = j["children"] = Json::array();
            for (const auto& child : o.children())
                list.push_back(object(*child, false));
        }
        return j;
    }

    Json fields(const Trackable& source, const TypeInfo& info) {
        Json j = Json::object();
        j["type"] = info.name;
        for (const FieldInfo& f : info.fields)
            j[f.name] = f.write(source, *this);
        return j;
    }

    // Ids are known only once every reference has been written: they go in afterwards.
    void addIds(const SceneObject& o, Json& j) const {
        if (const auto found = ids_.find(&o); found != ids_.end()) j["id"] = found->second;
        // Relies on object() having written the children in this same order, so the tree must not
        // change between the two passes.
        for (std::size_t i = 0; i < o.children().size(); ++i) {
            addIds(*o.children()[i], j["children"][i]);
        }
    }

private:
    Json component(const SceneObject& o, const Component& c) {
        const TypeInfo* info = TypeRegistry::global().typeOf(c);
        if (!info || !info->isComponent) {
            throw std::logic_error("cannot write " + o.name() + ": its component " + c.typeName() +
                                   " is not a registered component type");
        }
        Json j = fields(c, *info);
        if (!c.enabled()) j["enabled"] = false;
        return j;
    }

    // Two referenced objects named crate become crate and crate-2. The loop also steps past a
    // suffixed id already taken by an object whose own name is crate-2.
    std::string newId(const std::string& name) {
        const std::string base = name.empty() ? std::string("object") : name;
        std::string id = base;
        for (int n = 2; usedIds_.contains(id); ++n)
            id = base + "-" + std::to_string(n);
        usedIds_.insert(id);
        return id;
    }

    std::unordered_set<const SceneObject*> inTrees_;
    std::unordered_map<const SceneObject*, std::string> ids_;
    std::unordered_set<std::string> usedIds_;
};

}  // namespace

Json writeTemplate(const SceneObject& root) {
    const SceneObject* roots[] = {&root};
    Writer writer(roots);
    Json j = writer.object(root, false);
    writer.addIds(root, j);
    return Json{{"root", std::move(j)}};
}

Json writeTemplate(const Template& source) {
    return writeTemplate(source.root());
}

Json writeScene(std::span<const std::unique_ptr<SceneObject>> roots) {
    std::vector<const SceneObject*> pointers;
    for (const auto& r : roots)
        pointers.push_back(r.get());
    Writer writer(pointers);
    Json objects = Json::array();
    for (const auto& r : roots)
        objects.push_back(writer.object(*r, true));
    // Starts only after all roots are written, because an object in the last root may refer to one
    // in the first.
    for (std::size_t i = 0; i < roots.size(); ++i)
        writer.addIds(*roots[i], objects[i]);
    return Json{{"objects", std::move(objects)}};
}

Json writeAsset(const Asset& asset) {
    const TypeInfo* info = TypeRegistry::global().typeOf(asset);
    if (!info || info->isComponent) {
        throw std::logic_error("cannot write the asset " + asset.assetName() +
                               ": its type is not a registered asset type");
    }
    // With no trees given, objectId answers null for every object, so an asset's references to
    // scene objects come out as null.
    Writer writer({});
    return writer.fields(asset, *info);
}

}  // namespace platform
