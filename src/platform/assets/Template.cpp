/*
 * Turns template JSON into a flat vector of nodes that point to each other by index, with a parent
 * stored ahead of its children. Parsing takes two passes: ParseNode builds the tree, copies nested
 * templates in and queues component entries; CheckPending then reads the queued values, with the
 * parser itself resolving object references to node indices. Errors collect in the shared reader,
 * and a template comes out only if there were none. Procedural builders live in one registry,
 * which must hold a name before a template using it is parsed.
 */
#include "platform/assets/Template.h"
#include "platform/assets/TemplateData.h"

#include <algorithm>
#include <map>
#include <sstream>

namespace Engine {

// ---- builders ------------------------------------------------------------------------------

namespace {
// The map is built on first use, so static initialisers in other source files can register
// builders whatever order they run in. std::less<> allows lookup by string_view without building a
// string.
std::map<std::string, TemplateBuilder, std::less<>>& Builders() {
    static std::map<std::string, TemplateBuilder, std::less<>> m;
    return m;
}
}  // namespace

// A name registered again replaces the earlier builder.
void TemplateBuilders::Register(const std::string& name, TemplateBuilder builder) { Builders()[name] = std::move(builder); }

// Gives null for an unknown name. The pointer stays valid while other builders are added, because
// map entries do not move.
const TemplateBuilder* TemplateBuilders::Find(std::string_view name) {
    auto& m = Builders();
    auto it = m.find(name);
    return it == m.end() ? nullptr : &it->second;
}

// ---- template ------------------------------------------------------------------------------

Template::Template(std::unique_ptr<Data> data) : data_(std::move(data)) {}
// Defined here because the header only declares Data, and unique_ptr needs the complete type to
// delete it.
Template::~Template() = default;
// Needs at least one node. Parsing ensures it: the root gets node 0 before its content is looked
// at.
const std::string& Template::name() const { return data_->nodes.front().name; }
const std::string& Template::source() const { return data_->source; }
std::size_t Template::objectCount() const { return data_->nodes.size(); }

namespace {

// A key missing from this list is reported as unknown, so a new object property must be added here
// as well as read below.
constexpr std::string_view kNodeKeys[] = {"name", "id", "tag", "layer", "active", "position", "rotation",
                                          "scale", "components", "children", "template", "overrides", "builder", "args"};
// An override edits an object of a nested copy; it cannot turn it into another template.
constexpr std::string_view kOverrideKeys[] = {"name", "id", "tag", "layer", "active", "position",
                                              "rotation", "scale", "components", "children"};

template <std::size_t N>
bool Allowed(const std::string& key, const std::string_view (&keys)[N]) {
    return std::find(std::begin(keys), std::end(keys), key) != std::end(keys);
}

// "A/B" gives A and B, "/A" gives an empty part and A, and an empty path gives no parts. Walk
// skips the empty ones.
std::vector<std::string> SplitPath(const std::string& path) {
    std::vector<std::string> parts;
    std::stringstream ss(path);
    std::string part;
    while (std::getline(ss, part, '/')) parts.push_back(part);
    return parts;
}

// Reads one file's tree. Values authored in this file are checked after the whole tree
// exists, so a reference may name an object that comes later.
class TemplateParser final : public ObjectRefResolver {
public:
    // The reader calls back into this object for references, so the parser has to stay where it
    // was built.
    explicit TemplateParser(const std::string& displayName) : reader_(displayName) {
        data_ = std::make_unique<Template::Data>();
        data_->source = displayName;
        reader_.SetResolver(this);
    }

    // Takes the parsed text: its field values move into the template.
    Result<std::unique_ptr<Template>> Run(Json&& root) {
        if (!root.is_object()) {
            detail::ExpectedError(reader_, "an object (the template's root)", root);
        } else {
            // The order matters: depth can be measured only once nested copies are in, and
            // references need the finished tree. The queued entries point into root, which
            // therefore has to stay alive and unmoved until CheckPending is done.
            ParseNode(root, -1, 0);
            CheckDepth();
            CheckPending();
        }
        // One error anywhere drops the whole tree; the caller gets the text and a null pointer.
        if (reader_.failed()) return Result<std::unique_ptr<Template>>::Fail(reader_.ErrorText());
        return std::make_unique<Template>(std::move(data_));
    }

