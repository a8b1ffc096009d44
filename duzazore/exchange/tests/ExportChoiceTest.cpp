#include "duzazore/exchange/CExportChoiceState.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "duzazore/calc/CalcCompiler.h"
#include "duzazore/document/CExportModel.h"
#include "duzazore/document/CNouveauNomState.h"
#include "duzazore/document/CRenommerState.h"
#include "duzazore/document/tests/NewDocumentTest.h"
#include "duzazore/exchange/CExportModeState.h"
#include "duzazore/exchange/CExportModelState.h"
#include "duzazore/exchange/ExportWithModel.h"
#include "platform/Registry.h"
#include "testsupport/TestFiles.h"
#include "testsupport/TestRoot.h"
#include "testsupport/TestUi.h"

namespace {

using docbuild::AddItem;
using docbuild::Value;
using norvale::testing::ReadFileBytes;
using norvale::testing::TestRoot;
using norvale::testing::TestUi;

class ExportChoiceTest : public NewDocumentTest {
protected:
    void SetUp() override
    {
        NewDocumentTest::SetUp();
        doc->SetAccess(1, 1, true);
        folder = TestRoot() + "/exports";
        std::filesystem::create_directories(folder);
        doc->SetPathName(TestRoot() + "/paie.sal6");
        AddItem(*doc, 20, rub::kIndemnite, rub::kModeNumerique, "Salaire");
        CValueSet* e = docbuild::AddEmployee(*doc, 1, "Muller", "Anne");
        e->MarkSalary(0);
        e->SetValue(Fract64(500000, 2), Value(20), 0, 0);
        doc->LinkEmployeesToGroups();
        doc->SetCurrentEmployeePeriod(0, 0);
    }

    // A model writing each employee's salary on a line.
    CExportModel& AddModel(const std::string& name)
    {
        auto model = std::make_unique<CExportModel>(name);
        model->InsertElement(0, "BLOCK001", CExportElement::kBlockEachEmployee);
        model->InsertElement(1, doc->GetTable().GetFieldRef(Value(20)), CExportElement::kField)
            ->SetEndSeparator("\\t");
        model->InsertElement(2, "BLOCK001", CExportElement::kBlockEnd)->SetEndSeparator("\\n");
        model->UpdateBlockFlags();
        return *doc->GetExportModels().AddModel(std::move(model), false);
    }
    std::string Compile(const std::string& source)
    {
        std::string tokens;
        int error = -1;
        EXPECT_EQ(1, CompileCalc(nullptr, &doc->GetTable(), source, tokens, error)) << source;
        return tokens;
    }
    std::vector<std::string> ModelNames() const
    {
        std::vector<std::string> names;
        for (int i = 0; i < doc->GetExportModels().GetCount(); ++i)
            names.push_back(doc->GetExportModels().GetModel(i)->GetName().GetText());
        return names;
    }

    std::string folder;
};

TEST_F(ExportChoiceTest, ClosingAfterDeletingRemovesTheModel)
{
    AddModel("Salaires");
    AddModel("Banque");
    TestUi()
        .ExpectDialog(CExportChoiceState::kTemplate, platform::kCancel,
                      [](platform::DialogState& s) {
                          auto& c = static_cast<CExportChoiceState&>(s);
                          ASSERT_EQ(c.ModelCount(), 2);
                          EXPECT_EQ(c.ListText(0), "Banque");  // sorted
                          c.Select(0);
                          EXPECT_TRUE(c.ExportEnabled());
                          c.OnDelete();
                          EXPECT_EQ(c.ModelCount(), 1);
                      })
        .ExpectMessage(CExportChoiceState::kMsgDelete, platform::kYes);
    OnExporter(*doc);
    EXPECT_EQ(ModelNames(), std::vector<std::string>{"Salaires"});
    EXPECT_NE(doc->IsModified(), 0);
}

// "?" and a path: the folder goes on top of the history and the name stays
// editable; coming from the calculation, it is written without a prompt.
TEST_F(ExportChoiceTest, QuestionMarkPathGivesAnEditableName)
{
    AddModel("Salaires").SetFileNameCalc(Compile("\"?" + folder + "/salaires.txt\""));
    CExportChoiceState c(*doc);
    c.Init();
    c.Select(0);
    EXPECT_EQ(c.FileName(), "salaires.txt");
    EXPECT_TRUE(c.FileNameEditable());
    ASSERT_FALSE(c.Folders().empty());
    EXPECT_EQ(c.Folders()[0], folder + "/");
    c.TypeFileName("mars.txt");
    CExportModel* chosen = c.OnClose();
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen->GetFileName(), "*" + folder + "/mars.txt");
}

