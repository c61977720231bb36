/*
 * Builds scenes, template roots and assets from parsed JSON, refusing unknown keys and naming the
 * exact place of a fault. A Reader walks the document once, creating objects, components and
 * assets and filling their fields through the type registry. Along the way it keeps pointer_ in
 * step with the value at hand, notes ids, and queues references to other objects. When the walk is
 * done, resolveReferences connects the queued references, so an object may refer to one that comes
 * later in the file. Named templates and assets come from the ContentLoader, which may read
 * further files before it returns.
 */
#include "platform/content/ContentReader.h"

#include <algorithm>
#include <array>
#include <span>
#include <stdexcept>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "platform/TreeCopy.h"
#include "platform/content/ContentJson.h"

namespace platform {
namespace {

using Keys = std::span<const std::string_view>;

constexpr std::array<std::string_view, 9> kObjectKeys = {
    "name", "id", "tag", "active", "position", "rotation", "scale", "components", "children"};
constexpr std::array<std::string_view, 7> kInstanceKeys = {"instance", "name",     "id",   "active",
                                                           "position", "rotation", "scale"};
// Kept out of the key lists because whether it is accepted depends on where the object stands, and
// checkKeys has a message of its own for it.
constexpr std::string_view kSurvivesLoads = "survivesLoads";
constexpr std::array<std::string_view, 1> kSceneKeys = {"objects"};
constexpr std::array<std::string_view, 1> kTemplateKeys = {"root"};
// Reserved keys are handled by the reader itself, so readFields skips them instead of looking for
// fields of that name.
constexpr std::array<std::string_view, 1> kAssetReserved = {"type"};
constexpr std::array<std::string_view, 2> kComponentReserved = {"type", "enabled"};

// Whether an entry may carry "survivesLoads": only objects at the top of a scene may.
enum class Survival { notAnObject, refused, allowed };

bool listed(Keys keys, std::string_view key) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

std::string joined(Keys keys, Survival survival) {
    std::string out;
    for (const std::string_view key : keys) {
        if (!out.empty()) out += ", ";
        out += key;
    }
    if (survival == Survival::allowed) out += ", " + std::string(kSurvivesLoads);
    return out;
}

std::string fieldList(const TypeInfo& info) {
    if (info.fields.empty()) return " (it has no fields)";
    std::string out = " (its fields: ";
    for (std::size_t i = 0; i < info.fields.size(); ++i) {
        if (i > 0) out += ", ";
        out += info.fields[i].name;
    }
    return out + ")";
}

// Serves one document: ids_, pending_ and pointer_ all describe that file. It is also the
// ReadContext given to the field codecs, so their failures and references carry the current place.
class Reader final : public ReadContext {
public:
    Reader(std::string file, ContentLoader& loader) : file_(std::move(file)), loader_(&loader) {}

    std::vector<std::unique_ptr<SceneObject>> scene(const Json& document) {
        expectTopLevel(document, R"({"objects": [...]})", kSceneKeys);
        const Json& objects = required(document, "objects");
        std::vector<std::unique_ptr<SceneObject>> roots;
        {
            // The scopes in this block must close before resolveReferences, which overwrites
            // pointer_ and expects no open token.
            Scope scope(*this, "objects");
            if (!objects.is_array()) detail::wrongType(*this, objects, "an array of objects");
            for (std::size_t i = 0; i < objects.size(); ++i) {
                Scope item(*this, i);
                // Only these top objects pass true; children and template roots pass false and so
                // may not carry "survivesLoads".
                roots.push_back(object(objects[i], true));
            }
        }
        resolveReferences();
        return roots;
    }

    std::unique_ptr<SceneObject> templateRoot(const Json& document) {
        expectTopLevel(document, R"({"root": <object>})", kTemplateKeys);
        const Json& rootJson = required(document, "root");
        std::unique_ptr<SceneObject> root;
        {
            Scope scope(*this, "root");
            root = object(rootJson, false);
        }
        resolveReferences();
        return root;
    }

    std::unique_ptr<Asset> asset(const Json& document) {
        if (!document.is_object()) {
            detail::wrongType(*this, document, R"({"type": "<asset type>", ...})");
        }
        const TypeInfo& info = registeredType(document, false);
        std::unique_ptr<Asset> made = info.makeAsset();
        readFields(document, info, *made, kAssetReserved);
        // An asset file registers no ids, so an object reference queued while reading its fields
        // fails here as an unknown id.
        resolveReferences();
        return made;
    }

