#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Engine log lines stay on standard error, where a failing test's output shows them.
    return RUN_ALL_TESTS();
}