// A name from the calculation without "?" cannot be edited and is written
// without a prompt.
TEST_F(ExportChoiceTest, CalculatedNameIsWrittenWithoutPrompt)
{
    AddModel("Salaires").SetFileNameCalc(Compile("\"" + folder + "/salaires.txt\""));
    TestUi()
        .ExpectDialog(CExportChoiceState::kTemplate, platform::kOk,
                      [](platform::DialogState& s) {
                          auto& c = static_cast<CExportChoiceState&>(s);
                          c.Select(0);
                          EXPECT_FALSE(c.FileNameEditable());
                          EXPECT_EQ(c.FileName(), "salaires.txt");
                      })
        .ExpectMessage(kMsgLinesExported);
    OnExporter(*doc);
    EXPECT_EQ(doc->GetExportModels().GetModel(0)->GetFileName(), "*" + folder + "/salaires.txt");
    EXPECT_EQ(ReadFileBytes(folder + "/salaires.txt"), "5000.00\r\n");
}

TEST_F(ExportChoiceTest, ModesSeparatorChangesTheTabEnds)
{
    AddModel("Salaires");
    CExportChoiceState c(*doc);
    c.Init();
    c.Select(0);
    EXPECT_TRUE(c.ModesEnabled());
    TestUi().ExpectDialog(CExportModeState::kTemplate, platform::kOk, [](platform::DialogState& s) {
        auto& modes = static_cast<CExportModeState&>(s);
        EXPECT_EQ(modes.m_separator, 0);
        EXPECT_FALSE(modes.NamesChecked());
        modes.m_separator = 2;
    });
    c.OnModes();
    const CExportModel& model = *c.SelectedModel();
    EXPECT_EQ(model.GetOptions(), CExportModel::kOptionSeparatorChanged);
    EXPECT_EQ(model.GetSeparator(), ',');
    EXPECT_EQ(model.GetElement(1)->GetEndSeparator(), ",");
    EXPECT_EQ(model.GetElement(2)->GetEndSeparator(), "\\n");
}

TEST_F(ExportChoiceTest, HiddenModelsOnlyGiveAnEmptyList)
{
    AddModel(".interne");
    CExportChoiceState c(*doc);
    c.Init();
    EXPECT_EQ(c.ModelCount(), 0);
    EXPECT_FALSE(c.ExportEnabled());
    EXPECT_EQ(c.OnClose(), nullptr);
    EXPECT_EQ(ModelNames(), std::vector<std::string>{".interne"});
}