    // --- ReadContext ---------------------------------------------------------------------
    void resolveObject(const std::string& id, std::function<void(SceneObject&)> assign) override {
        // The pointer is copied because the walk will have moved on by the time the reference is
        // resolved, and a fault must still name the place that made it.
        pending_.push_back({id, pointer_, std::move(assign)});
    }

    std::shared_ptr<const Template> loadTemplate(const std::string& name) override {
        return load([&] { return loader_->loadTemplate(name); });
    }

    std::shared_ptr<const Asset> loadAsset(const std::string& name) override {
        return load([&] { return loader_->loadAsset(name); });
    }

    [[noreturn]] void fail(const std::string& message) override {
        throw ContentError(location() + ": " + message);
    }

    void enter(const std::string& key) override {
        // The old length is saved since an escaped token may be longer than its key. With pointer_
        // at "/objects" (8 characters), entering 0 gives "/objects/0", and leave cuts it back to
        // 8.
        marks_.push_back(pointer_.size());
        appendPointerToken(pointer_, key);
    }
    void enter(std::size_t index) override {
        marks_.push_back(pointer_.size());
        appendPointerToken(pointer_, std::to_string(index));
    }
    void leave() override {
        pointer_.resize(marks_.back());
        marks_.pop_back();
    }

private:
    // Pairs enter with leave, also when an exception passes through. fail builds its message
    // before the stack unwinds, so the full pointer is still there.
    class Scope {
    public:
        template <class Token>
        Scope(ReadContext& context, const Token& token) : context_(&context) {
            context.enter(token);
        }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
        ~Scope() { context_->leave(); }

    private:
        ReadContext* context_;
    };

    struct PendingReference {
        std::string id;
        std::string pointer;
        std::function<void(SceneObject&)> assign;
    };

    // The object belongs to the tree being built. Moving the unique_ptr that owns it, as when the
    // list of roots grows, does not change its address, so the raw pointer holds until references
    // are resolved.
    struct NamedObject {
        SceneObject* object;
        std::string pointer;
    };

    std::string location() const { return contentLocation(file_, pointer_); }

    // Runs a loader call and adds the place that asked. An unusable name is a fault of this file,
    // so it is reported at the current pointer. A fault inside the named file keeps its own
    // message and gains "(needed by ...)", one more for each file up the chain.
    template <class Load>
    auto load(const Load& action) -> decltype(action()) {
        try {
            return action();
        } catch (const ContentNameError& e) {
            fail(e.what());
        } catch (const ContentError& e) {
            throw ContentError(std::string(e.what()) + " (needed by " + location() + ")");
        }
    }

    void expectTopLevel(const Json& document, std::string_view shape, Keys keys) {
        if (!document.is_object()) detail::wrongType(*this, document, shape);
        checkKeys(document, keys, Survival::notAnObject, "the file");
    }

    // Stops at the first key that is not accepted and enters it, so the message points at the key
    // and not just at its object. "survivesLoads" gets its own explanation on objects below the
    // top; at the top level of a file it is an ordinary unknown key.
    void checkKeys(const Json& j, Keys keys, Survival survival, std::string_view what) {
        for (const auto& [key, value] : j.items()) {
            const bool survives = key == kSurvivesLoads;
            if (listed(keys, key) || (survives && survival == Survival::allowed)) continue;
            Scope scope(*this, key);
            if (survives && survival == Survival::refused) {
                fail("only the root objects of a scene can survive loads");
            }
            fail("unknown key " + inQuotes(key) + "; " + std::string(what) + " takes " +
                 joined(keys, survival));
        }
    }

    static Survival survivalFor(bool sceneRoot) {
        return sceneRoot ? Survival::allowed : Survival::refused;
    }

    // The fault is reported at the enclosing value, as there is no key to point at. The result
    // refers into `j` and is valid only as long as `j` is.
    const Json& required(const Json& j, const std::string& key) {
        const auto found = j.find(key);
        if (found == j.end()) fail("missing the required key " + inQuotes(key));
        return *found;
    }

