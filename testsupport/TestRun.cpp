#include "testsupport/TestRun.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "testsupport/TestRoot.h"
#include "testsupport/TestUi.h"

namespace norvale::testing {

int RunTests(int argc, char** argv)
{
    const std::string root = TestRoot();
    ::testing::InitGoogleTest(&argc, argv);
    InstallTestUi();
    const int result = RUN_ALL_TESTS();
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
    return result;
}

}  // namespace norvale::testing
