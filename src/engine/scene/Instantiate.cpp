/*
 * Turns template JSON into a detached tree of game objects, and clones live ones by running their
 * JSON node through the same path. BuildTree starts a build and BuildNode recurses over the
 * children, going back into BuildTree with a fresh context for a nested template. The steps of one
 * build share a BuildContext, which gathers the first error, the deferred work and the list of
 * built objects. Deferred work runs once the tree is linked, then a SourceNode is stored on the
 * objects so they can be cloned later. Attaching comes last, so a failed build attaches nothing.
 */
#include "engine/scene/Instantiate.h"

#include <set>

#include <fmt/format.h>

#include "engine/math/JsonMath.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/object/Layers.h"
#include "engine/object/Lifecycle.h"
#include "engine/object/RectTransform.h"
#include "engine/platform/Log.h"
#include "engine/resource/Resources.h"

namespace Engine {

namespace {

using nlohmann::json;

// What a built object remembers of its origin, so it can be cloned.
struct SourceNode {
    // Shares ownership of the document because `node` is a bare pointer and keeps nothing alive.
    std::shared_ptr<const json> doc;
    const json* node = nullptr;
    std::string templatePath;
    std::string pathInTemplate;  // "" for the template root
    Handle<GameObject> instanceRoot;
};

// Working state of one BuildTree call. A nested template gets its own, so its paths, references
// and errors are relative to its own root.
class BuildContext : public FieldContext {
public:
    std::string templatePath;
    std::shared_ptr<const json> doc;
    GameObject* root = nullptr;
    std::string objectPath;
    std::string component;
    std::string error;
    std::vector<std::function<void()>> deferred;
    std::vector<GameObject*> built;  // with their SourceNode pending
    std::vector<std::string> builtPaths;
    std::vector<const json*> builtNodes;
    // Set when cloning: the clone's node path in its template, and the original tree.
    std::string clonePrefix;
    bool cloning = false;
    Handle<GameObject> outerRoot;

