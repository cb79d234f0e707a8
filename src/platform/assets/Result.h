#pragma once
#include <string>
#include <utility>

namespace Engine {

// What a loader hands back instead of throwing: a value, or an error text that names the
// file and the field. A failed result still carries a usable (empty or partial) value.
template <class T>
class Result {
public:
    Result() = default;
    Result(T v) : value(std::move(v)) {}

    static Result Fail(std::string message, T partial = T{}) {
        Result r(std::move(partial));
        r.error = message.empty() ? "unknown error" : std::move(message);
        return r;
    }

    bool ok() const { return error.empty(); }
    explicit operator bool() const { return ok(); }

    T value{};
    std::string error;
};

template <>
class Result<void> {
public:
    Result() = default;
    static Result Fail(std::string message) {
        Result r;
        r.error = message.empty() ? "unknown error" : std::move(message);
        return r;
    }
    bool ok() const { return error.empty(); }
    explicit operator bool() const { return ok(); }

    std::string error;
};

using Status = Result<void>;

}  // namespace Engine
