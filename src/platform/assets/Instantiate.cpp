/*
 * Builds new object trees in a world, either from a loaded template or by copying a live tree.
 * Both routes create nodes parent first under an inactive root, attach components, fill in fields,
 * place the root and only then set its active state. The template route queues references between
 * nodes until the whole tree stands, while the clone route records each original with its copy in
 * a map and copies fields afterwards. The public functions are thin wrappers over these two
 * routes.
 */
#include "platform/assets/Template.h"
#include "platform/assets/TemplateData.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

#include <exception>
#include <set>
#include <typeindex>

namespace Engine {
namespace {

// Hands each reference the node the loader resolved for it, and queues the assignment
// until every object of the instance exists.
class InstanceResolver final : public ObjectRefResolver {
public:
    // node and owner are indexes into Build's objects array; owner, type and field serve only to
    // word the error when the assignment fails.
    struct Fixup {
        int node;
        std::function<bool(GameObject*)> assign;
        int owner;
        const ComponentType* type;
        const FieldInfo* field;
    };

    // References are matched by position, not by the JSON passed in, so a field must be read in
    // the order in which its refs were recorded. With refs {3, -1}, the first call queues node 3,
    // the second assigns null at once, and a third, past the end, also assigns null.
    void Resolve(const Json&, std::function<bool(GameObject*)> assign, FieldReader&) override {
        const int node = next_ < refs_->size() ? (*refs_)[next_] : -1;
        ++next_;
        if (node < 0) {
            assign(nullptr);
            return;
        }
        fixups.push_back({node, std::move(assign), owner_, type_, field_});
    }

    // Has to run before each field is read: it restarts the position count and sets refs_, which
    // Resolve dereferences unchecked. Only a pointer to the field's refs is kept, so the template
    // must outlive the reading.
    void Begin(const TemplateField& f, int owner, const ComponentType* type) {
        refs_ = &f.refs;
        next_ = 0;
        owner_ = owner;
        type_ = type;
        field_ = f.info;
    }

    std::vector<Fixup> fixups;

private:
    const std::vector<int>* refs_ = nullptr;
    std::size_t next_ = 0;
    int owner_ = 0;
    const ComponentType* type_ = nullptr;
    const FieldInfo* field_ = nullptr;
};

// Turns an exception into a failed Status, so one throwing builder is logged and Build still goes
// on to the other builders, the references and the activation.
Status RunBuilder(const TemplateBuilder& b, GameObject* go, const Json& args) {
    try {
        return b(go, args);
    } catch (const std::exception& e) {
        return Status::Fail(e.what());
    } catch (...) {
        return Status::Fail("unknown exception");
    }
}

// Returns null only when there is no current world; later failures are logged and the instance is
// still returned. The template must have at least one node, the root at index 0.
GameObject* Build(const Template& t, Transform* parent, const Vector3* position, const Quaternion* rotation) {
    World* world = World::CurrentOrNull();
    if (!world) {
        Log::Error("Instantiate " + t.source() + ": no world");
        return nullptr;
    }
    const auto& nodes = t.data().nodes;
    std::vector<GameObject*> objects(nodes.size(), nullptr);
    InstanceResolver resolver;
    FieldReader reader(t.source());
    reader.SetResolver(&resolver);

    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const TemplateNode& n = nodes[i];
        // A parent has to come earlier in the list than its children, because its slot in objects
        // is still null until its own turn.
        Transform* p = i == 0 ? parent : objects[static_cast<std::size_t>(n.parent)]->transform();
        // The root starts inactive so nothing below it wakes before the tree is complete.
        GameObject* go = world->CreateObject(n.name, p, i == 0 ? false : n.active);
        objects[i] = go;
        go->SetTag(n.tag);
        go->SetLayer(n.layer);
        Transform* tr = go->transform();
        tr->SetLocalPosition(n.position);
        tr->SetLocalRotation(n.rotation);
        tr->SetLocalScale(n.scale);
        for (const TemplateComponent& tc : n.components) {
            std::unique_ptr<Component> made = tc.type->Create();
            made->SetEnabled(tc.enabled);
            // Attached before its fields are read: setters may look at the object and its
            // parents. The tree is still inactive, so nothing wakes yet.
            Component* c = go->AddComponent(std::move(made));
            void* fo = tc.type->FieldsObject(c);
            for (const TemplateField& f : tc.fields) {
                resolver.Begin(f, static_cast<int>(i), tc.type);
                f.info->read(fo, *f.value, reader);
            }
        }
    }
    // Builders run once all the template's nodes and components exist, but before the queued
    // references are assigned, so a builder can't rely on those yet.
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        if (nodes[i].builder.empty()) continue;
        const TemplateBuilder* b = TemplateBuilders::Find(nodes[i].builder);
        Status s = b ? RunBuilder(*b, objects[i], nodes[i].builderArgs) : Status::Fail("unknown builder");
        if (!s) Log::Error(t.source() + ": builder " + nodes[i].builder + " on '" + objects[i]->Path() + "' failed: " + s.error);
    }
    for (auto& f : resolver.fixups) {
        GameObject* target = objects[static_cast<std::size_t>(f.node)];
        if (!f.assign(target))
            Log::Error(t.source() + ": '" + objects[static_cast<std::size_t>(f.owner)]->Path() + "' " + f.type->name() + "." +
                       f.field->name + ": '" + target->Path() + "' has no component of the referenced type");
    }
    // Only asset references can fail here (an asset removed since the template loaded).
    for (const auto& e : reader.errors()) Log::Error(e);

