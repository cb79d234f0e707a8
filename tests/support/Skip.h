#pragma once
// A test that needs something a developer's machine may lack (a GL context, an audio
// driver) skips there, but fails in CI, which is set up to have it: a silent skip there
// would hide a broken build of the rendered path.
#include <gtest/gtest.h>

#include <cstdlib>

#define QUILLO_SKIP_UNLESS_CI(reason)                                              \
    do {                                                                           \
        if (std::getenv("CI")) FAIL() << reason << " (CI must be able to run this)"; \
        else GTEST_SKIP() << reason;                                               \
    } while (0)
