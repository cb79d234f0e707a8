#pragma once
// A call bound by name in a template (a button's clicks, an animation event): the target
// object, the method and its argument. Declaring a field of calls needs only this; the
// registry that resolves the names is ComponentRegistry.h.
#include "platform/assets/Fields.h"
#include "platform/assets/Result.h"
#include "platform/core/Object.h"

#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Engine {

// The argument a bound call carries (none, or one of the cheap kinds).
using MethodArg = std::variant<std::monostate, bool, int, float, std::string>;

// A call bound by name, as a template writes it: {"target": "Menu", "method": "OnPlayButtonClick"}.
// "component" picks one registered type on the target when several have the method.
struct MethodCall {
    Ref<GameObject> target;
    std::string component;
    std::string method;
    MethodArg argument;

    Status Invoke() const;
    static const FieldTable<MethodCall>& Fields();
};
using MethodCallList = std::vector<MethodCall>;

// Runs every call in order; a failing call is logged and the rest still run.
void InvokeAll(const MethodCallList& calls);
bool Binds(const MethodCallList& calls, std::string_view method);

template <>
struct FieldCodec<MethodCall> {
    static void Read(MethodCall& out, const Json& j, FieldReader& r);
    static Json Write(const MethodCall& c);
    static void Copy(MethodCall& dst, const MethodCall& src, const CloneMap& m) { MethodCall::Fields().Copy(&dst, &src, m); }
};

template <>
struct FieldCodec<MethodArg> : PlainCopy {
    static void Read(MethodArg& out, const Json& j, FieldReader& r);
    static Json Write(const MethodArg& a);
};

}  // namespace Engine
