// Test entry point: no test may touch the real home folder or /etc, so every
// location of the platform layer is redirected to a fresh private folder,
// and no test may wait for a user: message boxes are scripted (TestUi.h).
#include <gtest/gtest.h>

#include <filesystem>

#include "testsupport/TestRoot.h"
#include "testsupport/TestUi.h"

int main(int argc, char** argv)
{
    const std::string root = norvale::testing::TestRoot();
    ::testing::InitGoogleTest(&argc, argv);
    norvale::testing::InstallTestUi();
    const int result = RUN_ALL_TESTS();
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
    return result;
}
