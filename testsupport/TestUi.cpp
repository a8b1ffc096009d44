#include "testsupport/TestUi.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>

namespace norvale::testing {

namespace {

    std::unique_ptr<platform::ScriptedUi> current;
    std::set<int> known;

    std::unique_ptr<platform::ScriptedUi> MakeUi()
    {
        auto ui =
            std::make_unique<platform::ScriptedUi>([](const std::string& what) { ADD_FAILURE() << what; });
        ui->SetKnownTemplates(known);
        return ui;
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

void SetKnownTemplates(std::set<int> templates)
{
    known = std::move(templates);
    if (current)
        current->SetKnownTemplates(known);
}

void InstallTestUi()
{
    ::testing::UnitTest::GetInstance()->listeners().Append(new TestUiListener);
}

}  // namespace norvale::testing