    // Reads j[key] into `out` when the key is there.
    template <class V>
    bool readKey(const Json& j, const std::string& key, V& out) {
        const auto found = j.find(key);
        // A missing key leaves `out` untouched, so callers can preset a default or skip a setter
        // on false. A key that holds null counts as present and goes to the codec.
        if (found == j.end()) return false;
        Scope scope(*this, key);
        FieldCodec<V>::read(*found, out, *this);
        return true;
    }

    template <class V>
    V readRequired(const Json& j, const std::string& key) {
        // Called only for its check; after it readKey is sure to find the key.
        required(j, key);
        V out{};
        readKey(j, key, out);
        return out;
    }

    // Builds one object and, by recursion, the tree below it. The object's own id is registered
    // before its children are read, so when a child repeats it the fault is reported at the child.
    std::unique_ptr<SceneObject> object(const Json& j, bool sceneRoot) {
        if (!j.is_object()) {
            detail::wrongType(*this, j, R"(an object: {"name": ...} or {"instance": ...})");
        }
        // The presence of "instance" alone decides the form. Next to it "tag", "components" and
        // "children" are refused, because kInstanceKeys does not list them.
        if (j.contains("instance")) return instance(j, sceneRoot);
        checkKeys(j, kObjectKeys, survivalFor(sceneRoot), "an object");
        auto made = SceneObject::createDetached(readRequired<std::string>(j, "name"));
        commonKeys(j, *made);
        std::string tag;
        if (readKey(j, "tag", tag)) made->setTag(std::move(tag));
        if (const auto list = j.find("components"); list != j.end()) {
            Scope scope(*this, "components");
            components(*list, *made);
        }
        if (const auto list = j.find("children"); list != j.end()) {
            Scope scope(*this, "children");
            if (!list->is_array()) detail::wrongType(*this, *list, "an array of objects");
            for (std::size_t i = 0; i < list->size(); ++i) {
                Scope item(*this, i);
                made->adoptChild(object((*list)[i], false));
            }
        }
        return made;
    }

    // Copies the shared template and then applies the keys given here on top of the copy, so a key
    // left out keeps what the copy has. Only the copy's root can get an id in this file; objects
    // below it cannot be referred to by ids from the template's file.
    std::unique_ptr<SceneObject> instance(const Json& j, bool sceneRoot) {
        checkKeys(j, kInstanceKeys, survivalFor(sceneRoot), "a template instance");
        const auto templateName = readRequired<std::string>(j, "instance");
        std::unique_ptr<SceneObject> made;
        {
            // Stays open over both loading and copying, so a fault in either is reported at the
            // "instance" key.
            Scope scope(*this, "instance");
            const std::shared_ptr<const Template> source = loadTemplate(templateName);
            try {
                made = copyTree(source->root());
            } catch (const std::logic_error& e) {
                fail(e.what());
            }
        }
        std::string name;
        if (readKey(j, "name", name)) made->setName(std::move(name));
        commonKeys(j, *made);
        return made;
    }

    // The keys that plain objects and template instances share.
    void commonKeys(const Json& j, SceneObject& target) {
        std::string id;
        if (readKey(j, "id", id)) {
            // readKey has already left "id", so it is entered again: the faults below, and the
            // pointer stored for later messages, should name the id itself. A repeat at
            // /objects/2/id is then reported there as already used at /objects/0/id.
            Scope scope(*this, "id");
            if (id.empty()) fail("an id cannot be empty");
            // try_emplace keeps the first owner of an id, which is the one the message cites.
            const auto [found, added] = ids_.try_emplace(id, NamedObject{&target, pointer_});
            if (!added)
                fail("the id " + inQuotes(id) + " is already used at " + found->second.pointer);
        }
        // `flag`, and `vector` below, serve more than one key. That works because a value is used
        // only when readKey returns true, so nothing left from an earlier key is applied.
        bool flag = true;
        if (readKey(j, "active", flag)) target.setActive(flag);
        // No check of the position is needed here: checkKeys has run before and refused this key
        // on objects that are not scene roots.
        if (readKey(j, std::string(kSurvivesLoads), flag)) target.setSurvivesSceneLoads(flag);
        Vec3 vector;
        if (readKey(j, "position", vector)) target.transform().setLocalPosition(vector);
        Quat rotation;
        if (readKey(j, "rotation", rotation)) target.transform().setLocalRotation(rotation);
        if (readKey(j, "scale", vector)) target.transform().setLocalScale(vector);
    }