    // While checking: the node a reference names, relative to the value's owner.
    void Resolve(const Json& ref, std::function<bool(GameObject*)>, FieldReader& r) override {
        // Stays -1 for a null or empty reference, which is allowed, and for one that was not
        // found, which is also an error. The callback parameter goes unused because no GameObject
        // exists during parsing.
        int target = -1;
        if (ref.is_null()) {
        } else if (!ref.is_string()) {
            detail::ExpectedError(r, "an object path", ref);
        } else {
            const std::string& s = ref.get_ref<const std::string&>();
            if (!s.empty()) {
                target = Lookup(s, owner_);
                if (target < 0) r.Error("no object \"" + s + "\" in the template");
            }
        }
        // Pushes one entry per call, even for -1, so the recorded indices keep the order in which
        // the references were met.
        if (recording_) recording_->push_back(target);
    }

    // Looks at the reference recorded last, so the call's target has to be resolved just before
    // its method is checked. An empty component name accepts a component of whatever type that has
    // the method.
    void CheckBoundMethod(std::string_view component, std::string_view method, FieldReader& r) override {
        if (!recording_ || recording_->empty() || recording_->back() < 0) {
            r.Error("the call to " + std::string(method) + " has no target");
            return;
        }
        const int target = recording_->back();
        for (const auto& c : nodes()[static_cast<std::size_t>(target)].components)
            if ((component.empty() || c.type->name() == component) && c.type->FindMethod(method)) return;
        std::string message = "'";
        message.append(NodePath(target)).append("' has no ").append(component.empty() ? std::string_view("component") : component);
        message.append(" with the method ").append(method);
        r.Error(message);
    }

private:
    std::vector<TemplateNode>& nodes() { return data_->nodes; }

    // Climbs from the node to the root, putting each parent's name in front: "Enemy/Body/Head".
    // Unlike a reference written in a file, this path includes the root's name.
    std::string NodePath(int i) {
        std::string p = nodes()[static_cast<std::size_t>(i)].name;
        for (int q = nodes()[static_cast<std::size_t>(i)].parent; q >= 0; q = nodes()[static_cast<std::size_t>(q)].parent)
            p = nodes()[static_cast<std::size_t>(q)].name + "/" + p;
        return p;
    }
    // "object 'A/B' ", written only if an error is reported there.
    FieldReader::Deferred ObjectScope(int i) {
        return {[](const void* self, int node, std::string& out) {
                    out += "object '";
                    out += static_cast<TemplateParser*>(const_cast<void*>(self))->NodePath(node);
                    out += "' ";
                },
                this, i};
    }

    // Among siblings with the same name the first one wins.
    int Child(int node, const std::string& name) {
        for (int c : nodes()[static_cast<std::size_t>(node)].children)
            if (nodes()[static_cast<std::size_t>(c)].name == name) return c;
        return -1;
    }

    // Follows the parts from a starting node, where ".." climbs one level. Climbing above the root
    // or missing a child gives -1, and the next part then ends the walk. No parts at all gives the
    // starting node back.
    int Walk(int from, const std::vector<std::string>& parts) {
        int at = from;
        for (const auto& part : parts) {
            if (at < 0) return -1;
            if (part.empty() || part == ".") continue;
            if (part == "..") at = nodes()[static_cast<std::size_t>(at)].parent;
            else at = Child(at, part);
        }
        return at;
    }

    // Expects a non-empty string, since it reads the first character. Plain paths start below the
    // root without naming it: in Enemy, "Body/Head" looks for Body among the root's children.
    // "#id" finds only ids this file declared, not those inside a nested template.
    int Lookup(const std::string& s, int owner) {
        if (s == "/") return 0;
        if (s[0] == '#') {
            auto it = ids_.find(s.substr(1));
            return it == ids_.end() ? -1 : it->second;
        }
        if (s == "." || s == ".." || s.rfind("./", 0) == 0 || s.rfind("../", 0) == 0) return Walk(owner, SplitPath(s));
        return Walk(0, SplitPath(s));
    }