    // Paths are written relative to the template root, but a clone of an inner node holds only
    // part of that tree. With clonePrefix "Panel/Buy", "Panel/Buy" is the clone itself,
    // "Panel/Buy/Icon" is looked up as "Icon" below it, and "Panel/BuyAll" goes to the original's
    // tree because the character after the prefix is not a slash.
    GameObject* Resolve(std::string_view path) override {
        if (!root) return nullptr;
        if (!cloning) return root->FindChild(path);
        std::string_view p = path == "." ? std::string_view{} : path;
        if (p == clonePrefix) return root;
        if (clonePrefix.empty()) return root->FindChild(p);
        if (p.size() > clonePrefix.size() && p.substr(0, clonePrefix.size()) == clonePrefix &&
            p[clonePrefix.size()] == '/')
            return root->FindChild(p.substr(clonePrefix.size() + 1));
        GameObject* outer = outerRoot.Get();
        return outer ? outer->FindChild(p) : nullptr;
    }
    // Stores the current object and component names with the callback and restores them before it
    // runs, since by then the build has moved on and an error would name the wrong place. The
    // wrapper holds `this`, so the context must stay where it is until the deferred work is done.
    void Defer(std::function<void()> fn) override {
        deferred.push_back([this, where = objectPath, what = component, fn = std::move(fn)] {
            objectPath = where;
            component = what;
            fn();
        });
    }
    void Fail(std::string message) override {
        if (!error.empty()) return;  // the first error is the one to fix
        error = fmt::format("template={}; object={}", templatePath, objectPath);
        if (!component.empty()) error += "; component=" + component;
        error += "; " + message;
    }
};

// A new node key must be listed here too, or BuildNode rejects the templates that use it.
const std::set<std::string, std::less<>> kNodeKeys = {
    "name", "active", "tag", "layer", "transform", "rect", "components", "children", "template"};

// The json type keeps object keys sorted, so they are applied in alphabetical order, not in file
// order. An unknown key leaves the earlier ones applied, but BuildNode then drops the whole
// object.
void ApplyTransform(GameObject& o, const json& t, BuildContext& ctx) {
    if (!t.is_object()) return ctx.Fail("\"transform\" must be an object");
    Transform& tr = o.transform();
    for (const auto& [key, v] : t.items()) {
        if (key == "position")
            tr.SetLocalPosition(v.get<Vector3>());
        else if (key == "rotation")
            tr.SetLocalEulerAngles(v.get<Vector3>());
        else if (key == "scale")
            tr.SetLocalScale(v.get<Vector3>());
        else
            return ctx.Fail(fmt::format("unknown transform key \"{}\"", key));
    }
}

void ApplyRect(GameObject& o, const json& r, BuildContext& ctx) {
    if (!r.is_object()) return ctx.Fail("\"rect\" must be an object");
    RectTransform* rt = o.rectTransform();
    if (!rt) return ctx.Fail("\"rect\" on an object without a RectTransform");
    for (const auto& [key, v] : r.items()) {
        if (key == "anchorMin")
            rt->SetAnchorMin(v.get<Vector2>());
        else if (key == "anchorMax")
            rt->SetAnchorMax(v.get<Vector2>());
        else if (key == "pivot")
            rt->SetPivot(v.get<Vector2>());
        else if (key == "anchoredPosition")
            rt->SetAnchoredPosition(v.get<Vector2>());
        else if (key == "sizeDelta")
            rt->SetSizeDelta(v.get<Vector2>());
        else if (key == "rotation")
            rt->SetLocalEulerAngles(v.get<Vector3>());
        else if (key == "scale")
            rt->SetLocalScale(v.get<Vector3>());
        else
            return ctx.Fail(fmt::format("unknown rect key \"{}\"", key));
    }
}

void AddComponents(GameObject& o, const json& list, BuildContext& ctx) {
    if (!list.is_array()) return ctx.Fail("\"components\" must be an array");
    for (const json& c : list) {
        if (!c.is_object() || !c.contains("type") || !c.at("type").is_string())
            return ctx.Fail("a component needs a \"type\" name");
        std::string typeName = c.at("type").get<std::string>();
        ctx.component = typeName;
        const ComponentType* type = ComponentRegistry::Find(typeName);
        if (!type) return ctx.Fail(fmt::format("unknown component type \"{}\"", typeName));
        Component* comp = type->add(o);
        for (const auto& [key, v] : c.items()) {
            if (key == "type") continue;
            if (key == "enabled") {
                comp->SetEnabled(v.get<bool>());
                continue;
            }
            auto it = type->fields.find(key);
            if (it == type->fields.end()) return ctx.Fail(fmt::format("unknown field \"{}\"", key));
            it->second(*comp, v, ctx);
            if (!ctx.error.empty()) return;
        }
        // Cleared so that a later error in the children is not blamed on this component.
        ctx.component.clear();
    }
}

std::unique_ptr<GameObject> BuildTree(const std::string& templateName, const json& rootNode,
                                      std::string rootPathInTemplate, BuildContext& ctx, int depth);

// Builds `node` (and its subtree) as a detached object.
std::unique_ptr<GameObject> BuildNode(const json& node, const std::string& defaultName,
                                      const std::string& pathInTemplate, BuildContext& ctx,
                                      int depth) {
    if (!node.is_object()) {
        ctx.Fail("a node must be a JSON object");
        return nullptr;
    }
    // Checked before anything is created, so a misspelt key fails the build instead of being
    // ignored.
    for (const auto& [key, v] : node.items()) {
        (void)v;
        if (!kNodeKeys.contains(key)) {
            ctx.Fail(fmt::format("unknown key \"{}\"", key));
            return nullptr;
        }
    }
    std::unique_ptr<GameObject> o;
    if (node.contains("template")) {
        // A nested template: built by its own rules, then this node's keys override.
        if (depth > 16) {
            // Only template nesting counts, not the depth of children. The outermost build has
            // depth 0 and each nested template adds 1, so a template that includes itself is
            // nested 17 times, from depths 0 to 16, before this stops it.
            ctx.Fail("templates nest too deep (a template including itself?)");
            return nullptr;
        }
        std::string nestedPath = node.at("template").get<std::string>();
        auto nested = Resources::Load<Template>(nestedPath);
        if (!nested) {
            ctx.Fail(fmt::format("nested template not found; path={}", nestedPath));
            return nullptr;
        }
        BuildContext inner;
        inner.templatePath = nested->path();
        inner.doc = nested->document();
        o = BuildTree(nested->name(), nested->root(), "", inner, depth + 1);
        if (!o) {
            ctx.Fail("nested template failed: " + inner.error);
            return nullptr;
        }
        // Only keys that are present override; otherwise the nested root keeps its own name and
        // active state.
        if (node.contains("name")) o->SetName(node.at("name").get<std::string>());
        if (node.contains("active")) o->SetActive(node.at("active").get<bool>());
    } else {
        GameObject::Desc desc;
        desc.name = node.value("name", defaultName);
        desc.active = node.value("active", true);
        desc.rect = node.contains("rect");
        o = GameObject::CreateDetached(desc);
    }
    if (node.contains("tag")) o->SetTag(node.at("tag").get<std::string>());
    if (node.contains("layer")) {
        // A layer index or a layer's name ("UI").
        const json& layer = node.at("layer");
        int index =
            layer.is_string() ? Layers::NameToLayer(layer.get<std::string>()) : layer.get<int>();
        if (index < 0 || index >= Layers::kCount) {
            ctx.Fail(fmt::format("unknown layer {}", layer.dump()));
            return nullptr;
        }
        o->SetLayer(index);
    }
    ctx.objectPath = ctx.objectPath.empty() ? o->name() : ctx.objectPath;
    if (node.contains("transform")) ApplyTransform(*o, node.at("transform"), ctx);
    if (node.contains("rect")) ApplyRect(*o, node.at("rect"), ctx);
    if (!ctx.error.empty()) return nullptr;
    // Set before the components, whose fields may resolve paths at once. The first object built is
    // the root; its children find this already set.
    if (!ctx.root) ctx.root = o.get();
    if (node.contains("components")) AddComponents(*o, node.at("components"), ctx);
    if (!ctx.error.empty()) return nullptr;
    // These three lists run in step, index for index. The root of a nested template already got a
    // SourceNode from the inner build; the entry made here replaces it in BuildTree, so a clone
    // repeats this node's overrides as well.
    ctx.built.push_back(o.get());
    ctx.builtPaths.push_back(pathInTemplate);
    ctx.builtNodes.push_back(&node);
    if (node.contains("children")) {
        const json& children = node.at("children");
        if (!children.is_array()) {
            ctx.Fail("\"children\" must be an array");
            return nullptr;
        }
        // Two paths are kept: objectPath starts with the root's name and serves error messages,
        // while childPath leaves it out, as Resolve expects. For Buy under Panel in Shop they are
        // "Shop/Panel/Buy" and "Panel/Buy".
        std::string here = ctx.objectPath;
        for (const json& child : children) {
            std::string childName = child.is_object() ? child.value("name", "GameObject") : "";
            ctx.objectPath = here + "/" + childName;
            std::string childPath =
                pathInTemplate.empty() ? childName : pathInTemplate + "/" + childName;
            auto c = BuildNode(child, "GameObject", childPath, ctx, depth);
            if (!c) return nullptr;
            Lifecycle::Insert(std::move(c), o.get(), nullptr);
        }
        ctx.objectPath = here;
    }
    return o;
}

// Returns null exactly when ctx.error is set. The finished part of the tree is held by unique_ptr
// throughout, so a failure at any point frees all of it.
std::unique_ptr<GameObject> BuildTree(const std::string& templateName, const json& rootNode,
                                      std::string rootPathInTemplate, BuildContext& ctx,
                                      int depth) {
    std::unique_ptr<GameObject> root;
    try {
        std::string defaultName = rootPathInTemplate.empty() ? templateName : "GameObject";
        ctx.objectPath = rootNode.is_object() ? rootNode.value("name", defaultName) : defaultName;
        root = BuildNode(rootNode, defaultName, rootPathInTemplate, ctx, depth);
        // Deferred references wait until here because a path can name an object that was not yet
        // built or linked when the field was read.
        if (root && ctx.error.empty())
            for (std::size_t i = 0; i < ctx.deferred.size() && ctx.error.empty(); ++i)
                ctx.deferred[i]();
    } catch (const json::exception& e) {
        ctx.Fail(std::string("bad value: ") + e.what());
    }
    // Must come before the loop: after a failure `built` can hold pointers to objects already
    // freed.
    if (!ctx.error.empty()) return nullptr;
    for (std::size_t i = 0; i < ctx.built.size(); ++i) {
        auto src = std::make_shared<SourceNode>();
        src->doc = ctx.doc;
        src->node = ctx.builtNodes[i];
        src->templatePath = ctx.templatePath;
        src->pathInTemplate = ctx.builtPaths[i];
        // Filled once attached (the root's handle is fixed now: it is owned by `root`).
        src->instanceRoot = root.get();
        ctx.built[i]->SetSourceNode(src);
    }
    return root;
}

void LogFailure(const std::string& error) {
    Log::Write(LogLevel::Error, "Instantiate failed; " + error);
}

}  // namespace

std::unique_ptr<GameObject> BuildDetached(const Template& tpl, std::string& error) {
    BuildContext ctx;
    ctx.templatePath = tpl.path();
    ctx.doc = tpl.document();
    auto root = BuildTree(tpl.name(), tpl.root(), "", ctx, 0);
    error = ctx.error;
    return root;
}

GameObject* Instantiate(const Template& tpl, GameObject* parent) {
    std::string error;
    auto root = BuildDetached(tpl, error);
    if (!root) {
        LogFailure(error);
        return nullptr;
    }
    return GameObject::Attach(std::move(root), parent);
}

GameObject* Instantiate(std::string_view templatePath, GameObject* parent) {
    auto tpl = Resources::Load<Template>(templatePath);
    if (!tpl) return nullptr;  // logged by the store
    return Instantiate(*tpl, parent);
}

// Rebuilds from the JSON node instead of copying the live object, so changes made since it was
// built, such as a moved transform or added children, are not carried over; only the current name
// is.
GameObject* Instantiate(const GameObject& original, GameObject* parent) {
    const auto* src = static_cast<const SourceNode*>(original.sourceNode());
    if (!src || !src->node) {
        Log::Write(LogLevel::Error, fmt::format("Instantiate failed; object={}; reason=it was not "
                                                "built from a template, so it cannot be cloned",
                                                original.Path()));
        return nullptr;
    }
    BuildContext ctx;
    ctx.templatePath = src->templatePath;
    ctx.doc = src->doc;
    ctx.cloning = true;
    ctx.clonePrefix = src->pathInTemplate;
    ctx.outerRoot = src->instanceRoot;
    auto root = BuildTree(original.name(), *src->node, src->pathInTemplate, ctx, 0);
    if (!root) {
        LogFailure(ctx.error);
        return nullptr;
    }
    // The object may have been renamed since it was built, and the node would give back the old
    // name.
    root->SetName(original.name());
    return GameObject::Attach(std::move(root), parent);
}

}  // namespace Engine
