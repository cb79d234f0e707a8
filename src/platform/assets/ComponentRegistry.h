#pragma once
// Component types by name: a factory, the editor fields (the same field tables as data
// assets) and the methods a template may bind by name (button clicks, animation events).
//
// In the component's .cpp:
//     QUILLO_COMPONENT(MainScreen)
//         .Method("OnPlayButtonClick", &MainScreen::OnPlayButtonClick)
//         .Method("SetLevel", &MainScreen::SetLevel);      // void(int)
// Fields come from the type's static Fields() table, if it has one.
//
// Registration runs during static initialisation, so the object file must be linked in:
// a library of components is linked whole (CMake: $<LINK_LIBRARY:WHOLE_ARCHIVE,lib>) or
// something else in the .cpp must be referenced.
#include "platform/assets/FieldReaders.h"
#include "platform/assets/MethodCall.h"
#include "platform/assets/Result.h"
#include "platform/core/Component.h"

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <variant>
#include <vector>

namespace Engine {

struct MethodInfo {
    enum class Arg { None, Bool, Int, Float, String };
    std::string name;
    Arg arg = Arg::None;
    // Gets an argument already converted to the method's kind.
    std::function<void(Component*, const MethodArg&)> call;
};

class ComponentType {
public:
    const std::string& name() const { return name_; }
    std::type_index type() const { return type_; }
    std::unique_ptr<Component> Create() const { return create_(); }
    const FieldTableBase& fields() const { return *fields_; }
    // The pointer the field table works on (the component seen as its own type).
    void* FieldsObject(Component* c) const { return toFields_(c); }
    const void* FieldsObject(const Component* c) const { return toFields_(const_cast<Component*>(c)); }
    const MethodInfo* FindMethod(std::string_view method) const;
    const std::vector<MethodInfo>& methods() const { return methods_; }
    void AddMethod(MethodInfo m);

private:
    friend class ComponentRegistry;
    template <class> friend class ComponentRegistrar;
    ComponentType(std::string name, std::type_index type) : name_(std::move(name)), type_(type) {}
    std::string name_;
    std::type_index type_;
    std::unique_ptr<Component> (*create_)() = nullptr;
    void* (*toFields_)(Component*) = nullptr;
    const FieldTableBase* fields_ = nullptr;
    std::vector<MethodInfo> methods_;
};

template <class T>
class ComponentRegistrar {
public:
    explicit ComponentRegistrar(ComponentType* t) : type_(t) {}
    ComponentType& type() const { return *type_; }

    // Fields for a type that keeps them outside a static Fields() (engine components whose
    // state sits behind accessors). The table must outlive the registry (a static).
    ComponentRegistrar& WithFields(const FieldTable<T>& table) {
        type_->fields_ = &table;
        return *this;
    }

    template <class C> ComponentRegistrar& Method(const char* name, void (C::*fn)()) {
        return Add<C>(name, MethodInfo::Arg::None, [fn](T* t, const MethodArg&) { (t->*fn)(); });
    }
    template <class C> ComponentRegistrar& Method(const char* name, void (C::*fn)(bool)) {
        return Add<C>(name, MethodInfo::Arg::Bool, [fn](T* t, const MethodArg& a) { (t->*fn)(std::get<bool>(a)); });
    }
    template <class C> ComponentRegistrar& Method(const char* name, void (C::*fn)(int)) {
        return Add<C>(name, MethodInfo::Arg::Int, [fn](T* t, const MethodArg& a) { (t->*fn)(std::get<int>(a)); });
    }
    template <class C> ComponentRegistrar& Method(const char* name, void (C::*fn)(float)) {
        return Add<C>(name, MethodInfo::Arg::Float, [fn](T* t, const MethodArg& a) { (t->*fn)(std::get<float>(a)); });
    }
    template <class C> ComponentRegistrar& Method(const char* name, void (C::*fn)(const std::string&)) {
        return Add<C>(name, MethodInfo::Arg::String, [fn](T* t, const MethodArg& a) { (t->*fn)(std::get<std::string>(a)); });
    }
    template <class C> ComponentRegistrar& Method(const char* name, void (C::*fn)(std::string)) {
        return Add<C>(name, MethodInfo::Arg::String, [fn](T* t, const MethodArg& a) { (t->*fn)(std::get<std::string>(a)); });
    }

private:
    template <class C, class F> ComponentRegistrar& Add(const char* name, MethodInfo::Arg arg, F f) {
        static_assert(std::is_base_of_v<C, T>, "the method must belong to the component or one of its bases");
        type_->AddMethod({name, arg, [f](Component* c, const MethodArg& a) { f(static_cast<T*>(c), a); }});
        return *this;
    }
    ComponentType* type_;
};

class ComponentRegistry {
public:
    // Registering the same type again returns the first registration.
    template <class T>
    static ComponentRegistrar<T> Register(std::string_view name) {
        static_assert(std::is_base_of_v<Component, T> && std::is_default_constructible_v<T>,
                      "a registered component needs a public default constructor");
        ComponentType* t = Add(name, typeid(T));
        if (!t->create_) {
            t->create_ = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
            t->toFields_ = [](Component* c) -> void* { return static_cast<T*>(c); };
            if constexpr (HasFields<T>) t->fields_ = &T::Fields();
            else t->fields_ = &EmptyFields();
        }
        return ComponentRegistrar<T>(t);
    }

    static const ComponentType* Find(std::string_view name);
    static const ComponentType* Find(std::type_index type);
    // The registration of a live component's dynamic type, or null.
    static const ComponentType* TypeOf(const Component* c);
    // The registered name, or the component's own TypeName() when it is not registered.
    static std::string TypeNameOf(const Component* c);
    // Calls a method registered on the component's type. The argument converts int ->
    // float; a method that takes nothing ignores an argument.
    static Status Invoke(Component* c, std::string_view method, const MethodArg& arg = {});
    static std::vector<const ComponentType*> All();

private:
    // Returns the slot for the type (created, or the existing one); a name taken by
    // another type keeps its first owner and is reported.
    static ComponentType* Add(std::string_view name, std::type_index type);
    static const FieldTableBase& EmptyFields();
};

}  // namespace Engine

#define QUILLO_ASSETS_CAT2(a, b) a##b
#define QUILLO_ASSETS_CAT(a, b) QUILLO_ASSETS_CAT2(a, b)
// Registers T under its unqualified name; chain .Method(...) calls after it.
#define QUILLO_COMPONENT(T)                                                                      \
    [[maybe_unused]] static auto QUILLO_ASSETS_CAT(quilloComponentRegistrar_, __LINE__) = \
        ::Engine::ComponentRegistry::Register<T>(::Engine::detail::UnqualifiedName(#T))
// Registers T under an explicit name.
#define QUILLO_COMPONENT_AS(T, name)                                                             \
    [[maybe_unused]] static auto QUILLO_ASSETS_CAT(quilloComponentRegistrar_, __LINE__) = \
        ::Engine::ComponentRegistry::Register<T>(name)

namespace Engine::detail {
constexpr std::string_view UnqualifiedName(std::string_view n) {
    const auto p = n.rfind("::");
    return p == std::string_view::npos ? n : n.substr(p + 2);
}
}  // namespace Engine::detail
