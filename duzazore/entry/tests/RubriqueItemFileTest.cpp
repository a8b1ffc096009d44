// Item files and the item listing: the bytes as other installations write
// them, the round trip of a model document's items, the listing's exact
// lines, and every failure reported with the former file left whole.
#include "duzazore/entry/RubriqueItemFile.h"

#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "duzazore/core/CChunkArchive.h"
#include "duzazore/core/CLangState.h"
#include "duzazore/core/CRubrique.h"
#include "duzazore/core/CRubriqueTable.h"
#include "duzazore/document/ui/tests/ModelSlipDocument.h"
#include "duzazore/entry/tests/EntryTestDocument.h"
#include "kestrom/CGzipStream.h"
#include "testsupport/TestRoot.h"

namespace {

namespace fs = std::filesystem;
using itemfile::ReadResult;

// Opens in binary so that "\r\n" and compressed bytes come back unchanged for comparison. A file
// that cannot be opened gives an empty string, not an error.
std::string Slurp(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Unpacks a whole file in 4096-byte reads. The loop stops at 0 and at a negative result alike, and
// a stream that did not open yields an empty string, so the caller has to check the size before
// trusting the bytes.
std::string Gunzip(const std::string& path)
{
    auto in = CGzipStream::OpenToRead(path);
    std::string bytes;
    uint8_t buffer[4096];
    for (int n; in && (n = in->Read(buffer, sizeof buffer)) > 0;)
        bytes.append(reinterpret_cast<char*>(buffer), size_t(n));
    return bytes;
}

// Reads an n-byte little-endian number, the low byte first: the bytes 29 00 (hex) give 41. At most
// 4 bytes fit the result. at() throws beyond the end, so a stream that is too short fails the test
// instead of reading stray memory.
uint32_t Get(const std::string& b, size_t at, int n)
{
    uint32_t v = 0;
    for (int i = 0; i < n; ++i)
        v |= uint32_t(uint8_t(b.at(at + size_t(i)))) << (8 * i);
    return v;
}

// Sorted because a directory iterator promises no order, while the caller compares with a fixed
// list.
std::vector<std::string> FolderNames(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class ModelItemFileTest : public ModelSlipTest { };

// The stream as the test reads it: the magic and version words, then chunk
// headers {tag, size, version}, each followed by its data, in 64 KB blocks
// that end and start with a block marker.
TEST_F(ModelItemFileTest, ExportedBytesAndTheRoundTripKeepEveryDefinition)
{
    // Must come before the export: these three numbers are expected back as the words at offsets
    // 4, 6 and 8.
    CChunkArchive::SetProgramVersion(7, 1, 41);
    CRubriqueTable& table = doc->GetTable();
    int count = 0;
    for (const CRubrique* p = table.GetFirst(); p; p = p->GetNext())
        ++count;
    // Makes sure the model really holds many items; a nearly empty table would let the walk and
    // the round trip below pass without proving much.
    ASSERT_GT(count, 50);
    const std::string path = norvale::testing::TestRoot() + "/modele.srb";
    ASSERT_TRUE(itemfile::WriteItemFile(table, path));

    const std::string b = Gunzip(path);
    ASSERT_GT(b.size(), 100u);
    EXPECT_EQ(Get(b, 0, 4), CChunkArchive::kMagicVersioned);
    EXPECT_EQ(Get(b, 4, 2), 7u);
    EXPECT_EQ(Get(b, 6, 2), 1u);
    EXPECT_EQ(Get(b, 8, 2), 41u);
    // The first chunk starts after the 4-byte magic and three 2-byte version words: 4 + 3 * 2 =
    // 10.
    size_t pos = 10;
    // Checks one 8-byte header at pos: the tag in 4 bytes, then the size and the version in 2
    // bytes each. It moves pos past the header only; the data that follows is for the caller to
    // check and step over.
    const auto header = [&](const char* name, int version, size_t size) {
        SCOPED_TRACE(name);
        EXPECT_EQ(Get(b, pos, 4), uint32_t(CChunkArchive::MakeTag(name)));
        EXPECT_EQ(Get(b, pos + 4, 2), size);
        EXPECT_EQ(Get(b, pos + 6, 2), uint32_t(version));
        pos += 8;
    };
    header("SRUB", 1, 6);
    // The 6 data bytes announced by the header are three words. The last is 69 although 41 was set
    // above, so this chunk does not simply repeat the version words at the start of the stream.
    EXPECT_EQ(Get(b, pos, 2), 7u);
    EXPECT_EQ(Get(b, pos + 2, 2), 1u);
    EXPECT_EQ(Get(b, pos + 4, 2), 69u);
    pos += 6;
    // A chunk is closed by the complement of its tag. This end mark also takes 8 bytes, hence the
    // step of 8 below.
    EXPECT_EQ(Get(b, pos, 4), ~uint32_t(CChunkArchive::MakeTag("SRUB")));
    pos += 8;
    // The size covers just the 2-byte count. The items follow as chunks of their own before the
    // end mark of "FDEF", so they cannot be skipped by adding this size.
    header("FDEF", 2, 2);
    EXPECT_EQ(Get(b, pos, 2), uint32_t(count));
    pos += 2;
    int items = 0;
    // Walks the item chunks by their headers alone. The condition keeps a full 8-byte header
    // within the stream at each step.
    while (pos + 8 <= b.size()) {
        const uint32_t tag = Get(b, pos, 4);
        const size_t size = Get(b, pos + 4, 2);
        // A marker inside a block means the rest of that block is unused, so the walk jumps to the
        // next multiple of the block size: with 64 KB blocks, a marker at 65500 leads to 65536. A
        // marker standing exactly on a multiple opens the block and is stepped over below like an
        // ordinary chunk; jumping there would skip the whole block.
        if (tag == CChunkArchive::kBlockMarker && pos % CChunkArchive::kBlockSize != 0) {
            pos = (pos / CChunkArchive::kBlockSize + 1) * CChunkArchive::kBlockSize;
            continue;
        }
        if (tag == uint32_t(CChunkArchive::MakeTag("FIDL")))
            ++items;
        // The end mark of the table closes the walk, so nothing behind it can be counted as an
        // item.
        if (tag == ~uint32_t(CChunkArchive::MakeTag("FDEF")))
            break;
        pos += 8 + size;
    }
    EXPECT_EQ(items, count);

    CRubriqueTable read;
    ASSERT_EQ(itemfile::ReadItemFile(path, read), ReadResult::kOk);
    const CRubrique* copy = read.GetFirst();
    // Both tables are walked in step, which tests the order as well as the content. The assertion
    // inside the loop catches a copy with too few items, the check after it a copy with too many.
    for (const CRubrique* p = table.GetFirst(); p; p = p->GetNext(), copy = copy->GetNext()) {
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->GetIdent(), p->GetIdent());
        EXPECT_EQ(copy->GetNumero(), p->GetNumero());
        EXPECT_EQ(copy->CompareDefinition(*p, true), 0) << p->GetIdent();
    }
    EXPECT_EQ(copy, nullptr);
}

// The model's listing names every field it lists: the AVS salary of the
// month a data item declares ("Salaire AVS déclaré", its Déterminant), a
// base's period bounds, as a calculation writes them; no line is left with
// its number alone or nothing at all (" []").
TEST_F(ModelItemFileTest, ListingNamesEveryFieldOfTheModel)
{
    // Lines are cut at "\n", so the "\r" stays at the end of each; it goes away with the bracketed
    // half when the line is cut at " [".
    std::istringstream lines(itemfile::ListingText(doc->GetTable()));
    int count = 0;
    std::vector<std::string> names;
    for (std::string line; std::getline(lines, line); ++count) {
        const std::string french = line.substr(0, line.find(" ["));
        // Whatever precedes the '@', such as a number or a separator mark, is dropped. The
        // assertion must stay ahead of the next two steps: they need a non-empty text and a valid
        // position.
        const size_t name = french.find('@');
        ASSERT_NE(name, std::string::npos) << line;
        // A colon at the end would be a kind prefix with no name behind it.
        EXPECT_NE(french.back(), ':') << line;
        names.push_back(french.substr(name));
    }
    EXPECT_GT(count, 100);
    // The literals are cut after \xE9 because a hex escape swallows the hex digits that follow it,
    // such as the b of "but".
    for (const char* expected : {"@D\xE9"
                                 "term:Salaire AVS du mois",
                                 "@D\xE9"
                                 "term:D\xE9"
                                 "but de la p\xE9"
                                 "riode"})
        EXPECT_NE(std::find(names.begin(), names.end(), expected), names.end()) << expected;
}

class ItemFileTest : public entrytest::EntryTest { };

TEST_F(ItemFileTest, ListingHasOneLinePerUsedSubFieldKindByKind)
{
    // The names set with index 1 below are German, and the bracketed half of the expected lines
    // carries German prefixes, so the 'D' table is loaded as module 1 before the listing is made.
    ASSERT_TRUE(LangLoadModule(1, LangTableFile('D').c_str(), 101));
    CRubriqueTable table;
    // Creates an item with a French name (index 0), a German one (index 1) and a number text for
    // its value field. The table handed to the constructor is the one link between the two; no
    // separate call adds the item.
    const auto add = [&](uint16_t number, int genre, uint32_t used, const std::string& french,
                         const std::string& german, const std::string& numberText) {
        auto* item = new CRubrique(&table, number);
        item->SetGenre(int16_t(genre));
        item->SetModes(used);
        item->SetName(rub::MakeFieldId(number, rub::kValeur), french, 0);
        item->SetName(rub::MakeFieldId(number, rub::kValeur), german, 1);
        item->SetFieldNum(rub::kValeur, numberText);
        return item;
    };
    // Out of kind order in the table: the listing goes data first.
    add(20, rub::kIndemnite, rub::kModeValeurUsed, "Prime", "Prime", "1010");
    // Two used sub-fields on one item, so two lines are expected. The second needs names of its
    // own, set just below.
    CRubrique* data = add(21, rub::kDonnee, rub::kModeValeurUsed | rub::kModeEValeurUsed, "Salaire convenu",
                          "Vereinbarter Lohn", "");
    data->SetName(rub::MakeFieldId(21, rub::kEValeur), "Part patronale", 0);
    data->SetName(rub::MakeFieldId(21, rub::kEValeur), "Arbeitgeberanteil", 1);
    add(22, rub::kDeduction, rub::kModeValeurUsed | rub::kModeSeparateur, "Retenues", "Abz\xFCge", "2000");
    // Has a name and a number but no used sub-field, and therefore must not appear.
    add(23, rub::kIndemnite, 0, "Jamais", "Nie", "1020");

    const std::string text = itemfile::ListingText(table);
    // Item 20 has the same name in both languages and shows an empty "[]". Item 21 has no number,
    // so its lines begin at the '@'. Item 22 is a separator: "(sép)" stands where its number 2000
    // would be.
    EXPECT_EQ(text, "@Donn\xE9"
                    "e:Salaire convenu [@Daten:Vereinbarter Lohn]\r\n"
                    "@E.Donn\xE9"
                    "e:Part patronale [@AG.Daten:Arbeitgeberanteil]\r\n"
                    "1010 @Ind:Prime []\r\n"
                    "(s\xE9p) @D\xE9"
                    "d:Retenues [@Abz:Abz\xFCge]\r\n");
    const std::string path = norvale::testing::TestRoot() + "/liste.txt";
    ASSERT_TRUE(itemfile::WriteListing(table, path));
    EXPECT_EQ(Slurp(path), text);
}

TEST_F(ItemFileTest, ListingNameIsFoundInTheFileNameInAnyCase)
{
    // The last ".txt" cases set the limits: the extension needs a name before it, and one in a
    // folder's name does not count. When text follows it, the path is cut right behind it, so
    // "/d/liste.TXT.SRB" gives "/d/liste.TXT" with its case kept.
    const struct {
        const char* chosen;
        const char* listing;  // null: an item file
    } cases[] = {
        {"/d/rubriques.srb", nullptr},
        {"/d/rubriques.SRB", nullptr},
        {"/d/liste.txt", "/d/liste.txt"},
        {"/d/liste.TXT.SRB", "/d/liste.TXT"},
        {"/d/.txt", nullptr},
        {"/d/notes.txt.d/r.srb", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chosen);
        const std::optional<std::string> listing = itemfile::ListingPath(c.chosen);
        EXPECT_EQ(listing.has_value(), c.listing != nullptr);
        // Compares only when both sides have a path, so that a mismatch is reported by the check
        // above and never dereferences an empty optional.
        if (listing && c.listing) {
            EXPECT_EQ(*listing, c.listing);
        }
    }
}

// A failed export leaves the former file whole and no temporary beside it.
TEST_F(ItemFileTest, ExportFailuresKeepTheFormerFile)
{
    // A folder of its own, because the last check lists everything in it.
    const std::string folder = norvale::testing::TestRoot() + "/export";
    fs::create_directories(folder);
    const std::string path = folder + "/rubriques.srb";
    ASSERT_TRUE(itemfile::WriteItemFile(doc->GetTable(), path));
    const std::string before = Slurp(path);

    // A folder that cannot take files.
    std::ofstream(folder + "/plain") << "x";
    // "plain" is a regular file, so nothing can be created beneath it, whatever rights the user
    // running the test has.
    EXPECT_FALSE(itemfile::WriteItemFile(doc->GetTable(), folder + "/plain/rubriques.srb"));
    EXPECT_FALSE(itemfile::WriteListing(doc->GetTable(), folder + "/plain/liste.txt"));

    // A disk that refuses the compressed data written at close.
    AddItem(30, rub::kIndemnite, rub::kModeNumerique, "Prime");
    // The item just added makes the document differ from the exported file. Equal bytes at the end
    // therefore mean that the former file was kept, not that it was rewritten alike.
    struct rlimit saved { };
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Exceeding the size limit raises SIGXFSZ, which by default ends the process. With the signal
    // ignored the write fails with an error, which is the case wanted here.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    // Only the soft limit is lowered; with the hard limit untouched, an ordinary user can raise it
    // again afterwards.
    small.rlim_cur = 64;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    // The result is kept and checked only after the limit and the handler are restored, as the
    // limit holds for the whole process and could also cut off the test's own output to a file.
    const bool written = itemfile::WriteItemFile(doc->GetTable(), path);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(written);
    EXPECT_EQ(Slurp(path), before);
    // A leftover temporary from any of the failed writes would show up here as an extra name.
    EXPECT_EQ(FolderNames(folder), (std::vector<std::string>{"plain", "rubriques.srb"}));
}

TEST_F(ItemFileTest, UnreadableFilesReadAsNothing)
{
    const std::string folder = norvale::testing::TestRoot();
    const std::string good = folder + "/bon.srb";
    ASSERT_TRUE(itemfile::WriteItemFile(doc->GetTable(), good));
    const std::string bytes = Slurp(good);
    std::ofstream(folder + "/texte.srb") << "Rubriques\r\nSalaire\r\n";
    // Half of the compressed bytes: the file begins correctly and breaks off, which has to read as
    // damaged and not as a foreign file.
    std::ofstream(folder + "/coupe.srb", std::ios::binary) << bytes.substr(0, bytes.size() / 2);
    // A table whose count announces one item more than it holds.
    {
        CChunkArchive ar;
        ASSERT_EQ(ar.Open(folder + "/court.srb", false), 0);
        ar.BeginChunk("SRUB", 1);
        int16_t word = 7;
        ar.XferShort(word);
        ar.EndChunk();
        ar.BeginChunk("FDEF", 2);
        // The count is written as 2 but a single item follows, inside chunks that are otherwise
        // properly closed.
        int32_t count = 2;
        ar.XferIntAsShort(count);
        doc->GetTable().GetFirst()->Serialize(ar);
        ar.EndChunk();
        ar.Close();
    }
    // Without "SRUB" the table reads all the same.
    {
        CChunkArchive ar;
        ASSERT_EQ(ar.Open(folder + "/sans-entete.srb", false), 0);
        doc->GetTable().Serialize(ar);
        ar.Close();
    }
    const struct {
        const char* name;
        ReadResult result;
    } cases[] = {
        {"absent.srb", ReadResult::kOpenFailed}, {"texte.srb", ReadResult::kNotItemFile},
        {"coupe.srb", ReadResult::kDamaged},     {"court.srb", ReadResult::kDamaged},
        {"sans-entete.srb", ReadResult::kOk},    {"bon.srb", ReadResult::kOk},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new table for each case, so items read from one file cannot hide a failure on the
        // next.
        CRubriqueTable table;
        EXPECT_EQ(itemfile::ReadItemFile(folder + "/" + c.name, table), c.result);
        // The table must be empty after any failure. This matters for "court.srb", where one whole
        // item precedes the point at which reading fails.
        EXPECT_EQ(table.GetFirst() != nullptr, c.result == ReadResult::kOk);
    }
}

}  // namespace
