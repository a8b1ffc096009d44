// The clerk's path from the presentation list to the printed slips: the
// model's slip duplicated and renamed, set up for A3 and every employee,
// then printed through the print choice to a PDF read back with the PDF tools;
// the set-up kept through saving and reopening, and through exporting,
// deleting and importing the presentation.
#include <gtest/gtest.h>

#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QWidget>

#include "duzazore/document/CChoixImpressionState.h"
#include "duzazore/document/CChoixPresentationState.h"
#include "duzazore/document/CPrintView.h"
#include "duzazore/document/ui/CPrintRunner.h"
#include "duzazore/document/ui/tests/ModelSlipDocument.h"
#include "duzazore/exchange/PresentationFile.h"
#include "duzazore/layout/CImpressionPresentationState.h"
#include "testsupport/TestRoot.h"
#include "testsupport/TestUi.h"

namespace {

using norvale::testing::TestUi;

// The slot of the document's presentation of that name, -1 none.
int SlotNamed(const CDuzazoreDoc& doc, const std::string& name)
{
    for (int slot = 0; slot < CDuzazoreDoc::kPresentationSlots; ++slot) {
        const CGraList* list = doc.GetPresentation(slot);
        if (list != nullptr && list->GetName().GetText(0, 0) == name)
            return slot;
    }
    return -1;
}

// What the clerk set up: the identity, the page and the flags.
struct PageSetUp {
    std::string ident;
    int32_t width, height, flags;
    bool operator==(const PageSetUp&) const = default;
};

PageSetUp SetUpOf(const CGraList& list)
{
    return {list.GetIdent(), list.GetPageWidth(), list.GetPageHeight(), list.GetFlags()};
}

QString Output(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    EXPECT_TRUE(process.waitForFinished(10000)) << program.toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

TEST_F(ModelSlipTest, ClerkSetsUpAMonthlySlipAndPrintsItForEveryEmployee)
{
    // A second employee paid 4,000.00 in January.
    CValueSet* second = docbuild::AddEmployee(*doc, 2, "Bolli", "Marc");
    const CRubrique* salary = doc->GetRubriqueTable()->FindById("SALMENSD");
    second->SetValue(Fract64(4000), rub::MakeFieldId(salary->GetNumero(), rub::kValeur), -1, 0);
    ASSERT_EQ(second->Calculate(0, rub::kDonnee | rub::kIndemnite | rub::kDeduction | rub::kBase,
                                CValueSet::CalcMode::IgnoreLock, CValueSet::FinalPass::Fix),
              1);
    doc->SetCurrentEmployeePeriod(0, 0);

    doc->SetCurrentPresentation(PaySlipSlot());
    CChoixPresentationState list(*doc);
    ASSERT_TRUE(list.ShowModels());
    ASSERT_TRUE(list.Duplicate(list.Shown()));
    CChoixPresentationState::Edits edits = list.Shown();
    edits.name = "Fiche mensuelle";
    TestUi().ExpectDialog(CImpressionPresentationState::kTemplate, platform::kOk,
                          [](platform::DialogState& s) {
                              auto& setup = dynamic_cast<CImpressionPresentationState&>(s);
                              setup.ChooseFamily(0);
                              setup.ChoosePaper(0);  // A3 vertical
                              setup.SetFlags(setup.Flags() | CGraList::kAllEmployees);
                              std::array<std::string, CImpressionPresentationState::kNumbers> texts;
                              for (size_t i = 0; i < texts.size(); ++i)
                                  texts[i] = std::to_string(setup.Numbers()[i]);
                              setup.Accept(texts);
                          });
    list.PrintSetup(edits);
    list.Accept(list.Shown());
    ASSERT_EQ(doc->ChoosePresentation(list.TakeAnswer()), 1);
    const int slot = doc->GetCurrentPresentationSlot();
    EXPECT_EQ(doc->GetPrintPresentationSlot(), slot);

    QWidget window;
    CPrintView view(*doc);
    auto* runner = new CPrintRunner(view, &window);
    QTemporaryDir folder;
    const QString pdf = folder.filePath("slips.pdf");
    runner->askPrinter = [&pdf](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    };
    TestUi().ExpectDialog(CChoixImpressionState::kTemplate, platform::kOk, [slot](platform::DialogState& s) {
        auto& choice = dynamic_cast<CChoixImpressionState&>(s);
        EXPECT_FALSE(choice.ShowModels());
        EXPECT_EQ(choice.Choice().slot, slot);
        EXPECT_EQ(choice.ForWhom()[size_t(choice.ForWhomIndex())].text, "tous les employ\xE9s.");
        EXPECT_EQ(choice.FirstPeriod(), 0);
        EXPECT_TRUE(choice.Accept());
    });
    runner->Print(false);
    view.PrintDone();

    const QString info = Output("pdfinfo", {pdf});
    EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+2\\n"))) << info.toStdString();
    // A3: 297 x 420 mm, 842 x 1191 points.
    EXPECT_TRUE(info.contains("842 x 1191 pts (A3)")) << info.toStdString();
    const QString text = Output("pdftotext", {"-layout", pdf, "-"});
    // Nets: 6,000.00 - 5.3 % - 1.1 % = 5,616.00; 4,000.00 - 212.00 - 44.00 = 3,744.00.
    for (const char* expected : {"MULLER Anne", "BOLLI Marc", "5'616.00", "3'744.00"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();

    // Saved and reopened, the set-up stays.
    const PageSetUp before = SetUpOf(*doc->GetPresentation(slot));
    EXPECT_TRUE(before.flags & CGraList::kAllEmployees);
    const std::string path = norvale::testing::TestRoot() + "/clerk.sal6";
    ASSERT_TRUE(doc->SaveFile(path));
    CDuzazoreDoc reopened;
    ASSERT_TRUE(reopened.LoadFile(path));
    const int kept = SlotNamed(reopened, "Fiche mensuelle");
    ASSERT_GE(kept, 0);
    EXPECT_EQ(SetUpOf(*reopened.GetPresentation(kept)), before);

    // Exported, deleted, imported: back with its identifier and set-up.
    const std::string file = norvale::testing::TestRoot() + "/Fiche mensuelle.prs6";
    CChoixPresentationState again(reopened);
    again.exporter = [](CGraList& list) { ExportPresentation(list); };
    again.importer = ImportPresentation;
    again.Select(kept, again.Shown());
    TestUi().ExpectFileChoice(file);
    again.Export(again.Shown());
    again.Delete();
    TestUi().ExpectFileChoice(file);
    ASSERT_TRUE(again.Import(again.Shown()));
    again.Accept(again.Shown());
    ASSERT_EQ(reopened.ChoosePresentation(again.TakeAnswer()), 1);
    const int back = SlotNamed(reopened, "Fiche mensuelle");
    ASSERT_GE(back, 0);
    EXPECT_EQ(SetUpOf(*reopened.GetPresentation(back)), before);
}

}  // namespace
