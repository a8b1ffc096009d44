// The payroll document: its lifetime, a new file from the model or the
// previous year, the stream of a whole file with its conversions and the
// merge from the model.
#include "duzazore/document/CDuzazoreDoc.h"
#include "duzazore/document/CTransferBridge.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstring>

#include <filesystem>
#include <fstream>
#include <iterator>

#include <zlib.h>

#include "duzazore/core/CNotesState.h"
#include "duzazore/core/CRubrique.h"
#include "duzazore/core/CStringPool.h"
#include "duzazore/core/tests/RubriqueTestSupport.h"
#include "duzazore/document/CDocumentContext.h"
#include "duzazore/document/CDocumentStorage.h"
#include "duzazore/document/DocumentEquality.h"
#include "duzazore/document/tests/DocumentBuilder.h"
#include "duzazore/document/tests/PayrollStateTest.h"
#include "duzazore/core/tests/ValueTestSupport.h"
#include "kestrom/RegistryStrings.h"
#include "platform/FileWrite.h"
#include "testsupport/TestFiles.h"
#include "testsupport/TestUi.h"

namespace {

using docbuild::AddEmployee;
using docbuild::Special;
using norvale::testing::TestUi;
using Answers = CDuzazoreDoc::NewFileAnswers;

class DocumentTest : public PayrollStateTest {
protected:
    void SetUp() override
    {
        PayrollStateTest::SetUp();
        CDocumentContext::Get().installation = {"Poste 1", "Utilisateur", "Licence"};
        CChunkArchive::SetProgramVersion(7, 1, 41);
    }
    void TearDown() override
    {
        CDuzazoreDoc::SetNotesAsker({});
        PayrollStateTest::TearDown();
    }

    static std::string Path(const std::string& name) { return valuetest::StreamPath(name); }

