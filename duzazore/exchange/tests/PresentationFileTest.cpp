/*
 * Takes presentations out to files and back, and checks the file names, the layout and what stays
 * untouched on failure. Two presentations are compared by their text dumps, which Dump collects in
 * memory. File dialogs and messages are answered by expectations that must be queued before the
 * call that raises them.
 */
#include "duzazore/exchange/PresentationFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>

#include "duzazore/document/CExportModel.h"
#include "duzazore/document/ExportModelFile.h"
#include "duzazore/document/tests/NewDocumentTest.h"
#include "duzazore/exchange/AvsExport.h"
#include "duzazore/exchange/TextFileLines.h"
#include "duzazore/layout/CGraList.h"
#include "testsupport/TestFiles.h"
#include "testsupport/TestRoot.h"
#include "testsupport/TestUi.h"

namespace {

using norvale::testing::ReadFileBytes;
using norvale::testing::TestRoot;
using norvale::testing::TestUi;

class PresentationFileTest : public NewDocumentTest {
protected:
    CGraList& Presentation(int slot, const std::string& name, bool model = false)
    {
        auto list = std::make_unique<CGraList>();
        list->SetNameText(name, 0);
        list->SetModel(model);
        list->SetKindAndPeriod(CGraList::kEachEmployee, CGraList::kMonth);
        list->SetCommentText("Commentaire de " + name, 0);
        // The document takes over the list, so the reference is fetched again from its slot. It
        // holds until that slot gets another presentation.
        doc->SetPresentation(slot, std::move(list));
        return *doc->GetPresentation(slot);
    }
    static std::string Dump(const CGraList& list)
    {
        std::ostringstream out;
        list.WriteTextDump(out);
        return out.str();
    }
};

// Another presentation takes the file's layout and keeps its identifier;
// the caller learns the file's.
TEST_F(PresentationFileTest, ImportedExportKeepsTheTargetsIdentifier)
{
    CGraList& source = Presentation(0, "Fiche: salaire/mois");
    const std::string path = TestRoot() + "/Fiche Salaire.PRS6";
    TestUi().ExpectFileChoice(path);
    ExportPresentation(source);
    // The proposed name loses the colon and the slash, which cannot stand in file names on
    // Windows, and gets the extension.
    EXPECT_EQ(TestUi().FileChoices().at(0).initialFile, "Fiche salairemois.prs6");
    ASSERT_TRUE(std::filesystem::exists(path));  // the chosen name as it stands

    CGraList& target = Presentation(1, "Autre");
    // Copied before the import, so that the later comparison shows whether the target's identifier
    // was replaced.
    const std::string targetIdent = target.GetIdent();
    std::string ident;
    TestUi().ExpectFileChoice(path);
    EXPECT_EQ(ImportPresentation(*doc, target, ident), 1);
    EXPECT_EQ(ident, source.GetIdent());
    EXPECT_EQ(target.GetIdent(), targetIdent);
    EXPECT_EQ(target.GetName().GetText(), "Fiche: salaire/mois");
    EXPECT_EQ(target.GetComment().GetText(), "Commentaire de Fiche: salaire/mois");
    EXPECT_EQ(target.GetDocument(), doc.get());
    // Beyond name and comment, the whole layout has to have come across.
    EXPECT_EQ(Dump(target), Dump(source));
}

TEST_F(PresentationFileTest, TextNameInAnyCaseGivesTheDump)
{
    CGraList& source = Presentation(0, "Fiche");
    const std::string path = TestRoot() + "/fiche.TXT";
    // The extension selects the text form, and capitals must make no difference.
    ASSERT_TRUE(WritePresentationFile(source, path));
    const std::string dump = Dump(source);
    const std::string file = ReadFileBytes(path);
    EXPECT_NE(file.find("\r\n"), std::string::npos);
    // Each line feed of the dump becomes CR LF in the file, so the file is longer by one byte per
    // line.
    EXPECT_EQ(file.size(), dump.size() + size_t(std::count(dump.begin(), dump.end(), '\n')));
}

TEST_F(PresentationFileTest, FileThatIsNoPresentationIsNamed)
{
    // A file of another kind, written properly, so the refusal is about its content and not about
    // a missing file.
    CExportModel model("Salaires");
    const std::string path = TestRoot() + "/salaires.ies6";
    ASSERT_TRUE(ExportModelFile(model, path));
    CGraList& target = Presentation(0, "Cible");
    const std::string before = Dump(target);
    // Given a text beforehand, so that a failed import which touches it is noticed.
    std::string ident = "inchange";
    TestUi().ExpectFileChoice(path).ExpectMessage(kMsgNotPresentationFile);
    EXPECT_EQ(ImportPresentation(*doc, target, ident), 0);
    EXPECT_EQ(ident, "inchange");
    EXPECT_EQ(Dump(target), before);

    // The user closes the file dialog without a choice: the same result 0, but no message is
    // expected.
    TestUi().ExpectFileChoice(std::nullopt);
    EXPECT_EQ(ImportPresentation(*doc, target, ident), 0);
}

TEST_F(PresentationFileTest, FileThatCannotBeWrittenIsNamed)
{
    CGraList& source = Presentation(0, "Fiche");
    // The parent folder does not exist, and the export must report that rather than create it.
    const std::string path = TestRoot() + "/absent/fiche.prs6";
    TestUi().ExpectFileChoice(path).ExpectMessage(kMsgCannotCreateFile);
    ExportPresentation(source);
    EXPECT_FALSE(std::filesystem::exists(TestRoot() + "/absent"));
}

// Two models and three presentations of the user's: three dumps in the
// folder named after the document.
TEST_F(PresentationFileTest, DumpWritesEveryPresentationThatIsNoModel)
{
    // Slots with gaps between them, so the dump has to pass over empty ones. Slots 10 and 11 are
    // marked as models and must yield no file.
    Presentation(0, "Fiche Mensuelle");
    Presentation(3, "Liste: annuelle");
    Presentation(7, "Journal");
    Presentation(10, "Mod\xE8le A", true);
    Presentation(11, "Mod\xE8le B", true);
    // Only the file name of this path counts: the dumps go below the folder passed to the call,
    // not to /ailleurs.
    doc->SetPathName("/ailleurs/Entreprise 2025.sal6");
    OnDumpPresentations(*doc, TestRoot());
    const std::string folder = TestRoot() + "/Entreprise 2025..prs";
    // A set, because a directory is listed in no particular order. The names are expected in small
    // letters and without the colon.
    std::set<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        files.insert(entry.path().filename().string());
    EXPECT_EQ(files, (std::set<std::string>{"fiche mensuelle.txt", "liste annuelle.txt", "journal.txt"}));
    // The file must equal the dump in memory once its line ends are made CR LF.
    EXPECT_EQ(ReadFileBytes(folder + "/journal.txt"), WithCrLf(Dump(*doc->GetPresentation(7))));
}

}  // namespace