    // Appending keeps a parent's index below its child's, which CheckDepth depends on. It may also
    // move the whole vector, so callers hold indices across it, not references to nodes.
    int NewNode(int parent) {
        const int idx = static_cast<int>(nodes().size());
        nodes().emplace_back();
        nodes().back().parent = parent;
        if (parent >= 0) nodes()[static_cast<std::size_t>(parent)].children.push_back(idx);
        return idx;
    }

    // Copies a loaded template into this tree: its root becomes node at, the rest is appended.
    void CopyNested(const Template::Data& src, int at) {
        const int base = static_cast<int>(nodes().size());
        // With at = 2 and five nodes present, base is 5: source nodes 0, 1 and 2 become 2, 5 and
        // 6. A -1 (no parent, no target) stays -1.
        auto map = [&](int i) { return i < 0 ? -1 : (i == 0 ? at : base + i - 1); };
        // The source root has no parent, so the one already set at this position is saved before
        // the node is overwritten.
        const int keepParent = nodes()[static_cast<std::size_t>(at)].parent;
        // All slots are made first, so the loop below can assign by mapped index.
        for (std::size_t i = 1; i < src.nodes.size(); ++i) nodes().emplace_back();
        for (std::size_t i = 0; i < src.nodes.size(); ++i) {
            // Works on a copy, so the loaded template keeps its own indices and can be nested
            // again. The field values are shared through their pointers.
            TemplateNode n = src.nodes[i];
            n.parent = i == 0 ? keepParent : map(n.parent);
            for (int& c : n.children) c = map(c);
            // References were resolved in the nested file's own tree; shifting them keeps them
            // pointing inside this copy.
            for (auto& comp : n.components)
                for (auto& f : comp.fields)
                    for (int& r : f.refs) r = map(r);
            nodes()[static_cast<std::size_t>(map(static_cast<int>(i)))] = std::move(n);
        }
    }

    // Nested copies bring their own depth, so the whole tree is measured once it is built.
    void CheckDepth() {
        // One forward pass is enough because a parent's depth is already known when its child is
        // reached. The root counts as 0, so depth 64 passes and 65 is refused. Only the first
        // offender is reported.
        std::vector<int> depth(nodes().size(), 0);
        for (std::size_t i = 0; i < nodes().size(); ++i) {
            const int p = nodes()[i].parent;
            depth[i] = p < 0 ? 0 : depth[static_cast<std::size_t>(p)] + 1;
            if (depth[i] > Template::kMaxDepth && !deepReported_) {
                FieldReader::Scope s(reader_, ObjectScope(static_cast<int>(i)));
                reader_.Error("objects nested deeper than " + std::to_string(Template::kMaxDepth) + " levels");
                return;
            }
        }
    }

