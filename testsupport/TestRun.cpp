#include "testsupport/TestRun.h"

#include <gtest/gtest.h>

#include "testsupport/TestRoot.h"
#include "testsupport/TestUi.h"

namespace norvale::testing {

namespace {

    class FreshRootPerTest : public ::testing::EmptyTestEventListener {
        void OnTestStart(const ::testing::TestInfo&) override { BeginTestRoot(); }
    };

}  // namespace

int RunTests(int argc, char** argv)
{
    ProcessRoot();
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshRootPerTest);
    InstallTestUi();
    const int result = RUN_ALL_TESTS();
    RemoveTestRoots();
    return result;
}

}  // namespace norvale::testing