    // Uncompressed, so that a test can patch chunk versions.
    static void WriteRaw(CDuzazoreDoc& doc, const std::string& path)
    {
        valuetest::WriteStream(
            path, [&](CChunkArchive& ar) { doc.SerializeDocument(ar); }, true);
    }
    static int Read(CDuzazoreDoc& doc, const std::string& path)
    {
        return valuetest::ReadStream(path, [&](CChunkArchive& ar) { doc.SerializeDocument(ar); });
    }
    static void MergeModel(CDuzazoreDoc& doc, const std::string& path)
    {
        valuetest::ReadStream(path, [&](CChunkArchive& ar) { doc.SerializeDocument(ar, true, path); });
    }
    // A model file holding the rich document.
    std::string WriteModel()
    {
        CDuzazoreDoc model;
        docbuild::FillRichDocument(model);
        const std::string path = Path("MODELE6.sal6");
        EXPECT_TRUE(model.SaveFile(path));
        CDocumentContext::Get().modelPath = path;
        return path;
    }
    static CDuzazoreDoc::NewFileAsker Answer(const std::vector<std::string>& names, int year = 2024)
    {
        auto left = std::make_shared<std::vector<std::string>>(names);
        return [left, year](CDuzazoreDoc::NewFileDialog, Answers& answers) {
            if (left->empty())
                return false;
            answers.name = left->front();
            answers.year = year;
            left->erase(left->begin());
            return true;
        };
    }
};

TEST_F(DocumentTest, ConstructionSetsDefaultsAndSerialsFollowEachOther)
{
    CDuzazoreDoc first;
    CDuzazoreDoc second;
    EXPECT_EQ(second.GetSerial(), first.GetSerial() + 1);
    EXPECT_EQ(first.GetYear(), 2024);
    EXPECT_EQ(first.GetCurrentEmployee(), CDuzazoreDoc::kNoEmployee);
    EXPECT_EQ(first.GetPeriodCount(), 12);
    EXPECT_EQ(first.GetCompanyTotalLabel(), "Total entreprise");
    ASSERT_EQ(first.GetHoursCategories().size(), 7u);
    EXPECT_EQ(first.GetHoursCategories()[0].substr(8), ":Travail");
    EXPECT_NE(first.GetHoursCategories()[0], second.GetHoursCategories()[0]);
    EXPECT_EQ(first.GetDefaultFont().height, -12);
    EXPECT_STREQ(first.GetDefaultFont().faceName, "Arial");
    EXPECT_EQ(first.GetSettings().definitionsShown, 1);
    EXPECT_EQ(CDuzazoreDoc::GetCurrentRubriqueTable(), &second.GetTable());
}

TEST_F(DocumentTest, RichDocumentReadsBackEqualFieldByField)
{
    CDuzazoreDoc written;
    docbuild::FillRichDocument(written);
    const std::string path = Path("rich.sal6");
    ASSERT_TRUE(written.SaveFile(path));

    CDuzazoreDoc read;
    ASSERT_TRUE(read.LoadFile(path));
    EXPECT_EQ(CompareDocuments(written, read), std::vector<std::string>());
    EXPECT_EQ(read.GetEmployeeCount(), 3);
    EXPECT_EQ(read.GetGroupCount(), 2);
    EXPECT_EQ(read.GetEmployee(2)->GetGroupSet(), read.GetGroup(1));
    EXPECT_EQ(read.GetLastSaveTexts()[0], "Poste 1");
    EXPECT_FALSE(read.NeedsGroupCarryOver());

    // The comparison names what differs.
    read.SetYear(2025);
    read.GetEmployee(1)->SetValue(Fract64(1), docbuild::Value(21), 4, 0);
    EXPECT_EQ(CompareDocuments(written, read), (std::vector<std::string>{"year", "employee 1"}));
}

// A document whose stream crosses several blocks: items using one to all of
// their fields (the others are dropped when written), entered and computed
// values and texts over the year, and a copy of every employee's previous
// year. Nothing random: the stream is the same at every write but for the
// save time.
void FillStreamDocument(CDuzazoreDoc& doc)
{
    docbuild::AddSpecialItems(doc);
    const uint32_t uses[] = {0,
                             rub::kModeQuantUsed,
                             rub::kModeDetermUsed | rub::kModeQuantUsed,
                             rub::kModeEValeurUsed | rub::kModeEQuantUsed,
                             rub::kModeFemmeHomme,
                             rub::kModeUsedMask};
    constexpr uint16_t kFirst = 20;
    constexpr uint16_t kItems = 12;
    for (uint16_t n = kFirst; n < kFirst + kItems; ++n)
        docbuild::AddItem(doc, n, n % 2 == 0 ? rub::kIndemnite : rub::kDeduction,
                          rub::kModeNumerique | uses[n % 6], "Rubrique " + std::to_string(n));
    // Items are made with a random identifier and the time.
    for (uint16_t n = 1; n < kFirst + kItems; ++n) {
        if (CRubrique* item = doc.GetTable().FindByNumber(n)) {
            item->SetIdent("RUBR" + std::to_string(1000 + n));
            item->SetModifiedTime(1700000000 + n);
        }
    }
    docbuild::AddGroup(doc, 300, "(non group\xE9)");
    docbuild::AddGroup(doc, 301, "Atelier");
    doc.GetHoursCategories() = {"HEURES01:Travail", "HEURES02:Vacances"};
    auto fill = [&](CValueSet& set, int e, int year) {
        for (uint16_t n = kFirst; n < kFirst + kItems; ++n) {
            for (int sub = rub::kValeur; sub <= rub::kEValeur; ++sub) {
                const rub::FieldId id = rub::MakeFieldId(n, sub);
                for (int period = (e + n) % 5 - 1; period < 13; period += 1 + (n + sub) % 3) {
                    const int mode = (period + e) % 3 == 0 ? CDataBlock::kComputed : CDataBlock::kEntered;
                    set.SetValue(Fract64(int64_t(year) * 100000 + e * 1000 + n * 10 + period, 2), id, period,
                                 mode);
                }
            }
        }
        set.SetText("Note " + std::to_string(e % 7), docbuild::Value(kFirst), 3, CDataBlock::kEntered);
        set.SetText("Calcul " + std::to_string(e % 5), docbuild::Value(kFirst + 1), e % 13,
                    CDataBlock::kComputed);
    };
    for (int e = 0; e < 24; ++e)
        fill(*AddEmployee(doc, e + 1, "Nom" + std::to_string(e), "Anne", 300 + e % 2), e, 2023);
    doc.LinkEmployeesToGroups();
    CValueSet::ReopenList(doc.GetEmployees(), rub::kModeEmployes, true, 11);
    int e = 0;
    for (CValueSet* set : doc.ListEmployees())
        fill(*set, e++, 2024);
}

uint64_t Fnv1a(const std::string& bytes)
{
    uint64_t hash = 0xcbf29ce484222325;
    for (const char c : bytes)
        hash = (hash ^ uint8_t(c)) * 0x100000001b3;
    return hash;
}

// The uncompressed stream of a document, with its save time (after the
// saving installation's texts) cleared.
std::string StreamWithoutTime(const std::string& path, const CDuzazoreDoc& doc)
{
    std::ifstream in(path, std::ios::binary);
    std::string stream((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const uint32_t tag = uint32_t(CChunkArchive::MakeTag("SDOC"));
    const char tagBytes[] = {char(tag), char(tag >> 8), char(tag >> 16), char(tag >> 24)};
    size_t at = stream.find(std::string(tagBytes, 4));
    if (at == std::string::npos)
        return {};
    at += CChunkArchive::kHeaderSize;
    for (size_t text = 0; text < doc.GetLastSaveTexts().size(); ++text)
        at = stream.find('\0', at) + 1;
    uint32_t time = 0;
    if (at == 0 || at + 4 > stream.size())
        return {};
    std::memcpy(&time, stream.data() + at, 4);
    EXPECT_EQ(int32_t(time), doc.GetLastSaveTime());
    std::fill_n(stream.begin() + ptrdiff_t(at), 4, '\0');
    return stream;
}

// The stream of a file stays byte for byte what readers of every version
// expect: a change of its writer that changes a byte shows here (the digest
// changes only with a deliberate new version of a chunk, or with what the
// fixture's year carries into the next). The file read back is written
// again as it was.
TEST_F(DocumentTest, StoredStreamStaysByteForByte)
{
    CDuzazoreDoc doc;
    FillStreamDocument(doc);
    const std::string path = Path("stream.sal6");
    WriteRaw(doc, path);
    const std::string stream = StreamWithoutTime(path, doc);
    EXPECT_GT(stream.size(), size_t(3 * CChunkArchive::kBlockSize));
    EXPECT_EQ(stream.size(), 784789u);
    EXPECT_EQ(Fnv1a(stream), 9092103706142587505u);

    CDuzazoreDoc read;
    ASSERT_EQ(Read(read, path), CChunkArchive::kErrNone);
    const std::string again = Path("again.sal6");
    WriteRaw(read, again);
    EXPECT_TRUE(StreamWithoutTime(again, read) == stream);

    // The compressed file, inflated ahead while it is parsed, read into a
    // text pool that holds other texts first: written again as it was.
    const std::string compressed = Path("compressed.sal6");
    valuetest::WriteStream(compressed, [&](CChunkArchive& ar) { doc.SerializeDocument(ar); });
    CStringPool::Get().Intern("un texte d'un autre document");
    CDuzazoreDoc inflated;
    ASSERT_EQ(Read(inflated, compressed), CChunkArchive::kErrNone);
    const std::string fromCompressed = Path("again-compressed.sal6");
    WriteRaw(inflated, fromCompressed);
    EXPECT_TRUE(StreamWithoutTime(fromCompressed, inflated) == stream);
}

// A file whose data still decompresses but no longer matches its check sum
// (a changed letter in a stored block) fails to read rather than giving the
// changed data.
TEST_F(DocumentTest, DataThatNoLongerMatchesItsCheckSumFailsTheRead)
{
    CDuzazoreDoc written;
    docbuild::FillRichDocument(written);
    const std::string raw = Path("raw.sal6");
    WriteRaw(written, raw);
    std::string bytes;
    {
        std::ifstream in(raw, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    const std::string path = Path("stored.sal6");
    const auto writeStored = [&] {
        gzFile gz = gzopen(path.c_str(), "wb0");
        ASSERT_NE(gz, nullptr);
        ASSERT_EQ(gzwrite(gz, bytes.data(), unsigned(bytes.size())), int(bytes.size()));
        gzclose(gz);
    };
    writeStored();
    CDuzazoreDoc intact;
    ASSERT_TRUE(intact.LoadFile(path));

    std::string stored;
    {
        std::ifstream in(path, std::ios::binary);
        stored.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    const size_t at = stored.find("Rochat");
    ASSERT_NE(at, std::string::npos);
    stored[at] = stored[at] == 'X' ? 'Y' : 'X';
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(stored.data(), std::streamsize(stored.size()));

    TestUi().ExpectMessage(CDuzazoreDoc::kMsgBadFormat);
    CDuzazoreDoc damaged;
    EXPECT_FALSE(damaged.LoadFile(path));
}

TEST_F(DocumentTest, NewDocumentFromTheModel)
{
    WriteModel();
    CDuzazoreDoc doc;
    ASSERT_TRUE(doc.OnNewDocument(Answer({Path("Salaires 2009")}, 9)));
    EXPECT_EQ(doc.GetYear(), 2009);
    EXPECT_EQ(doc.GetYearFirstDay(), 39813);  // 1.1.2009
    EXPECT_EQ(doc.GetEmployeeCount(), 0);
    ASSERT_EQ(doc.GetGroupCount(), 1);
    EXPECT_EQ(doc.GetGroupName(0), "(non group\xE9)");
    EXPECT_EQ(doc.GetGroupNumber(0), 300);
    EXPECT_EQ(doc.GetExportModels().GetCount(), 0);
    // The model's funds stay.
    EXPECT_EQ(doc.GetFunds(CDuzazoreDoc::kFundsSickness).GetCount(), 1);
    // Only the model's standard presentations stay.
    EXPECT_EQ(doc.GetPresentationCount(), 1);
    EXPECT_EQ(doc.GetPathName(), Path("Salaires 2009.sal6"));
    EXPECT_TRUE(std::filesystem::exists(doc.GetPathName()));
    int major, minor, build;
    doc.GetFileVersion(major, minor, build);
    EXPECT_EQ(build, 69);
    EXPECT_TRUE(doc.IsModified());
}

// A new file holds salaries: its owner's only whatever the umask, its
// group's too in a folder shared by group (setgid).
TEST_F(DocumentTest, ANewFileIsItsOwnersOnly)
{
    WriteModel();
    const std::string shared = Path("commun");
    ASSERT_EQ(mkdir(shared.c_str(), 0770), 0);
    ASSERT_EQ(chmod(shared.c_str(), 02770), 0);
    const mode_t umaskBefore = umask(022);
    for (const auto& [name, mode] :
         {std::pair{Path("Salaires 2009"), 0600}, {shared + "/Salaires 2009", 0660}}) {
        CDuzazoreDoc doc;
        ASSERT_TRUE(doc.OnNewDocument(Answer({name}, 9)));
        struct stat st { };
        ASSERT_EQ(stat(doc.GetPathName().c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, mode_t(mode)) << name;
    }
    umask(umaskBefore);
}

TEST_F(DocumentTest, NewDocumentRefusesBadAndExistingNames)
{
    WriteModel();
    std::ofstream(Path("pris.sal6")) << "x";
    for (const std::string& name :
         std::vector<std::string>{".sal6", "C:", "dossier/", "dossier\\", "", Path("pris")}) {
        SCOPED_TRACE(name);
        TestUi().ExpectMessage(name == Path("pris") ? 41059 : 41058);
        CDuzazoreDoc doc;
        EXPECT_FALSE(doc.OnNewDocument(Answer({name})));
    }
    // "duzazore." gets the extension in place of its dot.
    CDuzazoreDoc doc;
    ASSERT_TRUE(doc.OnNewDocument(Answer({Path("duzazore.")})));
    EXPECT_EQ(doc.GetPathName(), Path("duzazore.sal6"));
}

// A new file of a year the calendar does not handle could not be opened
// again: the year is refused, naming it, and asked for again.
TEST_F(DocumentTest, NewDocumentRefusesAYearTheCalendarDoesNotHandle)
{
    WriteModel();
    std::vector<int> years = {2100, 1899, 2099};
    for (const int year : {2100, 1899})
        TestUi().ExpectMessageText(std::to_string(year));
    CDuzazoreDoc doc;
    ASSERT_TRUE(doc.OnNewDocument([&](CDuzazoreDoc::NewFileDialog, Answers& answers) {
        answers.name = Path("Salaires " + std::to_string(years.front()));
        answers.year = years.front();
        years.erase(years.begin());
        return true;
    }));
    EXPECT_TRUE(TestUi().Verify());
    EXPECT_EQ(doc.GetYear(), 2099);
    EXPECT_FALSE(std::filesystem::exists(Path("Salaires 2100.sal6")));
    EXPECT_FALSE(std::filesystem::exists(Path("Salaires 1899.sal6")));
}

// A working save left under the new file's name by a file that is gone
// belongs to that file: the new file opens as it was made, without the
// other file's employees.
TEST_F(DocumentTest, NewDocumentDropsAWorkingSaveLeftUnderItsName)
{
    WriteModel();
    const std::string path = Path("annee.sal6");
    const std::string stale = CDocumentStorage::WorkingSaveOf(path);
    std::filesystem::create_directories(std::filesystem::path(stale).parent_path());
    CDuzazoreDoc gone;
    docbuild::FillRichDocument(gone);
    ASSERT_GT(gone.GetEmployeeCount(), 0);
    ASSERT_TRUE(gone.SaveFile(stale));

    std::ofstream(CDocumentStorage::LoadMarker(path)) << "";

    CDuzazoreDoc made;
    ASSERT_TRUE(made.OnNewDocument(Answer({Path("annee")})));
    // Opening takes the working save or asks about recovery when one of
    // them is there.
    EXPECT_FALSE(std::filesystem::exists(stale));
    EXPECT_FALSE(std::filesystem::exists(CDocumentStorage::LoadMarker(path)));
    EXPECT_TRUE(std::filesystem::exists(path));
}

TEST_F(DocumentTest, NewDocumentFromAMissingSourceWritesNothing)
{
    CDocumentContext::Get().modelPath = Path("absent.sal6");
    TestUi().ExpectMessage(62);
    CDuzazoreDoc doc;
    EXPECT_FALSE(doc.OnNewDocument(Answer({Path("nouveau")})));
    EXPECT_FALSE(std::filesystem::exists(Path("nouveau.sal6")));
}

TEST_F(DocumentTest, NewYearCarriesThePreviousYear)
{
    CDuzazoreDoc previous;
    docbuild::FillRichDocument(previous);
    ASSERT_TRUE(previous.SaveFile(Path("Salaires 2024.sal6")));
    CDocumentContext& app = CDocumentContext::Get();
    app.pendingName = Path("Salaires 2024.sal6");
    app.currentDocumentYear = 2024;
    Answers proposed;
    CDuzazoreDoc doc;
    ASSERT_TRUE(doc.OnNewDocument([&](CDuzazoreDoc::NewFileDialog dialog, Answers& answers) {
        EXPECT_EQ(dialog, CDuzazoreDoc::NewFileDialog::NewYear);
        proposed = answers;
        answers.name = Path("Salaires 2025");
        return true;
    }));
    EXPECT_EQ(proposed.year, 2025);
    EXPECT_EQ(proposed.name, Path("Salaires 2025.sal6"));
    EXPECT_EQ(proposed.source, Path("Salaires 2024.sal6"));
    EXPECT_TRUE(app.pendingName.empty());
    EXPECT_EQ(doc.GetYear(), 2025);
    EXPECT_EQ(doc.GetEmployeeCount(), 3);
    EXPECT_EQ(doc.GetExportModels().GetCount(), 2);
    EXPECT_EQ(doc.GetPeriods().GetRecord(0).firstDay, 45657);  // 1.1.2025
}

// What each flush of a write saw: the file or folder flushed, and whether
// the new file had its name then.
struct Flush {
    std::string path;
    bool inPlace;
};
std::vector<Flush> flushes;
std::string flushedFile;

void WatchFlush(int fd)
{
    std::error_code error;
    const auto path = std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(fd), error);
    flushes.push_back({path.string(), std::filesystem::exists(flushedFile)});
}

// The previous year saved and the new year asked for from it, named as the
// test says.
bool MakeNewYear(const std::string& previous, const std::string& name)
{
    CDuzazoreDoc source;
    docbuild::FillRichDocument(source);
    EXPECT_TRUE(source.SaveFile(previous));
    CDocumentContext& app = CDocumentContext::Get();
    app.pendingName = previous;
    app.currentDocumentYear = 2024;
    CDuzazoreDoc doc;
    return doc.OnNewDocument([&](CDuzazoreDoc::NewFileDialog, Answers& answers) {
        answers.name = name;
        return true;
    });
}

// The new year's file is made as a save makes its files: written under a
// name of its own, flushed to the disk before it takes its name, and its
// folder flushed once it has it. A power cut leaves no empty file at the
// new name that would refuse the next try as existing.
TEST_F(DocumentTest, NewYearsFileIsFlushedBeforeAndAfterItTakesItsName)
{
    flushedFile = Path("Salaires 2025.sal6");
    flushes.clear();
    platform::SetSyncWatch(WatchFlush);
    const bool made = MakeNewYear(Path("Salaires 2024.sal6"), Path("Salaires 2025"));
    platform::SetSyncWatch(nullptr);
    ASSERT_TRUE(made);
    const std::filesystem::path file = std::filesystem::canonical(flushedFile);
    std::vector<Flush> last(flushes.end() - std::min<size_t>(flushes.size(), 2), flushes.end());
    ASSERT_EQ(last.size(), 2u);
    const std::string writing = (file.parent_path() / ("." + file.filename().string() + ".part~")).string();
    EXPECT_EQ(last[0].path.rfind(writing, 0), 0u) << last[0].path;
    EXPECT_FALSE(last[0].inPlace);
    EXPECT_EQ(last[1].path, file.parent_path().string());
    EXPECT_TRUE(last[1].inPlace);
}

// A new year stopped before its file took its name left that file, salaries
// and all, under the name it was written under: the next new year removes
// it. A file still being written (held by its writer), one of another kind
// and a user's stay, even one named like a part of the file.
TEST_F(DocumentTest, AStoppedNewYearsFileIsRemovedByTheNextNewYear)
{
    const std::string left = Path(".Salaires 2025.sal6.part~Ab12Cd");
    const std::string writing = Path(".Salaires 2026.sal6.part~Xy34Zw");
    const std::vector<std::string> staying = {writing,
                                              Path("Salaires 2025.sal6.copie"),
                                              Path(".Notes.txt.part~Ab12Cd"),
                                              Path(".Salaires 2025.sal6.part~Ab12"),
                                              Path("Salaires 2025.sal6.part-backup"),
                                              Path("Salaires 2025.sal6.part~backup")};
    for (const std::string& name : staying)
        norvale::testing::WriteFileBytes(name, "salaires");
    norvale::testing::WriteFileBytes(left, "salaires");
    const int held = open(writing.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(flock(held, LOCK_EX), 0);
    ASSERT_TRUE(MakeNewYear(Path("Salaires 2024.sal6"), Path("Salaires 2025")));
    close(held);
    EXPECT_FALSE(std::filesystem::exists(left));
    for (const std::string& name : staying)
        EXPECT_TRUE(std::filesystem::exists(name)) << name;
}

// The next year's name counts up the number ending the file's name, never
// its extension; a name without one gets the new year.
TEST_F(DocumentTest, NewYearProposesTheNameOfTheNextYear)
{
    struct Case {
        const char* source;
        const char* proposed;
    };
    for (const Case c :
         {Case{"Salaires 2025.sal6", "Salaires 2026.sal6"}, Case{"paie.sal6", "paie 2026.sal6"},
          Case{"paie 25.sal6", "paie 26.sal6"}, Case{"v1.2/paie", "v1.2/paie 2026"}}) {
        SCOPED_TRACE(c.source);
        CDocumentContext& app = CDocumentContext::Get();
        app.pendingName = Path(c.source);
        app.currentDocumentYear = 2025;
        std::string proposed;
        CDuzazoreDoc doc;
        EXPECT_FALSE(doc.OnNewDocument([&](CDuzazoreDoc::NewFileDialog, Answers& answers) {
            proposed = answers.name;
            return false;
        }));
        EXPECT_EQ(proposed, Path(c.proposed));
    }
}

// Documents of older versions get the conversions of the versions below theirs.
TEST_F(DocumentTest, OlderDocumentVersionsAreConverted)
{
    struct Case {
        int version;
        bool carryOver;
        bool fieldsCopied;
        bool recalc;
    };
    for (const Case c : {Case{14, false, false, false}, Case{13, true, false, false},
                         Case{12, true, true, false}, Case{5, true, true, true}}) {
        SCOPED_TRACE(c.version);
        CStringPool::Get().Reset();
        CDuzazoreDoc written;
        docbuild::AddSpecialItems(written);
        CRubrique* item = docbuild::AddItem(written, 30, rub::kIndemnite, rub::kModeNumerique, "Prime");
        item->ChangeModes(0, rub::kModeDetermUsed);
        const rub::FieldId determinant = rub::MakeFieldId(30, rub::kDeterminant);
        docbuild::AddGroup(written, 301, "Atelier")->SetValue(Fract64(77), determinant, -1, 0);
        AddEmployee(written, 1, "Muller", "Anne", 301);
        const std::string path = Path("v" + std::to_string(c.version) + ".sal6");
        WriteRaw(written, path);
        rubtest::PatchChunkVersion(path, "VERS", int16_t(c.version));

        CDuzazoreDoc read;
        EXPECT_EQ(Read(read, path), 0);
        EXPECT_EQ(read.NeedsGroupCarryOver(), c.carryOver);
        EXPECT_EQ(read.NeedsFullRecalc(), c.recalc);
        // The employee's own value, without the group's fall-back.
        Fract64 value;
        read.GetEmployee(0)->GetValue(value, determinant, -1, -2);
        EXPECT_EQ(!value.IsNaN(), c.fieldsCopied);
    }
}

TEST_F(DocumentTest, OldSettingsChunkTakesTheModificationPassword)
{
    CDuzazoreDoc written;
    docbuild::FillRichDocument(written);
    const std::string path = Path("sdoc3.sal6");
    WriteRaw(written, path);
    rubtest::PatchChunkVersion(path, "SDOC", 3);
    CDuzazoreDoc read;
    Read(read, path);
    EXPECT_EQ(read.GetPassword(CDuzazoreDoc::kPasswordComplete), "BBB");
}

TEST_F(DocumentTest, WatchedListKeepsThirtyAndTransferSettingsTheirField)
{
    const std::string path = Path("sdat.bin");
    valuetest::WriteStream(path, [](CChunkArchive& ar) {
        ar.BeginChunk("SDOC", 8);
        ar.EndChunk();
        ar.BeginChunk("SDAT", 6);
        int32_t zero = 0;
        ar.XferIntAsByte(zero);
        ar.XferIntAsShort(zero);
        std::vector<std::string> hours{"A:Travail"};
        ar.XferStringArray(hours);
        std::string text = "Salaires";
        ar.XferString(text);
        std::string transfer(900, 'x');
        ar.XferString(transfer);
        int32_t count = 35;
        ar.XferIntAsByte(count);
        for (uint32_t i = 1; i <= 35; ++i) {
            if (i <= 30) {
                ar.XferUIntAsWord(i);
            } else {
                int32_t extra = int32_t(i);
                ar.XferIntAsShort(extra);
            }
        }
        ar.EndChunk();
    });
    CDuzazoreDoc doc;
    valuetest::ReadStream(path, [&](CChunkArchive& ar) { doc.SerializeSettings(ar); });
    ASSERT_EQ(doc.GetWatchedList().size(), 30u);
    EXPECT_EQ(doc.GetWatchedList().back(), 30);
    EXPECT_EQ(doc.GetTransferSettings(), std::string(779, 'x'));
    EXPECT_EQ(doc.GetHoursCategories(), std::vector<std::string>{"A:Travail"});
}

// A bridge whose answer settles that the document does not use e-transfer.
class SettlingBridge : public CTransferBridge {
public:
    std::unique_ptr<CTransferChannel> OpenChannel(char* settings, int) override
    {
        buffer = settings;
        return std::make_unique<CTransferChannel>();
    }
    int GetClearing(CTransferChannel* channel, int, const std::string&) override
    {
        if (channel)
            std::strcpy(buffer, "?");
        return -1;
    }
    char* buffer = nullptr;
};

TEST_F(DocumentTest, TransferAnswerThatChangesTheSettingsMarksTheDocumentModified)
{
    SettlingBridge bridge;
    CTransferBridge::Set(&bridge);
    CDuzazoreDoc written;
    const std::string path = Path("transfer.sal6");
    WriteRaw(written, path);
    for (bool readOnly : {false, true}) {
        CDuzazoreDoc doc;
        Read(doc, path);
        doc.SetReadOnly(readOnly);
        EXPECT_FALSE(doc.IsModified());
        EXPECT_EQ(doc.GetTransferClearing(100, nullptr), -1);
        EXPECT_EQ(doc.GetTransferSettings(), "?");
        EXPECT_EQ(doc.IsModified(), !readOnly);
        EXPECT_EQ(doc.GetTransferClearing(100, nullptr), -1);
    }
    CTransferBridge::Set(nullptr);
}

TEST_F(DocumentTest, EmptyTaxSlotOfTheFileEmptiesTheDocumentsSlot)
{
    CDuzazoreDoc written;
    docbuild::AddTaxTable(written, "GE A0");
    const std::string path = Path("simp.sal6");
    ASSERT_TRUE(written.SaveFile(path));
    CDuzazoreDoc read;
    docbuild::AddTaxTable(read, "VD A0");
    docbuild::AddTaxTable(read, "VD B0");
    ASSERT_TRUE(read.LoadFile(path));
    EXPECT_EQ(read.GetTaxTableName(0), "GE A0");
    EXPECT_EQ(read.GetTaxTables().GetTable(1), nullptr);
}

TEST_F(DocumentTest, ModelWithOnlyModelPresentationsReplacesTheModelOnes)
{
    CDuzazoreDoc model;
    for (const char* name : {"Bulletin", "Journal"}) {
        auto list = std::make_unique<CGraList>();
        list->SetNameText(name, 0);
        list->SetModel(true);
        model.SetPresentation(model.GetPresentationCount(), std::move(list));
    }
    const std::string path = Path("modele.sal6");
    ASSERT_TRUE(model.SaveFile(path));

    CDuzazoreDoc doc;
    docbuild::FillRichDocument(doc);  // own presentation in slot 0, model one in slot 4
    const std::string own = doc.GetPresentation(0)->GetIdent();
    MergeModel(doc, path);
    EXPECT_EQ(doc.GetPresentationCount(), 3);
    EXPECT_EQ(doc.GetPresentation(0)->GetIdent(), own);
    EXPECT_FALSE(doc.GetPresentation(0)->IsModel());
    for (int slot : {1, 2}) {
        ASSERT_NE(doc.GetPresentation(slot), nullptr);
        EXPECT_TRUE(doc.GetPresentation(slot)->IsModel());
    }
    EXPECT_EQ(doc.GetPresentation(4), nullptr);
    // The model's own export models, payment definitions and tabs come along.
    EXPECT_EQ(doc.GetEmployeeCount(), 3);
}

TEST_F(DocumentTest, ModelNewsShowsNewSectionsOnce)
{
    CDuzazoreDoc model;
    model.SetHistory("[2024-1]\r\nF:Nouveau bareme\r\nD:Neuer Tarif\r\n[2023-2]\r\nF:Ancien\r\n");
    const std::string path = Path("news.sal6");
    ASSERT_TRUE(model.SaveFile(path));

    std::vector<std::string> shown;
    CDuzazoreDoc::SetNotesAsker([&](const std::string& text) {
        shown.push_back(text);
        return true;
    });
    CDuzazoreDoc doc;
    doc.SetHistory("[2023-2]\r\n");
    MergeModel(doc, path);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], "Nouveau bareme\r\n");
    EXPECT_EQ(doc.GetHistory(), "[2024-1]\r\n[2023-2]\r\n");
    EXPECT_EQ(doc.GetNews(1), "Neuer Tarif\r\n");
    EXPECT_TRUE(doc.IsModified());
    MergeModel(doc, path);
    EXPECT_EQ(shown.size(), 1u);
}

TEST_F(DocumentTest, ModelUpdateReportIsTheMakersWithBothVersionsToCompare)
{
    using namespace rub;
    CRubriqueTable model;
    auto* m = new CRubrique(&model, 1);
    m->SetIdent("AAAAAAAA");
    m->SetGenre(kIndemnite);
    m->SetModes(kModeValeurUsed | kModeEmployes);
    m->SetName(MakeFieldId(1, kValeur), "Prime", 0);
    m->UpdateModelNamesFrom(*m);
    m->SetModifiedTime(1000);
    const std::string folder = Path("maker");
    std::filesystem::create_directories(folder);
    const std::string program = folder + "/compare";
    std::ofstream(program) << "#!/bin/sh\n";
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    ProcessRegistryString(
        ("HKLM,Software\\Norvale\\Tobrin Rozizuze\\Setup,CompareProgram,," + program).c_str());
    // A document that took the model's item before the model changed its
    // calculation.
    CRubriqueTable clerks;
    CRubriqueTable makers;
    for (CRubriqueTable* table : {&clerks, &makers})
        (new CRubrique(table, *m))->SetPatchTime(1000);
    m->GetField(kValeur)->calcul.SetText("42");
    m->SetModifiedTime(2000);

    // A clerk's file takes the model without a word.
    CDuzazoreDoc::UpdateItemsFromModel(clerks, model, "", "/modeles/MODELE6.sal6");
    EXPECT_EQ(clerks.GetFirst()->GetField(kValeur)->calcul.GetText(), "42");
    EXPECT_TRUE(TestUi().Dialogs().empty());

    CDocumentContext::Get().makerMode = true;
    std::string versions;
    TestUi()
        .ExpectDialog(CNotesState::kTemplate, platform::kOk,
                      [&](platform::DialogState& s) {
                          auto& notes = dynamic_cast<CNotesState&>(s);
                          EXPECT_EQ(notes.m_text.rfind("Fichier mod\xE8le: /modeles/MODELE6.sal6\r\n"
                                                       "Rubriques remplac\xE9"
                                                       "es depuis le mod\xE8le :",
                                                       0),
                                    0u)
                              << notes.m_text;
                          EXPECT_EQ(notes.m_readMark, -1);
                          ASSERT_TRUE(notes.CanCompare());
                          versions = notes.Versions()->Folder();
                          std::ifstream before(notes.Versions()->OldPath());
                          std::ifstream after(notes.Versions()->NewPath());
                          const std::string old((std::istreambuf_iterator<char>(before)), {});
                          const std::string updated((std::istreambuf_iterator<char>(after)), {});
                          EXPECT_EQ(old.find("42"), std::string::npos);
                          EXPECT_NE(updated.find("\nCalcul: --------------\n42"), std::string::npos)
                              << updated;
                          notes.Compare();
                      })
        .ExpectStart(program, false);
    CDuzazoreDoc::UpdateItemsFromModel(makers, model, "", "/modeles/MODELE6.sal6");
    EXPECT_TRUE(TestUi().Verify());
    ASSERT_EQ(TestUi().Starts().size(), 1u);
    EXPECT_EQ(TestUi().Starts()[0].request.argv,
              (std::vector<std::string>{program, versions + "/__ancienne version__",
                                        versions + "/__nouvelle version__"}));
    // The versions go with the window.
    EXPECT_FALSE(versions.empty());
    EXPECT_FALSE(std::filesystem::exists(versions));
}

TEST_F(DocumentTest, TooManyTextsWriteNothing)
{
    CDuzazoreDoc doc;
    docbuild::AddSpecialItems(doc);
    const int texts = int(CStringPool::kMaxStoredEntries) + 10;
    for (int n = 100; n <= 100 + texts / 50; ++n)
        docbuild::AddItem(doc, uint16_t(n), rub::kDonnee, rub::kModeAlpha, "Texte " + std::to_string(n));
    CValueSet* employee = AddEmployee(doc, 1, "Muller", "Anne");
    const std::string path = Path("textes.sal6");
    std::ofstream(path) << "ancien";
    for (int i = 0; i < texts; ++i)
        employee->SetText("T" + std::to_string(i), docbuild::Value(uint16_t(100 + i / 50)), i % 50, 0);
    TestUi().ExpectMessage(CDuzazoreDoc::kMsgTooManyTexts);
    EXPECT_FALSE(doc.SaveFile(path));
    std::ifstream in(path);
    std::string kept;
    in >> kept;
    EXPECT_EQ(kept, "ancien");
}

// A file numbers its distinct texts in a signed 16-bit count: 32,766
// besides the empty one. A document of that many is saved and read back
// whole; one text more is refused with the count, the bound and the file,
// and the file on the disk stays as it was.
TEST_F(DocumentTest, TheTextBeyondWhatTheFileHoldsIsNamedWithTheCount)
{
    CDuzazoreDoc doc;
    docbuild::AddSpecialItems(doc);
    constexpr int kTexts = 32766;
    for (int n = 100; n <= 100 + kTexts / 50; ++n)
        docbuild::AddItem(doc, uint16_t(n), rub::kDonnee, rub::kModeAlpha, "Texte " + std::to_string(n));
    CValueSet* employee = AddEmployee(doc, 1, "Muller", "Anne");
    const auto addText = [employee](int i) {
        employee->SetText("T" + std::to_string(i), docbuild::Value(uint16_t(100 + i / 50)), i % 50, 0);
    };
    for (int i = 0; i < kTexts - 2; ++i)  // with the surname and the first name
        addText(i);
    const std::string path = Path("textes.sal6");
    doc.ChangePathName(path);
    ASSERT_TRUE(doc.SaveFile(path));
    CDuzazoreDoc read;
    ASSERT_TRUE(read.LoadFile(path));
    std::string last;
    read.GetEmployees()->GetText(last, docbuild::Value(uint16_t(100 + (kTexts - 3) / 50)), (kTexts - 3) % 50,
                                 0);
    EXPECT_EQ(last, "T" + std::to_string(kTexts - 3));

    const std::string saved = norvale::testing::ReadFileBytes(path);
    addText(kTexts - 2);
    TestUi().ExpectMessage(CDuzazoreDoc::kMsgTooManyTexts);
    EXPECT_FALSE(doc.SaveFile(path + ".tmp"));
    const std::string text = TestUi().Boxes().back().text;
    EXPECT_NE(text.find(path + "\n"), std::string::npos) << text;
    EXPECT_NE(text.find("32767 textes diff\xE9rents"), std::string::npos) << text;
    EXPECT_NE(text.find("au plus 32766"), std::string::npos) << text;
    EXPECT_NE(text.find("Partagez les employ\xE9s"), std::string::npos) << text;
    EXPECT_EQ(norvale::testing::ReadFileBytes(path), saved);
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
}

// A file that cannot be written says which folder refused it and why; one
// that replaced nothing speaks of no previous version.
TEST_F(DocumentTest, AWriteFailureNamesTheFolderAndWhy)
{
    CDuzazoreDoc doc;
    docbuild::AddSpecialItems(doc);
    const std::string missing = Path("absent") + "/Salaires";
    TestUi().ExpectMessage(41064);  // the folder is missing
    EXPECT_FALSE(doc.SaveFile(missing + "/Neu.sal6"));
    EXPECT_NE(TestUi().Boxes().back().text.find(missing + "\n"), std::string::npos);

    if (geteuid() != 0) {  // root writes anywhere
        const std::string locked = Path("locked");
        std::filesystem::create_directories(locked);
        std::filesystem::permissions(locked,
                                     std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
        TestUi().ExpectMessage(41065);  // the folder may not be written
        EXPECT_FALSE(doc.SaveFile(locked + "/Neu.sal6"));
        std::filesystem::permissions(locked, std::filesystem::perms::owner_all);
    }

    const int texts = int(CStringPool::kMaxStoredEntries) + 10;
    for (int n = 100; n <= 100 + texts / 50; ++n)
        docbuild::AddItem(doc, uint16_t(n), rub::kDonnee, rub::kModeAlpha, "Texte " + std::to_string(n));
    CValueSet* employee = AddEmployee(doc, 1, "Muller", "Anne");
    for (int i = 0; i < texts; ++i)
        employee->SetText("T" + std::to_string(i), docbuild::Value(uint16_t(100 + i / 50)), i % 50, 0);
    TestUi().ExpectMessage(CDuzazoreDoc::kMsgTooManyTexts);  // the cause, not a failure without one
    EXPECT_FALSE(doc.SaveFile(Path("nouveau.sal6")));
    EXPECT_FALSE(std::filesystem::exists(Path("nouveau.sal6")));
}

TEST_F(DocumentTest, OtherProgramStartsWithAnArgumentVector)
{
    CDocumentContext::Get().programFolder = "/opt/salaires";
    TestUi().ExpectStart("/opt/salaires/duzazore", false);
    CDuzazoreDoc doc;
    doc.OpenInOtherProgram("/data/a b;c.sal");
    ASSERT_EQ(TestUi().Starts().size(), 1u);
    EXPECT_EQ(TestUi().Starts()[0].request.argv,
              (std::vector<std::string>{"/opt/salaires/duzazore", "/data/a b;c.sal", "/vkopen"}));

    // The suite's program is told through the registry that it opens a file.
    CDocumentContext::Get().suiteMode = true;
    TestUi().ExpectStart("/opt/salaires/duzazore-vk", false);
    doc.OpenInOtherProgram("/data/x.sal");
    CDllString value;
    EXPECT_EQ(GetRegistryKey("HKCU,Software\\Norvale\\Tobrin Vavizor ED,OpenZiziduza6", value), 1);
    EXPECT_STREQ(value.c_str(), "4");
}

}  // namespace

namespace {

TEST_F(DocumentTest, FormatVersionsAndTheTooNewMessage)
{
    const struct {
        int major, minor, build;
        bool before;
    } cases[] = {{7, 1, 69, true}, {7, 1, 70, false}, {7, 0, 99, true}, {6, 9, 999, true}, {8, 0, 0, false}};
    for (const auto& c : cases)
        EXPECT_EQ(CDuzazoreDoc::IsBeforeCurrentFormat(c.major, c.minor, c.build), c.before) << c.build;
    TestUi().ExpectMessage(CDuzazoreDoc::kMsgVersionTooNew);
    CDuzazoreDoc::ShowVersionTooNew(7, 2, 5);
    ASSERT_EQ(TestUi().Boxes().size(), 1u);
    EXPECT_NE(TestUi().Boxes()[0].text.find("7.2.005"), std::string::npos);
    EXPECT_NE(TestUi().Boxes()[0].text.find("7.1.069"), std::string::npos);
}

TEST_F(DocumentTest, SuiteModeTitleShowsTheYear)
{
    CDuzazoreDoc doc;
    doc.SetTitle("Salaires 2024 SA");
    EXPECT_EQ(doc.GetTitle(), "Salaires 2024 SA");
    CDocumentContext::Get().suiteMode = true;
    doc.SetTitle("Salaires 2024 SA");
    EXPECT_EQ(doc.GetTitle(), "2024");
    doc.SetTitle("Salaires exemple 2023");
    EXPECT_EQ(doc.GetTitle(), "Exemple 2023");
}

TEST_F(DocumentTest, ModelExportModelsKeepTheUsersChoices)
{
    CDuzazoreDoc model;
    auto supplied = std::make_unique<CExportModel>();
    supplied->SetIdentifier("EXPORTAB");
    supplied->SetSeparator(';');
    supplied->SetFileName("modele.txt");
    model.GetExportModels().AddModel(std::move(supplied), false);
    const std::string path = Path("exports.sal6");
    ASSERT_TRUE(model.SaveFile(path));

    CDuzazoreDoc doc;
    auto own = std::make_unique<CExportModel>();
    own->SetIdentifier("EXPORTAB");
    own->SetSupplied(true);
    own->SetSeparator(',');
    own->SetFileName("mon-fichier.txt");
    own->SetOptions(CExportModel::kOptionSeparatorChanged);
    doc.GetExportModels().AddModel(std::move(own), false);
    auto mine = std::make_unique<CExportModel>();
    mine->SetIdentifier("MONEXPOR");
    doc.GetExportModels().AddModel(std::move(mine), false);
    MergeModel(doc, path);

    ASSERT_EQ(doc.GetExportModels().GetCount(), 2);
    const CExportModel* updated = doc.GetExportModels().GetModel(1);
    EXPECT_EQ(updated->GetIdentifier(), "EXPORTAB");
    EXPECT_TRUE(updated->IsSupplied());
    EXPECT_EQ(updated->GetSeparator(), ',');
    EXPECT_EQ(updated->GetFileName(), "mon-fichier.txt");
    EXPECT_EQ(updated->GetOptions(), CExportModel::kOptionSeparatorChanged);
    EXPECT_EQ(doc.GetExportModels().GetModel(0)->GetIdentifier(), "MONEXPOR");
}

}  // namespace