    void ParseNode(const Json& j, int parent, int depth) {
        // Stops the recursion before a node is made for the level that is too deep. The parent is
        // valid here, since the root's depth of 0 cannot exceed the limit.
        if (depth > Template::kMaxDepth) {
            if (!deepReported_) {
                FieldReader::Scope s(reader_, ObjectScope(parent));
                reader_.Error("objects nested deeper than " + std::to_string(Template::kMaxDepth) + " levels");
            }
            deepReported_ = true;
            return;
        }
        // Kept as an index because nested copies and children grow the vector.
        const int idx = NewNode(parent);
        // The root is named after its file unless it says otherwise (also when it is a
        // variant of another template).
        auto nameRoot = [&] {
            // "Prefabs/Enemy.json" gives "Enemy". Only the file's root gets such a name.
            if (parent >= 0) return;
            std::string stem = reader_.file();
            if (auto p = stem.rfind('/'); p != std::string::npos) stem = stem.substr(p + 1);
            if (auto p = stem.rfind('.'); p != std::string::npos) stem.resize(p);
            nodes()[static_cast<std::size_t>(idx)].name = stem;
        };
        nameRoot();
        if (!j.is_object()) {
            FieldReader::Scope s(reader_, ObjectScope(idx));
            return detail::ExpectedError(reader_, "an object", j);
        }
        // An unknown key does not stop parsing; the rest of the object is still read.
        for (auto it = j.begin(); it != j.end(); ++it) {
            if (!Allowed(it.key(), kNodeKeys)) {
                FieldReader::Scope s(reader_, ObjectScope(idx), it.key());
                reader_.Error("unknown key");
            }
        }
        bool nested = false;
        if (auto t = j.find("template"); t != j.end()) {
            FieldReader::Scope s(reader_, ObjectScope(idx), "template");
            if (!t->is_string()) {
                detail::ExpectedError(reader_, "a template path", *t);
            } else {
                // The nested file goes through its own load and arrives with its references
                // already resolved, so only the indices need shifting.
                auto loaded = Resources::Load<Template>(t->get<std::string>());
                if (!loaded) {
                    reader_.Error("cannot load \"" + t->get<std::string>() + "\": " + loaded.error);
                } else {
                    CopyNested(loaded.value->data(), idx);
                    // The copy has just overwritten the name with the nested root's, so the file
                    // name is put back. A "name" key still wins, as properties are applied next.
                    nameRoot();
                    nested = true;
                }
            }
        }
        // Applied after the copy, so values written here replace the nested root's and keys left
        // out keep the copied ones.
        ApplyProperties(j, idx);
        // Runs before this object's own children are added, so override paths are looked up among
        // the nested template's objects and not the new ones.
        if (nested)
            if (auto o = j.find("overrides"); o != j.end()) ApplyOverrides(*o, idx);
        if (!nested && j.contains("overrides")) {
            FieldReader::Scope s(reader_, ObjectScope(idx), "overrides");
            reader_.Error("overrides need a \"template\" to apply to");
        }
        if (auto c = j.find("components"); c != j.end()) ApplyComponents(*c, idx, nested);
        if (auto b = j.find("builder"); b != j.end()) {
            FieldReader::Scope s(reader_, ObjectScope(idx), "builder");
            if (!b->is_string()) detail::ExpectedError(reader_, "a builder name", *b);
            else if (!TemplateBuilders::Find(b->get<std::string>()))
                reader_.Error("unknown builder \"" + b->get<std::string>() + "\"");
            else {
                // Only the name and arguments are stored; the builder is not run here. On a nested
                // copy they replace whatever builder the copied root had. Missing args become an
                // empty object.
                nodes()[static_cast<std::size_t>(idx)].builder = b->get<std::string>();
                nodes()[static_cast<std::size_t>(idx)].builderArgs = j.value("args", Json::object());
            }
        } else if (j.contains("args")) {
            FieldReader::Scope s(reader_, ObjectScope(idx), "args");
            reader_.Error("args without a builder");
        }
        ApplyChildren(j, idx, depth);
    }

    void ApplyChildren(const Json& j, int idx, int depth) {
        auto ch = j.find("children");
        if (ch == j.end()) return;
        if (!ch->is_array()) {
            FieldReader::Scope s(reader_, ObjectScope(idx), "children");
            return detail::ExpectedError(reader_, "a list of objects", *ch);
        }
        for (const auto& c : *ch) ParseNode(c, idx, depth + 1);
    }

    // Counts the steps up to the root. Overrides need it because their targets sit at a depth the
    // recursion has not tracked.
    int Depth(int node) {
        int d = 0;
        for (int p = nodes()[static_cast<std::size_t>(node)].parent; p >= 0; p = nodes()[static_cast<std::size_t>(p)].parent) ++d;
        return d;
    }

