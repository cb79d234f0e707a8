/*
 * Keeps the table of component types and calls their methods by name with an argument checked at
 * run time. Types are added once and then found by name or by C++ type. A MethodCall read from
 * JSON names a target object, an optional component type, a method and an argument; invoking it
 * picks the matching component and goes through ComponentRegistry::Invoke, which converts the
 * argument. Failures travel back as a Status, and InvokeAll logs them.
 */
#include "platform/assets/ComponentRegistry.h"
#include "platform/core/Log.h"

#include <cstdio>
#include <map>

namespace Engine {
namespace {

struct Registry {
    // Owns the entries. Both maps and the callers hold raw pointers, which stay valid as the
    // vector grows because only the unique_ptrs move.
    std::vector<std::unique_ptr<ComponentType>> types;
    // std::less<> lets a string_view be looked up without building a std::string first.
    std::map<std::string, ComponentType*, std::less<>> byName;
    std::map<std::type_index, ComponentType*> byType;
};

// Built on first use: registrations run during static initialisation, in any order.
Registry& R() {
    static Registry r;
    return r;
}

const char* ArgName(MethodInfo::Arg a) {
    switch (a) {
        case MethodInfo::Arg::None: return "nothing";
        case MethodInfo::Arg::Bool: return "a bool";
        case MethodInfo::Arg::Int: return "an int";
        case MethodInfo::Arg::Float: return "a float";
        case MethodInfo::Arg::String: return "a string";
    }
    return "?";
}

// The argument as the method wants it, or an error.
Result<MethodArg> Convert(const MethodArg& a, MethodInfo::Arg want) {
    switch (want) {
        // A method without a parameter accepts whatever argument is bound and drops it.
        case MethodInfo::Arg::None: return MethodArg{};
        case MethodInfo::Arg::Bool:
            if (std::holds_alternative<bool>(a)) return a;
            break;
        case MethodInfo::Arg::Int:
            if (std::holds_alternative<int>(a)) return a;
            break;
        case MethodInfo::Arg::Float:
            if (std::holds_alternative<float>(a)) return a;
            // The only conversion made: an int 3 becomes 3.0f for a float method, while a float is
            // refused by an int method.
            if (std::holds_alternative<int>(a)) return MethodArg{static_cast<float>(std::get<int>(a))};
            break;
        case MethodInfo::Arg::String:
            if (std::holds_alternative<std::string>(a)) return a;
            break;
    }
    // Worded to follow the method's name in the caller's message, as in "SetCount takes an int".
    return Result<MethodArg>::Fail(std::string("takes ") + ArgName(want));
}

}  // namespace

const MethodInfo* ComponentType::FindMethod(std::string_view method) const {
    for (const auto& m : methods_)
        if (m.name == method) return &m;
    return nullptr;
}

// Names are unique within a type: adding one again replaces the earlier method in place, so there
// are no overloads.
void ComponentType::AddMethod(MethodInfo m) {
    for (auto& existing : methods_)
        if (existing.name == m.name) { existing = std::move(m); return; }
    methods_.push_back(std::move(m));
}

ComponentType* ComponentRegistry::Add(std::string_view name, std::type_index type) {
    Registry& r = R();
    // Registering the same C++ type again returns the first entry, and the new name is ignored.
    if (auto it = r.byType.find(type); it != r.byType.end()) return it->second;
    auto t = std::unique_ptr<ComponentType>(new ComponentType(std::string(name), type));
    ComponentType* raw = t.get();
    r.types.push_back(std::move(t));
    r.byType[type] = raw;
    // The first type to claim a name keeps it. The later one is still owned and listed by All.
    if (auto it = r.byName.find(name); it != r.byName.end()) {
        // Too early for the game's logger to be set up; this is a programmer's mistake anyway.
        std::fprintf(stderr, "ComponentRegistry: the name \"%.*s\" is already registered by another type; "
                     "the second type can only be found by its C++ type\n", static_cast<int>(name.size()), name.data());
    } else {
        r.byName.emplace(std::string(name), raw);
    }
    return raw;
}

// A single shared instance, so the returned reference stays good for the life of the program.
const FieldTableBase& ComponentRegistry::EmptyFields() {
    static const FieldTableBase empty;
    return empty;
}

const ComponentType* ComponentRegistry::Find(std::string_view name) {
    auto& m = R().byName;
    auto it = m.find(name);
    return it == m.end() ? nullptr : it->second;
}

const ComponentType* ComponentRegistry::Find(std::type_index type) {
    auto& m = R().byType;
    auto it = m.find(type);
    return it == m.end() ? nullptr : it->second;
}

// typeid looks at the object's actual class, so a subclass that was not registered itself is not
// found through its registered base.
const ComponentType* ComponentRegistry::TypeOf(const Component* c) { return c ? Find(typeid(*c)) : nullptr; }

std::string ComponentRegistry::TypeNameOf(const Component* c) {
    if (!c) return {};
    if (const ComponentType* t = TypeOf(c)) return t->name();
    // An unregistered type still needs a name for error messages, so the component is asked for
    // its own.
    return c->TypeName();
}

std::vector<const ComponentType*> ComponentRegistry::All() {
    std::vector<const ComponentType*> out;
    for (const auto& t : R().types) out.push_back(t.get());
    return out;
}

// Each check returns its own message, and the method runs only after all have passed. An empty
// Status means that the call was made, whatever the method did.
Status ComponentRegistry::Invoke(Component* c, std::string_view method, const MethodArg& arg) {
    if (!c) return Status::Fail("cannot call " + std::string(method) + " on a missing component");
    const ComponentType* t = TypeOf(c);
    const std::string where = TypeNameOf(c) + (c->gameObject() ? " on '" + c->gameObject()->Path() + "'" : std::string());
    if (!t) return Status::Fail(where + " is not a registered component type");
    const MethodInfo* m = t->FindMethod(method);
    if (!m) return Status::Fail(where + " has no method " + std::string(method));
    auto converted = Convert(arg, m->arg);
    if (!converted) return Status::Fail(where + ": " + std::string(method) + " " + converted.error);
    // The converted value is passed and not arg, so the method receives exactly the kind it
    // declared.
    m->call(c, converted.value);
    return {};
}

// ---- bound calls ---------------------------------------------------------------------------

const FieldTable<MethodCall>& MethodCall::Fields() {
    static const FieldTable<MethodCall> table{
        {"target", &MethodCall::target},
        {"component", &MethodCall::component},
        {"method", &MethodCall::method},
        {"argument", &MethodCall::argument},
    };
    return table;
}

// Calls the first component in the object's order that has the method and, if a component name is
// given, that type name. Later matches are not tried, even when the first refuses the argument.
Status MethodCall::Invoke() const {
    GameObject* g = target.get();
    if (!g) return Status::Fail("the target of " + method + " is missing or destroyed");
    for (const auto& c : g->components()) {
        // An object already on its way out gets no call; the failure message below is returned.
        if (g->isDestroyPending()) break;
        const ComponentType* t = ComponentRegistry::TypeOf(c.get());
        // An empty component name accepts any registered type that has the method.
        if (!t || (!component.empty() && t->name() != component) || !t->FindMethod(method)) continue;
        // Returning here also ends the walk over the components, which the called method may have
        // changed.
        return ComponentRegistry::Invoke(c.get(), method, argument);
    }
    std::string message = "'";
    message.append(g->Path()).append("' has no ").append(component.empty() ? "component" : component);
    message.append(" with the method ").append(method);
    return Status::Fail(std::move(message));
}

void InvokeAll(const MethodCallList& calls) {
    // A call may destroy or rebind things; each runs from its own copy.
    for (std::size_t i = 0; i < calls.size(); ++i) {
        // calls.size() is read again on each pass, so a call that shortens or extends the list
        // does not push the index out of range.
        const MethodCall call = calls[i];
        // A failed call is logged and the rest still run.
        if (auto s = call.Invoke(); !s) Log::Error(s.error);
    }
}

bool Binds(const MethodCallList& calls, std::string_view method) {
    for (const auto& c : calls)
        if (c.method == method) return true;
    return false;
}

// The fields are read first, because the bound-method check at the end needs component and method
// filled in.
void FieldCodec<MethodCall>::Read(MethodCall& out, const Json& j, FieldReader& r) {
    MethodCall::Fields().Read(&out, j, r);
    // Without an object there are no keys to look for, so the checks below are skipped.
    if (!j.is_object()) return;
    if (!j.contains("method")) return r.Error("a bound call needs a \"method\"");
    if (!j.contains("target")) return r.Error("a bound call needs a \"target\" (\".\" for its own object)");
    // The check needs a resolver; without one, a wrong method name shows up only when the call is
    // invoked.
    if (ObjectRefResolver* res = r.resolver()) res->CheckBoundMethod(out.component, out.method, r);
}

void FieldCodec<MethodArg>::Read(MethodArg& out, const Json& j, FieldReader& r) {
    if (j.is_null()) out = std::monostate{};
    else if (j.is_boolean()) out = j.get<bool>();
    else if (j.is_number_integer()) {
        // Read as 64 bits first so the range can be checked before narrowing: 3000000000 is
        // reported as an error and out keeps its old value.
        const auto v = j.get<std::int64_t>();
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return r.Error("integer out of range");
        out = static_cast<int>(v);
    } else if (j.is_number()) out = j.get<float>();
    else if (j.is_string()) out = j.get<std::string>();
    else detail::ExpectedError(r, "null, a bool, a number or a string", j);
}

// Each alternative maps to its own JSON kind and no argument becomes null, matching what Read
// accepts.
Json FieldCodec<MethodArg>::Write(const MethodArg& a) {
    return std::visit([](const auto& v) -> Json {
        if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::monostate>) return nullptr;
        else return v;
    }, a);
}

Json FieldCodec<MethodCall>::Write(const MethodCall& c) { return MethodCall::Fields().Write(&c); }

}  // namespace Engine