// The folders that can be written are kept, the document's on top.
TEST_F(ExportChoiceTest, FolderHistoryIsWrittenBack)
{
    const std::string other = TestRoot() + "/autre";
    std::filesystem::create_directories(other);
    platform::Registry::CreateKey(platform::RegRoot::CurrentUser, CExportChoiceState::kHistoryKey);
    platform::Registry::SetString(platform::RegRoot::CurrentUser, CExportChoiceState::kHistoryKey,
                                  CExportChoiceState::kHistoryValue,
                                  other + ";" + TestRoot() + "/disparu;A:\\;\\\\serveur\\partage;");
    AddModel("Salaires");
    CExportChoiceState c(*doc);
    c.Init();
    ASSERT_GE(c.Folders().size(), 2u);
    EXPECT_EQ(c.Folders()[0], TestRoot() + "/");
    c.SelectFolder(int(c.Folders().size()) - 1);
    EXPECT_EQ(c.Folders()[0], other + "/");
    c.OnClose();
    const auto history = platform::Registry::GetString(
        platform::RegRoot::CurrentUser, CExportChoiceState::kHistoryKey, CExportChoiceState::kHistoryValue);
    ASSERT_TRUE(history.has_value());
    EXPECT_EQ(history->substr(0, other.size() + 2), other + "/;");
    EXPECT_EQ(history->find("disparu"), std::string::npos);
    EXPECT_EQ(history->find("A:"), std::string::npos);
    EXPECT_EQ(history->find("serveur"), std::string::npos);
}

TEST_F(ExportChoiceTest, CreateDuplicateAndRenameOpenTheirDialogs)
{
    AddModel("Salaires");
    CExportChoiceState c(*doc);
    c.Init();
    TestUi()
        .ExpectDialog(CNouveauNomState::kTemplate, platform::kOk,
                      [](platform::DialogState& s) {
                          auto& name = static_cast<CNouveauNomState&>(s);
                          name.m_name = "banque";
                          EXPECT_TRUE(name.Accept());
                      })
        .ExpectDialog(CExportModelState::kTemplate, platform::kCancel);
    c.OnCreate();
    ASSERT_EQ(c.ModelCount(), 2);
    EXPECT_EQ(c.ListText(c.Selected()), "BANQUE");

    c.Select(1);  // Salaires
    TestUi().ExpectDialog(CExportModelState::kTemplate, platform::kCancel);
    c.OnDuplicate();
    EXPECT_EQ(c.ListText(c.Selected()), "Salaires (copie)");
    EXPECT_FALSE(c.DuplicateEnabled());
    TestUi().ExpectDialog(CRenommerState::kTemplate, platform::kOk, [](platform::DialogState& s) {
        auto& rename = static_cast<CRenommerState&>(s);
        EXPECT_EQ(rename.OldName(), "Salaires (copie)");
        rename.m_newName = "Salaires mensuels";
    });
    c.OnRename();
    EXPECT_EQ(c.ListText(c.Selected()), "Salaires mensuels");
    EXPECT_TRUE(c.DuplicateEnabled());
    c.OnClose();
    EXPECT_EQ(ModelNames(), (std::vector<std::string>{"BANQUE", "Salaires", "Salaires mensuels"}));
    EXPECT_NE(doc->GetExportModels().GetModel(1)->GetIdentifier(),
              doc->GetExportModels().GetModel(2)->GetIdentifier());
}

// A document that cannot be written lists and exports, and keeps its models.
TEST_F(ExportChoiceTest, ReadOnlyDocumentExportsWithoutChanges)
{
    AddModel("Salaires").SetOptions(CExportModel::kOptionClipboard);
    doc->SetReadOnly(true);
    doc->SetModifiedFlag(0);
    std::vector<std::string> clipboard;
    SetExportClipboardSink([&clipboard](const std::string& text) { clipboard.push_back(text); });
    TestUi()
        .ExpectDialog(CExportChoiceState::kTemplate, platform::kOk,
                      [](platform::DialogState& s) {
                          auto& c = static_cast<CExportChoiceState&>(s);
                          EXPECT_FALSE(c.ManagementShown());
                          c.Select(0);
                          EXPECT_FALSE(c.DefineEnabled());
                          c.SetClipboard(true);
                      })
        .ExpectMessage(kMsgLinesExported);
    OnExporter(*doc);
    SetExportClipboardSink({});
    EXPECT_EQ(clipboard, std::vector<std::string>{"5000.00\r\n"});
    EXPECT_EQ(doc->IsModified(), 0);
}

}  // namespace
