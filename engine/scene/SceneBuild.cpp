/*
 * Turns the JSON of a scene or template into live objects in two passes. Builder::BuildObject
 * walks an entry and its children, creating objects and components and queuing each component's
 * `fields`; Builder::ApplyFields then writes those fields, with Resolver turning references into
 * object pointers. Build all the roots before ApplyFields, because a reference may name an object
 * that comes later in the file. Builder and Resolver both consult the list of templates being
 * read, when they are given one, so that a template containing itself is refused instead of being
 * read without end.
 */
#include "engine/scene/SceneBuild.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/json/JsonApply.h"
#include "engine/json/JsonView.h"
#include "engine/log/Debug.h"
#include "engine/reflect/EngineLibrary.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/TemplateAsset.h"

#include <algorithm>
#include <limits>

#include <nlohmann/json.hpp>

namespace Engine::SceneBuild {

namespace {

using Json = nlohmann::ordered_json;

// Reads the record at `key` (a vector, say) through the registry's JSON mapping; its problems
// join the object's, under the member's path.
template <class T>
bool ReadStruct(const JsonView& object, const char* key, T& out, const TypeRegistry& registry,
                std::vector<JsonProblem>& problems) {
    std::optional<JsonView> member = object.Member(key);
    if (!member) {
        // A missing member adds no problem here; the false result tells the caller to keep the
        // value the object has.
        return false;
    }
    const TypeInfo* type = registry.Find<T>();
    if (type == nullptr) {
        member->Problem("the engine types are not registered");
        return false;
    }
    std::vector<JsonProblem> found = JsonApply(member->Value(), &out, *type);
    for (JsonProblem& problem : found) {
        // A member at `position` with a problem at `x` is reported at `position.x`. An empty
        // problem path means the record itself, so no dot is added.
        problems.push_back(
            JsonProblem{problem.Path.empty() ? member->Path() : member->Path() + "." + problem.Path,
                        std::move(problem.Message)});
    }
    // One problem makes the whole record count as unread, even if other parts of it were fine.
    return found.empty();
}

} // namespace

// The registry and `nesting` are kept by reference and by pointer, so both must outlive the
// resolver.
Resolver::Resolver(std::vector<SceneObject*> roots, const TypeRegistry& registry,
                   FindAsset findAsset, const TemplateReading* nesting)
    : _rootList(std::move(roots))
    , _registry(registry)
    , _findAsset(std::move(findAsset))
    , _nesting(nesting) {}

Resolver::~Resolver() = default;

Object* Resolver::Resolve(const Json& reference, std::string& error) {
    // The view reports into this local list, which is folded into `error` at the end instead of
    // being logged here.
    std::vector<JsonProblem> problems;
    JsonView view(reference, problems);
    if (view.IsObject() && view.Has("scene") && view.Size() <= 3) {
        std::optional<std::string> path = view.Text("scene");
        std::optional<std::string> component =
            view.Has("component") ? view.Text("component") : std::nullopt;
        std::optional<std::string> library =
            view.Has("library") ? view.Text("library") : std::nullopt;
        // Counts the members that were understood, to catch strangers: `scene`, `component` and an
        // unknown third member give known 2 against size 3, so the reference is refused. A
        // `library` without a `component` is refused too, as it would qualify nothing.
        const std::size_t known = 1 + (component ? 1 : 0) + (library ? 1 : 0);
        if (path && problems.empty() && known == view.Size() && (component || !library)) {
            SceneObject* object = FindByPath(*path);
            if (object == nullptr) {
                error = "no object at the path '" + *path + "'";
                return nullptr;
            }
            if (!component) {
                return object;
            }
            return FindComponent(*object, *path, *component, library.value_or(ENGINE_LIBRARY),
                                 error);
        }
    } else if (view.IsObject() && view.Size() == 1 && view.Has("asset")) {
        if (std::optional<std::string> name = view.Text("asset")) {
            // Asking the assets for a template that is being read would read it again, forever.
            if (_nesting != nullptr && std::find(_nesting->Open.begin(), _nesting->Open.end(),
                                                 *name) != _nesting->Open.end()) {
                error = "the template '" + *name + "' is still being read";
                return nullptr;
            }
            // Calling an empty std::function throws, so a resolver without a finder reports the
            // asset as missing instead.
            Object* asset = _findAsset ? _findAsset(*name) : nullptr;
            if (asset == nullptr) {
                error = "no asset called '" + *name + "'";
                return nullptr;
            }
            // A template stands for its root object, which is what copies are made from.
            if (auto* copied = dynamic_cast<TemplateAsset*>(asset)) {
                return &copied->Root();
            }
            return asset;
        }
    }
    // Reached when the shape is wrong or a member has the wrong type; a well-formed reference
    // whose target is missing has returned above with its own message.
    error = "a reference is {\"scene\": path}, {\"scene\": path, \"component\": class} or "
            "{\"asset\": name}";
    if (!problems.empty()) {
        error += " (" + JsonProblemsText(problems) + ")";
    }
    return nullptr;
}

Object* Resolver::FindComponent(SceneObject& object, const std::string& path,
                                const std::string& className, const std::string& library,
                                std::string& error) const {
    const TypeInfo* wanted = _registry.Find(library, className);
    if (wanted == nullptr) {
        error = "no class '" + className + "' in the library '" + library + "'";
        return nullptr;
    }
    // The first match in component order wins when an object has several of the class.
    for (const auto& component : object.Components()) {
        if (component->IsDestroyed()) {
            continue;
        }
        const TypeInfo* type = _registry.TypeOf(*component);
        // A subclass matches as well, so a reference may name a base class. Components of
        // unregistered classes have no type to compare and are passed over.
        if (type != nullptr && (type == wanted || type->IsSubclassOf(*wanted))) {
            return component.get();
        }
    }
    error = "the object at '" + path + "' has no component " + className;
    return nullptr;
}

// `Scene::FindByPath`, with the roots by name: it walks every root, which made a scene whose
// objects refer to each other quadratic.
SceneObject* Resolver::FindByPath(std::string_view path) {
    if (!_rootsIndexed) {
        for (SceneObject* root : _rootList) {
            // Roots may share a name, so each name keeps a list, in the order the roots were
            // given.
            _roots[root->GetName()].push_back(root);
        }
        _rootsIndexed = true;
    }
    const std::size_t slash = path.find('/');
    // For `A/B/C` this looks up `A` and leaves `B/C` for the search below it. Without a slash,
    // `slash` is npos and substr takes the whole path.
    auto named = _roots.find(path.substr(0, slash));
    if (named == _roots.end()) {
        return nullptr;
    }
    // When the first root of this name lacks the rest of the path, the next one of the same name
    // is tried.
    for (SceneObject* root : named->second) {
        if (slash == std::string_view::npos) {
            return root;
        }
        if (Transform* found = root->GetTransform().Find(path.substr(slash + 1))) {
            return &found->GetSceneObject();
        }
    }
    return nullptr;
}

// A component made in the first pass, waiting for its fields.
struct Builder::PendingFields {
    // A reference and not a raw pointer, because the component may be destroyed before its fields
    // are applied.
    Ref<Component> component;
    const TypeInfo* type;
    // Points into the caller's JSON document, which must stay alive and unchanged until
    // ApplyFields has run.
    const Json* fields;
    // The object's path and the class name, for the log line.
    std::string where;
};

Builder::Builder(const TypeRegistry& registry, Scene& scene, std::string file, FindAsset findAsset,
                 TemplateReading* nesting)
    : _registry(registry)
    , _scene(scene)
    , _file(std::move(file))
    , _findAsset(std::move(findAsset))
    , _nesting(nesting) {}

// Defined here because destroying the vector of PendingFields needs the complete type, which the
// header only declares.
Builder::~Builder() = default;

SceneObject* Builder::BuildObject(const Json& json, const std::string& jsonPath, Transform* parent,
                                  const std::string& parentPath) {
    std::vector<JsonProblem> problems;
    JsonView view(json, problems, jsonPath);
    SceneObject* built = BuildObject(view, problems, parent, parentPath);
    // An ordinary object has already logged and cleared its problems before its children were
    // built, so this mainly serves refused entries and template copies.
    LogProblems(problems);
    return built;
}

// Run it once: the queue is not emptied, so a second call would apply the same fields again.
void Builder::ApplyFields(Resolver& resolver) {
    for (const PendingFields& pending : _pending) {
        Component* component = pending.component.Get();
        if (component == nullptr) {
            continue;
        }
        auto problems = JsonApply(*pending.fields, pending.type->FromObject(component),
                                  *pending.type, resolver);
        if (!problems.empty()) {
            Debug::LogError("[Scene]: " + _file + ": " + pending.where + ": " +
                            JsonProblemsText(problems));
        }
    }
}

void Builder::LogProblems(std::vector<JsonProblem>& problems) const {
    if (!problems.empty()) {
        Debug::LogError("[Scene]: " + _file + ": " + JsonProblemsText(problems));
        // Emptied so that the same list can be logged again later without repeating a problem.
        problems.clear();
    }
}

// Null means the entry was refused; its children are then not visited at all.
SceneObject* Builder::BuildObject(const JsonView& json, std::vector<JsonProblem>& problems,
                                  Transform* parent, const std::string& parentPath) {
    if (!json.ExpectObject()) {
        return nullptr;
    }
    // A template entry takes its components and children from the template; beside it, this JSON
    // supplies just the members that ReadLook reads.
    if (json.Has("template")) {
        std::optional<std::string> templateName = json.Text("template");
        if (!templateName) {
            return nullptr;
        }
        // Must come before BuildCopy, whose asset lookup would ask for the template that is still
        // being read.
        if (_nesting != nullptr && std::find(_nesting->Open.begin(), _nesting->Open.end(),
                                             *templateName) != _nesting->Open.end()) {
            json.Member("template")
                ->Problem("the template '" + *templateName + "' is nested in itself");
            return nullptr;
        }
        SceneObject* copy = BuildCopy(json, *templateName, parent);
        if (copy != nullptr) {
            ReadLook(json, *copy, problems);
        }
        return copy;
    }
    std::string name = "Object";
    if (json.Has("name")) {
        std::optional<std::string> given = json.Text("name");
        if (!given) {
            return nullptr; // an object without a usable name cannot be referred to: refused
        }
        name = std::move(*given);
    }
    // Parent path `A` and name `B` give `A/B`; a root's path is its bare name. It serves the log
    // lines of this object's components and subtree.
    std::string path = parentPath.empty() ? name : parentPath + "/" + name;

    SceneObject& object = _scene.CreateObject(name);
    // The parent is set before ReadLook, whose position, rotation and scale are local to it.
    if (parent != nullptr) {
        object.GetTransform().SetParent(parent, false);
    }
    ReadLook(json, object, problems);
    if (auto components = json.Array("components")) {
        components->ForEach(
            [&](const JsonView& component) { BuildComponent(component, object, path); });
    }
    std::optional<JsonView> children = json.Array("children");
    LogProblems(problems); // this object's line comes before its children's
    if (children) {
        // Each child is an item of its own, with its own log line.
        for (std::size_t i = 0; i < children->Size(); ++i) {
            JsonView child = children->At(i);
            // Goes through the public overload, which gives the child a problem list of its own.
            // The result is ignored, so a refused child does not stop its siblings.
            BuildObject(child.Value(), child.Path(), &object.GetTransform(), path);
        }
    }
    return &object;
}

SceneObject* Builder::BuildCopy(const JsonView& json, const std::string& templateName,
                                Transform* parent) {
    Object* asset = _findAsset ? _findAsset(templateName) : nullptr;
    // A dynamic_cast of null gives null, so the one check below covers both a missing asset and an
    // asset of another kind.
    auto* copied = dynamic_cast<TemplateAsset*>(asset);
    if (copied == nullptr) {
        json.Member("template")->Problem("no template called '" + templateName + "'");
        return nullptr;
    }
    // The two cases need different overloads: with a null parent, the parent overload would place
    // the copy in the active scene, which need not be `_scene`. Instantiate also fills in the
    // copy's fields, so nothing is queued for it in `_pending`.
    if (parent != nullptr) {
        return &Instantiate(copied->Root(), parent, _registry);
    }
    return &Instantiate(copied->Root(), _scene, _registry);
}

// The members every entry may give: name (of a copy), layer, tag, pose and activity.
void Builder::ReadLook(const JsonView& json, SceneObject& object,
                       std::vector<JsonProblem>& problems) {
    // An ordinary object got its name when it was created; a copy starts with the name of the
    // template's root and keeps it unless a usable one is given.
    if (json.Has("template") && json.Has("name")) {
        if (std::optional<std::string> name = json.Text("name")) {
            object.SetName(std::move(*name));
        }
    }
    // The bounds are those of int, so the cast below loses nothing.
    if (auto layer = json.Integer("layer", std::numeric_limits<int>::min(),
                                  std::numeric_limits<int>::max())) {
        object.SetLayer(static_cast<int>(*layer));
    }
    if (auto tag = json.Text("tag")) {
        object.SetTag(std::move(*tag));
    }
    Transform& transform = object.GetTransform();
    Vector3 v;
    // Each part of the pose is set on its own: one that is absent or faulty keeps its current
    // value, which for a copy is the template's, and the others still apply.
    if (ReadStruct(json, "position", v, _registry, problems)) {
        transform.SetLocalPosition(v);
    }
    // The rotation is written in the file as three Euler angles, not as a quaternion.
    if (ReadStruct(json, "rotation", v, _registry, problems)) {
        transform.SetLocalEulerAngles(v);
    }
    if (ReadStruct(json, "scale", v, _registry, problems)) {
        transform.SetLocalScale(v);
    }
    // For an ordinary object this runs before its components are added, so one marked inactive is
    // already inactive when they arrive.
    if (auto active = json.Bool("active")) {
        object.SetActive(*active);
    }
}

void Builder::BuildComponent(const JsonView& json, SceneObject& object, const std::string& path) {
    if (!json.ExpectObject()) {
        return;
    }
    std::optional<std::string> typeName = json.RequireText("type");
    // An absent `library` and one of the wrong type both give an empty optional; a count that has
    // grown since this point tells the second case, which refuses the component.
    const std::size_t problemsBefore = json.ProblemCount();
    std::optional<std::string> library = json.Text("library");
    if (!typeName || json.ProblemCount() != problemsBefore) {
        return; // the problems say why
    }
    const std::string libraryName = library.value_or(std::string());
    const TypeInfo* type = _registry.Find(libraryName, *typeName);
    std::unique_ptr<Object> made = type != nullptr ? type->CreateObject() : nullptr;
    auto* component = dynamic_cast<Component*>(made.get());
    // Covers three failures at once: an unknown class, a class that could not be made, and one
    // that is not a Component. `made` still owns whatever was created and frees it on return.
    if (component == nullptr) {
        Debug::LogError("[Scene]: " + _file + ": " + path + ": no component class '" + *typeName +
                        "' in the library '" + libraryName + "'");
        return;
    }
    // Ownership moves to a pointer of the Component type. Without the release, both unique_ptrs
    // would delete the same object.
    made.release();
    object.AddComponent(std::unique_ptr<Component>(component));
    if (auto enabled = json.Bool("enabled")) {
        // Only behaviours can be switched on or off, so `enabled` has no effect on other
        // components.
        if (auto* behaviour = dynamic_cast<Behaviour*>(component)) {
            behaviour->SetEnabled(*enabled);
        }
    }
    // A component without `fields` is not queued and keeps the values it was constructed with.
    if (auto fields = json.Object("fields")) {
        _pending.push_back(PendingFields{Ref<Component>(component), type, &fields->Value(),
                                         path + " " + *typeName});
    }
}

} // namespace Engine::SceneBuild
