// Test entry point: registers every component type once, then runs the tests.

#include "app/Registration.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    gh::registerAllTypes();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