    void ApplyProperties(const Json& j, int idx) {
        auto at = [&]() -> TemplateNode& { return nodes()[static_cast<std::size_t>(idx)]; };
        // The name is read first, so errors in the other properties already show the object under
        // its new name.
        if (auto v = j.find("name"); v != j.end()) {
            FieldReader::Scope s(reader_, ObjectScope(idx), "name");
            FieldCodec<std::string>::Read(at().name, *v, reader_);
        }
        FieldReader::Scope s(reader_, ObjectScope(idx));
        // An absent key leaves the member alone, which lets the same code fill a new node or
        // change a copied one. The member's type picks the codec.
        auto read = [&](const char* key, auto& member) {
            if (auto v = j.find(key); v != j.end()) {
                FieldReader::Scope k(reader_, key);
                FieldCodec<std::decay_t<decltype(member)>>::Read(member, *v, reader_);
            }
        };
        read("tag", at().tag);
        read("layer", at().layer);
        read("active", at().active);
        read("position", at().position);
        read("rotation", at().rotation);
        read("scale", at().scale);
        if (auto v = j.find("id"); v != j.end()) {
            FieldReader::Scope k(reader_, "id");
            std::string id;
            FieldCodec<std::string>::Read(id, *v, reader_);
            // A repeated id is an error, and the first object keeps it. An override may carry an
            // id too, which lets this file refer to a nested object as "#id".
            if (id.empty()) reader_.Error("an id may not be empty");
            else if (!ids_.emplace(id, idx).second) reader_.Error("the id \"" + id + "\" is used twice");
        }
    }

    void ApplyOverrides(const Json& o, int idx) {
        if (!o.is_object()) {
            FieldReader::Scope s(reader_, ObjectScope(idx), "overrides");
            return detail::ExpectedError(reader_, "an object of path: changes", o);
        }
        for (auto it = o.begin(); it != o.end(); ++it) {
            // Paths start at the nested root, so "Blade" is its child. A path such as "." leads
            // back to the root itself and is refused below.
            const int target = Walk(idx, SplitPath(it.key()));
            if (target < 0 || target == idx) {
                FieldReader::Scope s(reader_, ObjectScope(idx), "overrides");
                reader_.Error(target < 0 ? "no object \"" + it.key() + "\" in the nested template"
                                         : "override the nested root on the object itself, not in overrides");
                continue;
            }
            const Json& change = it.value();
            if (!change.is_object()) {
                FieldReader::Scope s(reader_, ObjectScope(target));
                detail::ExpectedError(reader_, "an object of changes", change);
                continue;
            }
            // Each forbidden key is reported, then the entry is skipped as a whole, so none of its
            // changes are applied.
            bool bad = false;
            for (auto k = change.begin(); k != change.end(); ++k)
                if (!Allowed(k.key(), kOverrideKeys)) {
                    FieldReader::Scope s(reader_, ObjectScope(target), k.key());
                    reader_.Error("cannot be overridden");
                    bad = true;
                }
            if (bad) continue;
            ApplyProperties(change, target);
            if (auto c = change.find("components"); c != change.end()) ApplyComponents(*c, target, true);
            ApplyChildren(change, target, Depth(target));
        }
    }

    // On a nested copy an entry for a type the object already has overrides its fields;
    // anything else adds a component.
    void ApplyComponents(const Json& list, int idx, bool merge) {
        // Finds or creates a component for each entry but leaves its fields unread. A bad entry is
        // reported and skipped, and the rest of the list goes on.
        if (!list.is_array()) {
            FieldReader::Scope s(reader_, ObjectScope(idx), "components");
            return detail::ExpectedError(reader_, "a list of components", list);
        }
        for (std::size_t i = 0; i < list.size(); ++i) {
            const Json& entry = list[i];
            FieldReader::Scope s(reader_, ObjectScope(idx), "components[" + std::to_string(i) + "]");
            if (!entry.is_object()) {
                detail::ExpectedError(reader_, "an object with a \"type\"", entry);
                continue;
            }
            auto type = entry.find("type");
            if (type == entry.end() || !type->is_string()) {
                reader_.Error("a component needs a \"type\" name");
                continue;
            }
            const std::string& typeName = type->get_ref<const std::string&>();
            if (typeName == "Transform") {
                reader_.Error("the Transform is set by the object's position, rotation and scale");
                continue;
            }
            const ComponentType* ct = ComponentRegistry::Find(typeName);
            if (!ct) {
                reader_.Error("unknown component type \"" + typeName + "\"");
                continue;
            }
            auto& comps = nodes()[static_cast<std::size_t>(idx)].components;
            int slot = -1;
            // Takes the first component of the type. With merge, two entries of one type in a list
            // land on the same component, even if the first entry just added it; without merge,
            // they make two components.
            if (merge)
                for (std::size_t k = 0; k < comps.size(); ++k)
                    if (comps[k].type == ct) { slot = static_cast<int>(k); break; }
            if (slot < 0) {
                comps.push_back({ct, true, {}});
                slot = static_cast<int>(comps.size()) - 1;
            }
            // Stored as indices because both vectors may still grow before CheckPending runs.
            pending_.push_back({idx, slot, &entry});
        }
    }

