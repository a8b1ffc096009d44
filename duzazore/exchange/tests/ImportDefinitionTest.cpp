/*
 * Drives the state behind the import definition dialog, and the definition file it loads and
 * saves, without showing a window. A State starts from the document's settings, the tests move
 * entries between its key, field and column lists, and OnOK writes the result back to the
 * settings. SaveTo and LoadFrom carry the columns, separator and first line through a file.
 * Expected messages are registered before the call that raises them and checked by Verify
 * afterwards, and after a refused load the state must still hold what it held before.
 */
#include "duzazore/exchange/CImportDefinitionState.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "duzazore/document/tests/ModelEmployeeTest.h"
#include "duzazore/exchange/ImportDefinitionFile.h"
#include "duzazore/exchange/tests/ImportDocument.h"
#include "kestrom/CGzipStream.h"
#include "testsupport/TestFiles.h"
#include "testsupport/TestRoot.h"
#include "testsupport/TestUi.h"

namespace {

using namespace importtest;
using norvale::testing::ReadFileBytes;
using norvale::testing::TestRoot;
using norvale::testing::TestUi;
using State = CImportDefinitionState;

bool Holds(const std::vector<State::Entry>& list, int32_t data)
{
    return std::any_of(list.begin(), list.end(), [data](const State::Entry& e) { return e.data == data; });
}

class ImportDefinitionTest : public ImportDocumentTest { };

// Reads in blocks of up to 4096 bytes until Read returns zero or less, so the result has the
// file's unpacked bytes and a test can change one of them.
std::string Unpacked(const std::string& path)
{
    const auto in = CGzipStream::OpenToRead(path);
    std::string bytes;
    uint8_t buffer[4096];
    for (int n; (n = in->Read(buffer, sizeof buffer)) > 0;)
        bytes.append(reinterpret_cast<const char*>(buffer), size_t(n));
    return bytes;
}

TEST_F(ImportDefinitionTest, KeyLeavesItsListWhenUsedAndComesBackWhenRemoved)
{
    State state(*doc);
    // A key's data is the item number with the kKeyData bits set; item 3 is the one BuildItems
    // names NUMEMPLO.
    const int32_t numberKey = State::kKeyData | 3;
    ASSERT_EQ(state.Keys().size(), 4u);  // number, month, year, mode
    EXPECT_EQ(state.Keys()[0].data, numberKey);
    // The literal is split after \xE9 because a hex escape takes in every hex digit that follows,
    // and the next letter, e, is one.
    EXPECT_EQ(state.Keys()[0].text, "3\t@Donn\xE9"
                                    "e:Numero");
    EXPECT_EQ(state.Keys()[3].data, State::kModeData);
    // Allowances only until the data items are asked for; keys never.
    EXPECT_TRUE(Holds(state.Fields(), Value(kSalaryItem)));
    EXPECT_FALSE(Holds(state.Fields(), Value(kPhoneItem)));
    state.ShowDataItems(true);
    EXPECT_TRUE(Holds(state.Fields(), Value(kPhoneItem)));
    EXPECT_FALSE(Holds(state.Fields(), Value(3)));

    // PutKey takes an index into Keys() and returns the place of the new column.
    EXPECT_EQ(state.PutKey(0), 0);
    EXPECT_FALSE(Holds(state.Keys(), numberKey));
    EXPECT_EQ(state.Columns()[0].data, numberKey);
    const auto salary = std::find_if(state.Fields().begin(), state.Fields().end(),
                                     [](const State::Entry& e) { return e.data == Value(kSalaryItem); });
    EXPECT_EQ(state.PutField(int(salary - state.Fields().begin())), 1);
    EXPECT_FALSE(Holds(state.Fields(), Value(kSalaryItem)));
    EXPECT_EQ(state.Ignore(), 2);
    // The columns are number, salary, ignored; moving index 2 up gives number, ignored, salary and
    // returns the new index 1.
    EXPECT_EQ(state.MoveUp(2), 1);
    EXPECT_EQ(state.ColumnArray(), (std::vector<std::string>{kNumber, "", kSalary}));

    EXPECT_EQ(state.Remove(0), 0);
    // The key is back at the head of the list, not behind the month, year and mode that stayed
    // there.
    EXPECT_EQ(state.Keys()[0].data, numberKey);
    EXPECT_EQ(state.Remove(0), 0);  // the ignored column just goes
    // Remove returns 0 while columns are left; taking the last one, the salary, leaves nothing to
    // point at and gives -1.
    EXPECT_EQ(state.Remove(0), -1);
    EXPECT_TRUE(Holds(state.Fields(), Value(kSalaryItem)));
    EXPECT_TRUE(state.Columns().empty());
}

TEST_F(ImportDefinitionTest, FirstLineOutsideItsRangeIsRefused)
{
    // The values just outside the accepted range, whose upper end 999 passes below. Each gets a
    // fresh State, and the refusal must leave the document unmodified.
    for (const int firstLine : {0, 1000}) {
        State state(*doc);
        state.m_firstLine = firstLine;
        TestUi().ExpectMessage(State::kMsgFirstLine);
        EXPECT_FALSE(state.OnOK());
        EXPECT_TRUE(TestUi().Verify());
        EXPECT_FALSE(doc->IsModified());
    }
    State state(*doc);
    state.m_firstLine = 999;
    state.m_separator = 1;
    state.m_rename = true;
    state.PutKey(0);
    EXPECT_TRUE(state.OnOK());
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(doc->GetSettings().importFirstLine, 999);
    EXPECT_EQ(doc->GetSettings().importSeparator, 1);
    EXPECT_EQ(doc->GetSettings().importRenameFlag, 1);
    EXPECT_EQ(doc->GetSettings().importColumns, std::vector<std::string>{kNumber});
}

// Written from one document and read into another that has the items: the
// same columns; the rename flag stays the reader's own.
TEST_F(ImportDefinitionTest, DefinitionFileCarriesTheColumnsToAnotherDocument)
{
    Define({kNumber, kSalary, "", kBonus, "modeimport"}, 2, 3);
    const std::string path = TestRoot() + "/import.ifs6";
    ASSERT_TRUE(State(*doc).SaveTo(path));

    // The second document has no fixture behind it: the special items must be added first, because
    // BuildItems looks up items 1 to 4 and names them.
    CDuzazoreDoc other;
    docbuild::AddSpecialItems(other);
    BuildItems(other);
    other.GetSettings().importRenameFlag = 1;
    State loaded(other);
    ASSERT_TRUE(loaded.LoadFrom(path));
    EXPECT_EQ(loaded.ColumnArray(), (std::vector<std::string>{kNumber, kSalary, "", kBonus, "modeimport"}));
    EXPECT_EQ(loaded.m_separator, 2);
    EXPECT_EQ(loaded.m_firstLine, 3);
    // Define left the writer's flag off, so a true value here can only be the reader's own
    // setting.
    EXPECT_TRUE(loaded.m_rename);
    EXPECT_FALSE(Holds(loaded.Keys(), State::kModeData));

    // An item the reader does not have shows as an ignored column.
    other.GetTable().Remove(other.GetTable().FindById("PRIMEANN"));
    // The bonus was column 3, counted from 0; it keeps its place as an ignored column, so the
    // columns after it still match the import file.
    ASSERT_TRUE(loaded.LoadFrom(path));
    EXPECT_EQ(loaded.Columns()[3].data, State::kIgnoredData);
}

TEST_F(ImportDefinitionTest, PayrollFileGivesItsOwnDefinition)
{
    Define({kNumber, kOvertime}, 1, 2);
    const std::string path = TestRoot() + "/salaires.sal6";
    ASSERT_TRUE(doc->SaveFile(path));
    Define({});
    State state(*doc);
    ASSERT_TRUE(state.LoadFrom(path));
    EXPECT_EQ(state.ColumnArray(), (std::vector<std::string>{kNumber, kOvertime}));
    EXPECT_EQ(state.m_separator, 1);
    EXPECT_EQ(state.m_firstLine, 2);

    // Neither definition: nothing changes and the user is told.
    ASSERT_TRUE(doc->SaveFile(path));
    // The file was saved again after Define({}), so it is a sound payroll file with no columns to
    // offer.
    TestUi().ExpectMessage(State::kMsgNoDefinition);
    EXPECT_FALSE(state.LoadFrom(path));
    EXPECT_EQ(state.ColumnArray(), (std::vector<std::string>{kNumber, kOvertime}));
    EXPECT_TRUE(TestUi().Verify());
}

TEST_F(ImportDefinitionTest, DamagedFileIsRefusedAndTheDialogStaysAsItWas)
{
    Define({kNumber, kSalary});
    // Built after Define, so it starts with the two columns that the failed load must leave alone.
    State state(*doc);
    const std::string path = WriteText("bad.ifs6", "not a definition");
    TestUi().ExpectMessage(State::kMsgDamaged);
    EXPECT_FALSE(state.LoadFrom(path));
    EXPECT_TRUE(TestUi().Verify());
    EXPECT_EQ(state.ColumnArray(), (std::vector<std::string>{kNumber, kSalary}));
}

// One changed byte in the column count, or a file cut in its gzip trailer:
// damage, never a definition of as many empty columns or one read whole.
TEST_F(ImportDefinitionTest, DamagedColumnCountOrCutTrailerIsDamage)
{
    const ImportDefinition written{2, 8, {kNumber, kSalary}};
    const std::string path = TestRoot() + "/written.ifs6";
    ASSERT_TRUE(WriteImportDefinitionFile(path, written));
    ImportDefinition read;
    // The same file unpacked reads as well.
    std::string plain = Unpacked(path);
    ASSERT_EQ(ReadImportDefinitionFile(WriteText("plain.ifs6", plain), read), ImportDefinitionRead::Read);
    EXPECT_EQ(read.columns, written.columns);
    // The count follows the chunk's header, the empty name, the separator
    // and the first line.
    const size_t count = plain.find("IMPT") + 8 + 1 + 2 + 2;
    // The count is stored low byte first: 2 for the two columns written. This also proves that the
    // offset is right before the next byte is changed.
    ASSERT_EQ(plain[count], 2);
    // Setting the second byte turns the count 2 into 0x5502, or 21762 columns, far more than the
    // file has bytes for.
    plain[count + 1] = 0x55;
    EXPECT_EQ(ReadImportDefinitionFile(WriteText("count.ifs6", plain), read), ImportDefinitionRead::Damaged);

    const std::string packed = ReadFileBytes(path);
    // A gzip trailer is 8 bytes, a checksum and a length of 4 bytes each. Cuts of 1 to 8 bytes
    // therefore leave the packed data whole, and only a reader that checks the trailer notices.
    for (size_t cut = 1; cut <= 8; ++cut) {
        SCOPED_TRACE(cut);
        const std::string shorter = WriteText("cut.ifs6", packed.substr(0, packed.size() - cut));
        EXPECT_EQ(ReadImportDefinitionFile(shorter, read), ImportDefinitionRead::Damaged);
    }
    // The damaged reads all used the same target, which still holds the columns of the one good
    // read.
    EXPECT_EQ(read.columns, written.columns);
}

// The model's definition offers the four columns that name a salary.
using ModelImportDefinitionTest = ModelEmployeeTest;

// The expected keys come from the model's own special fields, not from fixed item numbers, so
// renumbering its items does not break the test; the order number, month, year, mode does matter.
TEST_F(ModelImportDefinitionTest, ModelOffersNumberMonthYearAndModeColumns)
{
    State state(m_doc);
    ASSERT_EQ(state.Keys().size(), 4u);
    const int specials[] = {rub::kSpecialUniqueNumber, rub::kSpecialCurrentPeriod, rub::kSpecialYear};
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(state.Keys()[i].data, State::kKeyData | m_doc.GetTable().GetSpecialField(specials[i])) << i;
    EXPECT_EQ(state.Keys()[3].data, State::kModeData);
}

}  // namespace
