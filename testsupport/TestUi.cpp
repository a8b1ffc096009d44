#include "testsupport/TestUi.h"

#include <gtest/gtest.h>

#include <memory>

namespace norvale::testing {

namespace {

    std::unique_ptr<platform::ScriptedUi> current;

    std::unique_ptr<platform::ScriptedUi> MakeUi()
    {
        return std::make_unique<platform::ScriptedUi>([](const std::string& what) { ADD_FAILURE() << what; });
    }

    class TestUiListener : public ::testing::EmptyTestEventListener {
    public:
        void OnTestStart(const ::testing::TestInfo&) override
        {
            current = MakeUi();
            platform::SetUi(current.get());
        }
        void OnTestEnd(const ::testing::TestInfo&) override
        {
            if (current)
                current->Verify();
        }
    };

}  // namespace

platform::ScriptedUi& TestUi()
{
    if (!current) {
        current = MakeUi();
        platform::SetUi(current.get());
    }
    return *current;
}

void InstallTestUi()
{
    ::testing::UnitTest::GetInstance()->listeners().Append(new TestUiListener);
}

}  // namespace norvale::testing
