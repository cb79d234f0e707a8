#pragma once
#include <functional>

namespace Engine {

// Programmer errors. The handler aborts by default; tests replace it to observe misuse.
using AssertHandler = std::function<void(const char* expr, const char* file, int line, const char* msg)>;
AssertHandler SetAssertHandler(AssertHandler handler);
void AssertFailed(const char* expr, const char* file, int line, const char* msg);

}  // namespace Engine

#define QASSERT(cond, msg) \
    do { if (!(cond)) ::Engine::AssertFailed(#cond, __FILE__, __LINE__, (msg)); } while (0)
