#include <gtest/gtest.h>

#include "tests/support/ExpectedMessages.h"

// The main of every test binary: gtest's own, with the watch that fails a test on a message box
// or an engine error it did not declare.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    qtest::installMessageWatch();
    const int status = RUN_ALL_TESTS();
    qtest::removeMessageWatch();
    return status;
}