    // Attaches components in file order. Each one is attached before its fields are read, and
    // ownership moves with it, so the fields are filled through the reference that attachComponent
    // returns.
    void components(const Json& list, SceneObject& target) {
        if (!list.is_array()) detail::wrongType(*this, list, "an array of components");
        for (std::size_t i = 0; i < list.size(); ++i) {
            Scope item(*this, i);
            const Json& j = list[i];
            if (!j.is_object())
                detail::wrongType(*this, j, R"(a component: {"type": "<name>", ...})");
            const TypeInfo& info = registeredType(j, true);
            bool enabled = true;
            readKey(j, "enabled", enabled);
            std::unique_ptr<Component> made = info.makeComponent();
            made->setEnabled(enabled);
            Component& component = target.attachComponent(std::move(made));  // detached: no hooks
            readFields(j, info, component, kComponentReserved);
        }
    }

    // Looks up the type named by "type" and makes sure it suits the caller: registered, of the
    // wanted kind, and with a factory. Callers rely on the last check when they call makeComponent
    // or makeAsset without testing it.
    const TypeInfo& registeredType(const Json& j, bool component) {
        const auto typeName = readRequired<std::string>(j, "type");
        Scope scope(*this, "type");
        const char* const kind = component ? "component" : "asset";
        const TypeInfo* info = TypeRegistry::global().find(typeName);
        if (!info) fail("unknown " + std::string(kind) + " type " + inQuotes(typeName));
        if (info->isComponent != component) {
            fail(inQuotes(typeName) + " is " + (component ? "an asset" : "a component") +
                 " type, not " + (component ? "a component" : "an asset") + " type");
        }
        // A type without the factory for its kind counts as abstract.
        if (component ? !info->makeComponent : !info->makeAsset) {
            fail(inQuotes(typeName) + " is an abstract type; name one derived from it");
        }
        return *info;
    }

    // Goes through the keys in the file, not the fields of the type, so a field the file leaves
    // out keeps the value the new object was made with, and a misspelled key fails with the list
    // of known fields.
    void readFields(const Json& j, const TypeInfo& info, Trackable& target, Keys reserved) {
        for (const auto& [key, value] : j.items()) {
            if (listed(reserved, key)) continue;
            Scope scope(*this, key);
            const FieldInfo* field = info.field(key);
            if (!field) fail(info.name + " has no field " + inQuotes(key) + fieldList(info));
            try {
                field->read(value, target, *this);
            } catch (const ContentError&) {
                throw;
            } catch (const std::exception& e) {
                fail(e.what());
            }
        }
    }

    // Every object of the file exists now, with its components: references can land.
    void resolveReferences() {
        for (PendingReference& reference : pending_) {
            // Puts back the place where the reference was written, so an unknown id is reported
            // there and not at the end of the file.
            pointer_ = std::move(reference.pointer);
            const auto found = ids_.find(reference.id);
            if (found == ids_.end())
                fail("no object in this file has the id " + inQuotes(reference.id));
            reference.assign(*found->second.object);
        }
        pending_.clear();
        pointer_.clear();
    }

    std::string file_;
    ContentLoader* loader_;
    std::string pointer_;             // JSON Pointer of the value being read
    std::vector<std::size_t> marks_;  // its length before each token
    std::vector<PendingReference> pending_;
    std::unordered_map<std::string, NamedObject> ids_;
};

}  // namespace

// A new Reader for each call keeps ids and queued references apart when a file being read makes
// the loader read another one through these functions.
std::vector<std::unique_ptr<SceneObject>> readScene(const Json& document, const std::string& file,
                                                    ContentLoader& loader) {
    return Reader(file, loader).scene(document);
}

std::unique_ptr<SceneObject> readTemplateRoot(const Json& document, const std::string& file,
                                              ContentLoader& loader) {
    return Reader(file, loader).templateRoot(document);
}

std::unique_ptr<Asset> readAsset(const Json& document, const std::string& file,
                                 ContentLoader& loader) {
    return Reader(file, loader).asset(document);
}

}  // namespace platform
