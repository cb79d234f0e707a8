#pragma once
// Reads a builder's "args" object, collecting every problem as "args.<name>: ..." so a
// wrong template is reported whole before anything is built.
#include "platform/assets/Fields.h"
#include "platform/assets/Result.h"
#include "platform/core/Types.h"

#include <initializer_list>
#include <string>

namespace Quillo::Scripts::Game::Builders {

class BuilderArgs {
public:
    // prefix names the object in messages: "args", or "args.armor" for a nested one.
    BuilderArgs(const Engine::Json& args, std::string builder, std::initializer_list<const char*> known,
                std::string prefix = "args");

    float Number(const char* name, float fallback, float min, float max);
    int Integer(const char* name, int fallback, int min, int max);
    bool Flag(const char* name, bool fallback);
    std::string Text(const char* name, const std::string& fallback);
    Engine::Vector3 Vec3(const char* name, const Engine::Vector3& fallback, float min, float max);
    Engine::Color Colour(const char* name, const Engine::Color& fallback);
    const Engine::Json* Raw(const char* name) const;
    void Error(const std::string& name, const std::string& what);
    // Takes over a nested object's problems.
    void Merge(const BuilderArgs& nested);

    Engine::Status status() const;

private:
    const Engine::Json* Find(const char* name) const;
    const Engine::Json& args_;
    std::string builder_;
    std::string prefix_;
    std::string errors_;
};

}  // namespace Quillo::Scripts::Game::Builders
