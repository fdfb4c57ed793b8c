// The main of the GoogleTest programs: the shared test environment around
// every test.
#include <gtest/gtest.h>

#include "TestEnvironment.h"

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    TestEnvironment environment([](const std::string& message) { ADD_FAILURE() << message; });
    // A refusal is a failure of the running test (or of the program, outside one).
    return RUN_ALL_TESTS();
}