    // Type checks, unknown fields and references, for every value this file wrote.
    void CheckPending() {
        // Goes in queue order, so when two entries set the same field of one component, the later
        // one wins.
        for (const auto& p : pending_) {
            TemplateComponent& comp = nodes()[static_cast<std::size_t>(p.node)].components[static_cast<std::size_t>(p.component)];
            FieldReader::Scope s(reader_, ObjectScope(p.node), comp.type->name());
            // The starting point for "./" and "../" references in this entry.
            owner_ = p.node;
            for (auto it = p.entry->begin(); it != p.entry->end(); ++it) {
                const std::string& key = it.key();
                if (key == "type") continue;
                FieldReader::Scope f(reader_, FieldReader::Field{key});
                // "enabled" belongs to the component record itself, so it is read directly and not
                // looked up among the type's fields.
                if (key == "enabled") {
                    FieldCodec<bool>::Read(comp.enabled, it.value(), reader_);
                    continue;
                }
                const FieldInfo* info = comp.type->fields().Find(key);
                if (!info) {
                    reader_.Error("unknown field");
                    continue;
                }
                TemplateField value{info, {}, {}};
                // While this is set, references met by the check are collected into this field's
                // list. It is cleared before the field is moved away, so nothing is recorded into
                // a dead list.
                recording_ = &value.refs;
                info->check(it.value(), reader_);
                recording_ = nullptr;
                // The text's values are this parser's own (Parse hands it the only copy) and
                // each is read here once: taken, not copied.
                value.value = std::make_shared<const Json>(std::move(const_cast<Json&>(it.value())));
                // If a nested Saw has speed 2 and this file says 4, the old entry is replaced
                // along with its references. Fields not mentioned keep their copied values.
                auto same = std::find_if(comp.fields.begin(), comp.fields.end(), [&](const TemplateField& t) { return t.info == info; });
                if (same != comp.fields.end()) *same = std::move(value);
                else comp.fields.push_back(std::move(value));
            }
        }
    }

    struct Pending {
        int node;
        int component;
        // Points into the JSON held by Parse, which outlives the parser's run.
        const Json* entry;
    };

    FieldReader reader_;
    std::unique_ptr<Template::Data> data_;
    std::map<std::string, int> ids_;  // ids declared in this file
    std::vector<Pending> pending_;
    // Null except while a component field is being checked.
    std::vector<int>* recording_ = nullptr;
    int owner_ = 0;
    // Keeps a too-deep tree to one message, both across siblings and between ParseNode and
    // CheckDepth.
    bool deepReported_ = false;
};

}  // namespace

Result<std::unique_ptr<Template>> Template::Parse(std::string_view text, const std::string& displayName) {
    auto json = ParseJson(text, displayName);
    if (!json) return Result<std::unique_ptr<Template>>::Fail(json.error);
    TemplateParser parser(displayName);
    // Run empties field values out of the JSON as it goes, so json.value is not to be read after
    // this.
    return parser.Run(std::move(json.value));
}

Result<std::unique_ptr<Template>> AssetLoader<Template>::Load(const AssetFile& f) {
    auto text = Resources::ReadText(f);
    if (!text) return Result<std::unique_ptr<Template>>::Fail(text.error);
    // The display name serves as the template's source and, cut down to its stem, as the root's
    // default name.
    return Template::Parse(text.value, f.displayName);
}

}  // namespace Engine