    GameObject* root = objects.front();
    // Placed before activation, so whatever wakes sees the final pose. Without a position and
    // rotation the template's local values stay.
    if (position && rotation) root->transform()->SetPositionAndRotation(*position, *rotation);
    root->SetActive(nodes.front().active);
    return root;
}

// ---- cloning live trees --------------------------------------------------------------------

struct ClonePair {
    Component* original;
    Component* clone;
    const ComponentType* type;
};

// The set lives as long as the process, so each concrete type is reported once, however many
// objects carry it.
void ReportUnregistered(const Component* c) {
    static std::set<std::type_index> reported;
    if (reported.insert(typeid(*c)).second)
        Log::Error("Instantiate: the component " + std::string(c->TypeName()) + " on '" + c->gameObject()->Path() +
                   "' is not a registered type and is not cloned");
}

// Copies one node, then recurses into its children. Component fields are left alone here; pairs
// collects the work for CloneTree, and map gains the object, its transform and each cloned
// component.
GameObject* CloneNode(World& world, GameObject* src, Transform* parent, bool isRoot, CloneMap& map, std::vector<ClonePair>& pairs) {
    GameObject* dst = world.CreateObject(src->name(), parent, isRoot ? false : src->activeSelf());
    dst->SetTag(src->tag());
    dst->SetLayer(src->layer());
    Transform* st = src->transform();
    Transform* dt = dst->transform();
    dt->SetLocalPosition(st->localPosition());
    dt->SetLocalRotation(st->localRotation());
    dt->SetLocalScale(st->localScale());
    map.Add(src, dst);
    map.Add(st, dt);
    // GetComponents leaves out components already being destroyed.
    for (Component* oc : src->GetComponents<Component>()) {
        // The new object already has its transform, mapped and filled in above.
        if (oc == st) continue;
        const ComponentType* type = ComponentRegistry::TypeOf(oc);
        if (!type) {
            ReportUnregistered(oc);
            continue;
        }
        std::unique_ptr<Component> made = type->Create();
        made->SetEnabled(oc->enabled());
        // The raw pointer is recorded before the move below, which leaves made empty.
        map.Add(oc, made.get());
        pairs.push_back({oc, made.get(), type});
        dst->AddComponent(std::move(made));
    }
    for (Transform* child : st->children()) {
        GameObject* g = child->gameObject();
        // Skips the child's whole subtree, so nothing in it gets a map entry.
        if (g->isDestroyPending()) continue;
        CloneNode(world, g, dt, false, map, pairs);
    }
    return dst;
}

}  // namespace

GameObject* Instantiate(const Template& t, Transform* parent) { return Build(t, parent, nullptr, nullptr); }

GameObject* Instantiate(const Template& t, const Vector3& position, const Quaternion& rotation, Transform* parent) {
    return Build(t, parent, &position, &rotation);
}

Result<GameObject*> InstantiateResource(const std::string& path, Transform* parent) {
    auto t = Resources::Load<Template>(path);
    if (!t) return Result<GameObject*>::Fail(t.error);
    // A null here can only mean a missing world, hence the fixed error text below.
    GameObject* go = Instantiate(*t.value, parent);
    if (!go) return Result<GameObject*>::Fail("cannot instantiate \"" + path + "\": no world");
    return go;
}

namespace {
// Clones into the original's own world, not the current one. The caller owns the map so that it
// can look up copies afterwards.
GameObject* CloneTree(GameObject* original, Transform* parent, const Vector3* position, const Quaternion* rotation, CloneMap& map) {
    if (!original) {
        Log::Error("Instantiate: the original is missing");
        return nullptr;
    }
    World& world = *original->world();
    std::vector<ClonePair> pairs;
    GameObject* root = CloneNode(world, original, parent, true, map, pairs);
    // Fields are copied once every clone exists, so references inside the tree can be remapped.
    for (const auto& p : pairs) p.type->fields().Copy(p.type->FieldsObject(p.clone), p.type->FieldsObject(p.original), map);
    if (position && rotation) root->transform()->SetPositionAndRotation(*position, *rotation);
    root->SetActive(original->activeSelf());
    return root;
}
}  // namespace

GameObject* Instantiate(GameObject* original, Transform* parent) {
    CloneMap map;
    return CloneTree(original, parent, nullptr, nullptr, map);
}

GameObject* Instantiate(GameObject* original, const Vector3& position, const Quaternion& rotation, Transform* parent) {
    CloneMap map;
    return CloneTree(original, parent, &position, &rotation, map);
}

// Clones the component's whole object, children included, and returns the copy that matches the
// original component. An unregistered component has no map entry, so the result is null.
Component* InstantiateComponent(Component* original, Transform* parent, const Vector3* position, const Quaternion* rotation) {
    if (!original || !original->gameObject()) {
        Log::Error("Instantiate: the original is missing");
        return nullptr;
    }
    CloneMap map;
    if (!CloneTree(original->gameObject(), parent, position, rotation, map)) return nullptr;
    Object* clone = map.Find(original);
    if (!clone) Log::Error("Instantiate: the component " + ComponentRegistry::TypeNameOf(original) + " was not cloned");
    // The cast holds because CloneNode maps a component only to another component.
    return static_cast<Component*>(clone);
}

}  // namespace Engine
