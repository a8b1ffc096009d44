/*
 * Checks that a database survives being written to and read from a gzip-packed file, and that Read
 * tells good, older, repairable and damaged contents apart. Some tests fill a database through
 * Define and Add, write it and read it back into a second object. Others assemble the unpacked
 * bytes by hand, store them with WriteRaw and look at the status and the contents that Read
 * leaves. Both ways go through the one path that SetUp makes, and the database gets that path by
 * SetName before Read or Write.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <memory>
#include <string>

#include "gralm32/CAccess.h"
#include "gralm32/CCursor.h"
#include "gralm32/CDatabase.h"
#include "gralm32/CRecord.h"
#include "gralm32/GralmState.h"
#include "gralm32/GralmStatus.h"
#include "gralm32/tests/DatabaseBytes.h"
#include "testsupport/TestFiles.h"
#include "testsupport/TestRoot.h"
#include "testsupport/TestUi.h"

namespace {

using namespace dbbytes;

enum Field : int16_t { kName = 0, kNumber = 1, kSalary = 2, kAmount = 3, kCodes = 4 };

class CDatabaseFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The state is shared by the whole program; the reset undoes changes such as the raised
        // maxRecords in HeaderChecks.
        GralmState::Get().Reset();
        dir = norvale::testing::MakeTestFolder("db");
        path = dir + "/DATA.DB0";
    }

    // A database of employees: name, unique number, salary, amount, codes.
    void Define(CDatabase& db)
    {
        db.SetName(path.c_str());
        // A failing ASSERT in this helper ends just Define, and the calling test goes on.
        ASSERT_EQ(db.CreateField(kName, "NOM", FIELDSTRING, 0, 0, "info", 4), kGralmOk);
        // The first flag makes NUMERO unique, which creates its index in access slot 0; in the
        // next line the second flag makes SALAIRE slow.
        ASSERT_EQ(db.CreateField(kNumber, "NUMERO", FIELDLONG, 1, 0, nullptr, 0), kGralmOk);
        ASSERT_EQ(db.CreateField(kSalary, "SALAIRE", FIELDLONG, 0, 1, nullptr, 0), kGralmOk);
        ASSERT_EQ(db.CreateField(kAmount, "MONTANT", FIELDLONGLONG, 0, 0, nullptr, 0), kGralmOk);
        ASSERT_EQ(db.CreateField(kCodes, "CODES", FIELDSHORT, 0, 0, 1, nullptr, 0), kGralmOk);
    }

    int16_t Add(CDatabase& db, const char* name, int32_t number, int32_t salary)
    {
        std::unique_ptr<CRecord> r(db.NewRecord());
        r->CreateField(kName, name);
        r->CreateField(kNumber, number);
        r->CreateField(kSalary, salary);
        r->CreateField(kAmount, Fract64(salary * 100 + 5, 2));
        r->CreateField(kCodes, 1, int16_t(number));
        int16_t unique = 0;
        return r->PutRecord(unique, 1);
    }

    // Read expects packed content, so the handmade bytes are packed first.
    void WriteRaw(const std::string& bytes) { std::ofstream(path, std::ios::binary) << Gzip(bytes); }

    std::string dir, path;
};

TEST_F(CDatabaseFileTest, RoundTripKeepsDefinitionsUserDataAccessesAndRecords)
{
    std::string reserved;
    {
        // The block ends the first database before the second reads, so what comes back can come
        // from the files alone.
        CDatabase db;
        Define(db);
        for (int i = 0; i < 20; ++i)
            ASSERT_EQ(Add(db, ("emp" + std::to_string(i)).c_str(), 100 + i, 5000 - i * 10), kGralmOk);
        CAccess bySalary(&db, 0);
        bySalary.SetName("par salaire");
        bySalary.SortSet(0, kSalary, 1);
        // Salaries run from 5000 down to 4810 in steps of 10, so ten of them lie above 4900 and
        // 4910 is the lowest.
        bySalary.ExtractSet(0, kSalary, CAccess::kGreater, int32_t(4900));
        int16_t n = -1;
        ASSERT_EQ(bySalary.PutAccess(n), kGralmOk);
        EXPECT_EQ(n, 1);  // slot 0 is the unique index of NUMERO
        bySalary.UpdateAccess();
        ASSERT_EQ(db.Write(0), 0);
    }
    CDatabase back;
    back.SetName(path.c_str());
    ASSERT_EQ(back.Read(), kGralmOk);
    EXPECT_EQ(back.NbOfRecords32(), 20);
    EXPECT_EQ(back.NbOfFields(), 5);
    EXPECT_STREQ(back.GetFieldName(kSalary), "SALAIRE");
    EXPECT_EQ(back.IsSlow(kSalary), 1);
    EXPECT_EQ(back.IsArray(kCodes), 1);
    const uint8_t* user = nullptr;
    int16_t length = 0;
    ASSERT_EQ(back.GetFieldUser(kName, user, length), kGralmOk);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(user), size_t(length)), "info");
    EXPECT_EQ(back.GetFieldUser(kSalary, user, length), kGralmNoUserData);
    std::string name;
    ASSERT_EQ(back.GetAccessName(1, name), kGralmOk);
    EXPECT_EQ(name, "par salaire");
    // 300 lies outside the slots, while 7 is a valid slot that holds nothing.
    EXPECT_EQ(back.GetAccessName(300, name), kGralmAccessOutOfRange);
    EXPECT_EQ(back.GetAccessName(7, name), kGralmNoSuchAccess);

    CAccess loaded(&back, 0);
    ASSERT_EQ(loaded.GetAccess(1), kGralmOk);
    EXPECT_TRUE(loaded.IsUpToDate());  // its list file was trusted
    ASSERT_EQ(loaded.NbOfRecords(), 10);
    CRecord* first = nullptr;
    back.GetRecord32(first, loaded.ListAt(0));
    int32_t salary = 0;
    first->GetFieldPtr(kSalary, &salary);
    EXPECT_EQ(salary, 4910);
    Fract64 amount;
    first->GetFieldPtr(kAmount, &amount);
    EXPECT_EQ(amount, Fract64(491005, 2));
    back.TrashRecord(first);

    std::unique_ptr<CRecord> found(back.NewRecord());
    EXPECT_EQ(found->FindRecord(kNumber, 105), kGralmOk);
    const char* text = nullptr;
    found->GetFieldPtr(kName, &text);
    EXPECT_STREQ(text, "emp5");
    EXPECT_EQ(found->FindRecord(kNumber, 999), kGralmValueNotFound);
    // 4950 exists, but FindRecord works through the index of a unique field and SALAIRE has none.
    EXPECT_EQ(found->FindRecord(kSalary, 4950), kGralmNotUnique);
    EXPECT_EQ(found->FindRecord(200, 1), kGralmFieldAbsent);
}

// The stamp links the database file and its list files. A full write gives both the same stamp;
// the quick write gives the database a new one and leaves the list file behind, so the list no
// longer fits and has to be rebuilt.
TEST_F(CDatabaseFileTest, WritesDrawANewStampAndStaleListsAreRebuilt)
{
    CDatabase db;
    Define(db);
    Add(db, "a", 1, 10);
    CAccess all(&db, 0);
    all.SortSet(0, kSalary, 1);
    int16_t n = -1;
    all.PutAccess(n);
    all.UpdateAccess();
    ASSERT_EQ(db.Write(0), 0);
    const int32_t first = db.GetStamp();
    Add(db, "b", 2, 20);
    ASSERT_EQ(db.Write(1), 0);  // quick: the list file keeps the older stamp
    EXPECT_NE(db.GetStamp(), first);

    CDatabase back;
    back.SetName(path.c_str());
    ASSERT_EQ(back.Read(), kGralmOk);
    CAccess loaded(&back, 0);
    loaded.GetAccess(n);
    // Tested before NbOfRecords, as asking for the count rebuilds the list. The stored list held
    // one record, the rebuilt one holds two.
    EXPECT_FALSE(loaded.IsUpToDate());
    EXPECT_EQ(loaded.NbOfRecords(), 2);  // rebuilt
}

TEST_F(CDatabaseFileTest, EveryWriteStampLiesWithin0And32767)
{
    CDatabase db;
    Define(db);
    Add(db, "a", 1, 10);
    for (int i = 0; i < 40; ++i) {
        ASSERT_EQ(db.Write(1), 0);
        // The stamp lies at byte 20040 of the unpacked file; writing forty times checks as many
        // drawn values.
        const int32_t stamp = Get32(Gunzip(norvale::testing::ReadFileBytes(path)), 20040);
        EXPECT_GE(stamp, 0);
        EXPECT_LE(stamp, 32767);
        EXPECT_EQ(stamp, db.GetStamp());
    }
}

TEST_F(CDatabaseFileTest, ARecordStoredTwiceIsKeptOnceAsTheSecondCopy)
{
    {
        CDatabase db;
        Define(db);
        for (int i = 0; i < 4; ++i)
            ASSERT_EQ(Add(db, "x", 10 + i, 100 * i), kGralmOk);
        ASSERT_EQ(db.Write(0), 0);
    }
    // One bit of record 3's tag flipped makes it a second copy of record 1.
    std::string bytes = Gunzip(norvale::testing::ReadFileBytes(path));
    std::string tag;
    // A tag is -9 minus the record number: record 3 has -12, low byte 0xF4. Flipping 0x02 in it
    // gives 0xF6, which is -10, the tag of record 1.
    Put32(tag, -12);
    // The search runs from the end, where the last record's block lies, so that an equal byte run
    // further up is not hit.
    const size_t at = bytes.rfind(tag);
    ASSERT_NE(at, std::string::npos);
    bytes[at] ^= 0x02;
    WriteRaw(bytes);
    norvale::testing::TestUi().ExpectMessageText("fiche lue \xE0 double");
    norvale::testing::TestUi().ExpectMessageText("Nombre de fiches relues = 3");
    CDatabase db;
    db.SetName(path.c_str());
    ASSERT_EQ(db.Read(), kGralmOk);
    EXPECT_EQ(db.NbOfRecords32(), 3);
    CAccess stored(&db, 0);  // no sort key: storage order
    int16_t n = -1;
    ASSERT_EQ(stored.PutAccess(n), kGralmOk);
    stored.UpdateAccess();
    ASSERT_EQ(stored.NbOfRecords(), 3);
    // Record 1 stands last because its first copy was dropped and the second one sits after record
    // 2.
    EXPECT_EQ((std::vector<int32_t>{stored.ListAt(0), stored.ListAt(1), stored.ListAt(2)}),
              (std::vector<int32_t>{0, 2, 1}));

    CAccess all(&db, 0);
    all.SortSet(0, kSalary, 1);
    // n still holds the number of the first access; -1 asks for a free slot again.
    ASSERT_EQ(all.PutAccess(n = -1), kGralmOk);
    all.UpdateAccess();
    std::vector<int32_t> numbers;
    CCursor cursor(&db, 0);
    ASSERT_EQ(cursor.UseAccess(n), kGralmOk);
    int32_t count = 0;
    cursor.GetCount32(count);
    for (int32_t i = 0; i < count; ++i) {
        CRecord* r = nullptr;
        cursor.SetCursor32(i);
        ASSERT_EQ(cursor.GetRecord(r), kGralmOk);
        int32_t number = 0;
        r->GetFieldPtr(kNumber, &number);
        numbers.push_back(number);
        db.TrashRecord(r);
    }
    EXPECT_EQ(numbers, (std::vector<int32_t>{10, 12, 13}));  // record 1 holds the later copy
    std::unique_ptr<CRecord> found(db.NewRecord());
    EXPECT_EQ(found->FindRecord(kNumber, 11), kGralmValueNotFound);
    EXPECT_EQ(found->FindRecord(kNumber, 13), kGralmOk);
    int16_t status = 0;
    // The unique index must have dropped number 11 too, or it would list four records.
    EXPECT_EQ(db.LookupAccess(db.Header().fields[kNumber].uniqueAccess, status)->NbOfRecords(), 3);
}

TEST_F(CDatabaseFileTest, UniqueFieldsAndTheirIndexes)
{
    CDatabase db;
    Define(db);
    EXPECT_EQ(db.CreateField(9, "X", FIELDLONG, 1, 0, 1, nullptr, 0), kGralmUniqueArray);
    // A refused definition leaves no field behind.
    EXPECT_EQ(db.GetFieldType(9), FIELDUNDEFINED);
    ASSERT_EQ(Add(db, "a", 1, 10), kGralmOk);
    std::unique_ptr<CRecord> twin(db.NewRecord());
    twin->CreateField(kNumber, int32_t(1));
    int16_t field = -1;
    EXPECT_EQ(twin->PutRecord(field, 1), kGralmDuplicateUnique);
    EXPECT_EQ(field, kNumber);
    EXPECT_EQ(db.NbOfRecords32(), 1);
    EXPECT_EQ(twin->CheckPutRecord(field), kGralmDuplicateUnique);

    CAccess probe(&db, 1);
    EXPECT_EQ(probe.GetAccess(0), kGralmNoSuchAccess);  // a unique index by its number
    EXPECT_EQ(probe.GetAccess(-0), kGralmNoSuchAccess);
    ASSERT_EQ(db.CreateField(kSalary, "SALAIRE", FIELDLONG, 1, 0, nullptr, 0), kGralmOk);
    int16_t status = 0;
    ASSERT_TRUE(db.LookupAccess(1, status));
    EXPECT_EQ(probe.GetAccess(1), kGralmNoSuchAccess);
    // A unique index is hidden from GetAccess by its plain number and is opened by the negated
    // one. Slot 0 cannot be negated, so NUMERO's index stays out of reach this way.
    EXPECT_EQ(probe.GetAccess(-1), kGralmOk);
    EXPECT_STREQ(probe.GetName(), "_UNIQ_002_SALAIRE");
    ASSERT_EQ(db.CreateField(kSalary, "SALAIRE", FIELDLONG, 0, 0, nullptr, 0), kGralmOk);
    EXPECT_FALSE(db.LookupAccess(1, status));  // not unique any more: its index goes

    // Slot 0 keeps NUMERO's index, and 249 fillers bring the total to 250, which leaves no slot
    // for another index.
    for (int16_t f = 10; f < 10 + 249; ++f) {
        CAccess filler(&db, 1);
        int16_t n = -1;
        if (filler.PutAccess(n) != kGralmOk)
            break;
    }
    EXPECT_EQ(db.CreateField(20, "Y", FIELDLONG, 1, 0, nullptr, 0), kGralmNoFreeUniqueAccess);
}

TEST_F(CDatabaseFileTest, ReadingKeepsAnOrdinaryAccessAndRemakesALostIndex)
{
    // Field 1 unique, naming access 0, which is an ordinary access.
    Header h;
    // The field is marked unique and gives access 0 as its index, but the block added below
    // describes an ordinary access in that slot. Read must leave that access alone and build the
    // index in the next free slot, 1.
    h.fields = {{1, Descriptor("NUMERO", 3, 1, 0, 0)}};
    h.fieldCount = 1;
    h.accessCount = 1;
    h.highest = 0;
    h.count = 1;
    std::string file = NewHeader(h) + UserData(250) + AccessBlock(0, "ordinaire", 1, 77, 0);
    std::string block;
    Put32(block, -9);
    Put16(block, 0);
    // 14 bytes are in use out of 16 stored, so two zero bytes follow the body.
    Put16(block, 14);
    Put16(block, 0);
    Put16(block, 16);
    block += LongBody(1, 42) + std::string(2, '\0');
    WriteRaw(file + block);
    CDatabase db;
    db.SetName(path.c_str());
    ASSERT_EQ(db.Read(), kGralmOk);
    std::string name;
    ASSERT_EQ(db.GetAccessName(0, name), kGralmOk);
    EXPECT_EQ(name, "ordinaire");
    ASSERT_EQ(db.GetAccessName(1, name), kGralmOk);
    EXPECT_EQ(name, "_UNIQ_001_NUMERO");
    std::unique_ptr<CRecord> r(db.NewRecord());
    // The lookup goes through the index that Read made, so it proves the index was filled as well.
    EXPECT_EQ(r->FindRecord(1, 42), kGralmOk);
}

TEST_F(CDatabaseFileTest, ARecordNeedingRepairIsStoredRepaired)
{
    Header h;
    h.fields = {{1, Descriptor("N", 3)}, {2, Descriptor("M", 3)}};
    h.fieldCount = 2;
    h.count = 1;
    // Field 1 sound, field 2 pointing far past the used bytes.
    std::string body;
    // A body starts with the field count, its size and the used bytes, then one pair of field
    // number and offset per field. Two pairs end at 6 + 2 * 4 = 14, where the value 42 lies; its
    // four bytes bring the used length to 18.
    Put16(body, 2);
    Put16(body, 20);
    Put16(body, 18);
    Put16(body, 1);
    Put16(body, 14);
    Put16(body, 2);
    Put16(body, 9000);
    Put32(body, 42);
    body.resize(20, '\0');
    std::string block;
    Put32(block, -9);
    Put16(block, 0);
    Put16(block, 20);
    Put16(block, 0);
    Put16(block, 20);
    WriteRaw(NewHeader(h) + UserData(250) + block + body);
    CDatabase db;
    db.SetName(path.c_str());
    ASSERT_EQ(db.Read(), kGralmOk);
    CRecord* r = nullptr;
    db.GetRecord32(r, 0);
    int32_t v = 0;
    EXPECT_EQ(r->GetFieldPtr(1, &v), kGralmOk);
    EXPECT_EQ(v, 42);
    EXPECT_EQ(r->GetFieldPtr(2, &v), kGralmFieldAbsent);
    // Checks the kept body itself: the bad entry must be gone from the bytes, not just be passed
    // over by GetFieldPtr.
    std::string stored = r->BodyBytes();
    EXPECT_EQ(CRecord::CheckBody(stored, db, false, nullptr), CRecord::BodyCheck::Intact);
    db.TrashRecord(r);
}

TEST_F(CDatabaseFileTest, LargeDatabasesGoThroughTheProgressWindow)
{
    {
        CDatabase db;
        db.SetName(path.c_str());
        db.CreateField(0, "N", FIELDLONG, 0, 0, nullptr, 0);
        for (int32_t i = 0; i < 5001; ++i) {
            std::unique_ptr<CRecord> r(db.NewRecord());
            r->CreateField(0, i);
            r->PutRecord();
        }
        ASSERT_EQ(db.Write(0), 0);
    }
    CDatabase back;
    back.SetName(path.c_str());
    ASSERT_EQ(back.Read(), kGralmOk);
    EXPECT_EQ(back.NbOfRecords32(), 5001);
    CAccess all(&back, 1);
    all.SortSet(0, 0, 1 | CAccess::kKeyDescending);
    all.UpdateAccess();
    EXPECT_EQ(all.ListAt(0), 5000);
    EXPECT_EQ(back.DeleteField(0), kGralmOk);
}

TEST_F(CDatabaseFileTest, HeaderChecks)
{
    const auto readRaw = [this](const std::string& bytes) {
        WriteRaw(bytes);
        CDatabase db;
        db.SetName(path.c_str());
        return db.Read();
    };
    Header h;
    h.fields = {{0, Descriptor("N", 3)}};
    h.fieldCount = 1;
    EXPECT_EQ(readRaw(NewHeader(h) + UserData(250)), kGralmOk);
    Header zero = h;
    zero.status = 0;
    EXPECT_EQ(readRaw(NewHeader(zero) + UserData(250)), kGralmHeaderStatusZero);
    Header tooMany = h;
    // No user data follows the header: the record limit is refused before anything after the
    // header is read.
    tooMany.highest = 32767;
    EXPECT_EQ(readRaw(NewHeader(tooMany)), kGralmTooManyRecords);
    // With the limit raised, the same excess is reported by another status. The default has to
    // come back below, as later cases read with it.
    GralmState::Get().maxRecords = 200000;
    tooMany.highest = 200000;
    EXPECT_EQ(readRaw(NewHeader(tooMany)), kGralmTooManyRecordsHigh);
    GralmState::Get().maxRecords = GralmState::kDefaultMaxRecords;
    EXPECT_EQ(readRaw(std::string(100, 'x')), kGralmOldHeaderUnknown);
    Header unknown = h;
    unknown.format = 0x12345678;
    EXPECT_EQ(readRaw(NewHeader(unknown) + UserData(250)), kGralmOldHeaderUnknown);
    EXPECT_EQ(readRaw(NewHeader(h) + UserData(100)), kGralmDamaged);  // ends in the user data

    CDatabase missing;
    missing.SetName((dir + "/none.db0").c_str());
    EXPECT_EQ(missing.Read(), kGralmNotFound);
}

TEST_F(CDatabaseFileTest, OlderFormsAreRead)
{
    // The older header: 200 fields, 200 user-data entries, records as
    // "rcrd"/"rdel" entries.
    Header h;
    h.fields = {{0, Descriptor("N", 3)}, {199, Descriptor("Z", 1)}};
    h.fieldCount = 2;
    h.status = 1;
    h.highest = 2;
    h.count = 2;
    std::string records = "rcrd";
    records += LongBody(0, 11).substr(0, 6) + LongBody(0, 11).substr(6);
    // A deleted entry uses up a number without a body: it is record 1, so the next record is
    // number 2 and the highest number 2 goes with a count of 2.
    records += "rdel";
    records += "rcrd" + LongBody(0, 33);
    WriteRaw(OldHeader(h) + UserData(200) + records);
    CDatabase db;
    db.SetName(path.c_str());
    ASSERT_EQ(db.Read(), kGralmOk);
    EXPECT_EQ(db.Header().status, 1);
    EXPECT_EQ(db.NbOfRecords32(), 2);
    EXPECT_TRUE(db.HasRecord(0));
    EXPECT_FALSE(db.HasRecord(1));
    CRecord* r = nullptr;
    db.GetRecord32(r, 2);
    int32_t v = 0;
    r->GetFieldPtr(0, &v);
    EXPECT_EQ(v, 33);
    db.TrashRecord(r);

    // The same records under the new header with stamp EB.
    Header eb = h;
    eb.status = 3;
    // This stamp joins the newer header and its 250 user-data entries with the older record
    // entries.
    eb.format = 0x2AB433EB;
    WriteRaw(NewHeader(eb) + UserData(250) + records);
    CDatabase db2;
    db2.SetName(path.c_str());
    ASSERT_EQ(db2.Read(), kGralmOk);
    EXPECT_EQ(db2.NbOfRecords32(), 2);
}

TEST_F(CDatabaseFileTest, DamagedFilesGive214AndAnEmptyDatabase)
{
    Header h;
    h.fields = {{0, Descriptor("N", 3)}};
    h.fieldCount = 1;
    h.accessCount = 1;
    const std::string head = NewHeader(h) + UserData(250);
    std::string badType = head;
    // Descriptors begin at byte 30, and the type lies 22 bytes into one.
    Set16(badType, 30 + 22, 9);
    Header negative = h;
    negative.highest = -4;
    Header many = h;
    many.accessCount = 251;
    std::string repeated = NewHeader([&] {
                               Header two = h;
                               two.accessCount = 2;
                               return two;
                           }()) +
                           UserData(250) + AccessBlock(3, "a", 0, 77, 0) + AccessBlock(3, "b", 0, 77, 0);
    std::string criteria31 = head + AccessBlock(0, "a", -1, 77, 0);
    // The criteria count follows the four-byte tag, and the key count lies two bytes after it.
    Set16(criteria31, head.size() + 4, 31);
    std::string keys11 = head + AccessBlock(0, "a", 0, 77, 0);
    Set16(keys11, head.size() + 6, 11);
    std::string keyField = head + AccessBlock(0, "a", 0, 77, 0);
    // The block ends with its one 8-byte sort key, which begins with the field number. 249 is the
    // highest field number, so 250 is just outside.
    Set16(keyField, keyField.size() - 8, 250);
    std::string userLength = NewHeader(h);
    userLength += UserData(250);
    Set16(userLength, 20444, -3);
    Header oldForm = h;
    // Without accesses the record entries follow the user data directly, where the last two cases
    // put a bad tag and a used length of 4, shorter than the 6-byte head of a body.
    oldForm.accessCount = 0;
    oldForm.format = 0x2AB433EA;
    oldForm.highest = 1;
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"descriptor type 9", badType},
        {"negative highest number", NewHeader(negative) + UserData(250)},
        {"251 accesses", NewHeader(many) + UserData(250)},
        {"no accs tag", head + "xxxx" + std::string(100, '\0')},
        {"an access number repeated", repeated},
        {"31 criteria", criteria31},
        {"11 sort keys", keys11},
        {"a sort key on field 250", keyField},
        {"a negative user-data length", userLength},
        {"the stream ends in an access block", head + AccessBlock(0, "a", 0, 77, 0).substr(0, 40)},
        {"an older record tag", NewHeader(oldForm) + UserData(250) + "rcrX"},
        {"an older record used below 6",
         NewHeader(oldForm) + UserData(250) + "rcrd" + std::string("\0\0\x10\0\x04\0", 6)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteRaw(c.bytes);
        CDatabase db;
        db.SetName(path.c_str());
        EXPECT_EQ(db.Read(), kGralmDamaged);
        // A failure halfway must not leave what had been read up to then.
        EXPECT_EQ(db.NbOfRecords32(), 0);
        EXPECT_EQ(db.NbOfAccess(), 0);
    }
}

TEST_F(CDatabaseFileTest, DeleteFieldWalksTheRecordsAndTheAccesses)
{
    CDatabase db;
    Define(db);
    for (int i = 0; i < 5; ++i)
        Add(db, "x", i, i);
    // The deleted record leaves a hole in the numbers that DeleteField has to step over.
    CRecord* gap = nullptr;
    db.GetRecord32(gap, 2);
    gap->DelRecord();
    db.TrashRecord(gap);
    CAccess a(&db, 0);
    a.SortSet(0, kName, 1);
    a.SortSet(1, kSalary, 1);
    a.ExtractSet(0, kName, CAccess::kEqual, "x*");
    a.ExtractSet(1, kSalary, CAccess::kGreater, int32_t(0));
    int16_t n = -1;
    a.PutAccess(n);
    ASSERT_EQ(db.DeleteField(kName), kGralmOk);
    EXPECT_EQ(db.DeleteField(kName), kGralmNotFound);
    EXPECT_EQ(db.GetFieldType(kName), FIELDUNDEFINED);
    for (int32_t r : {0, 1, 3, 4}) {
        CRecord* copy = nullptr;
        db.GetRecord32(copy, r);
        EXPECT_EQ(copy->FieldPresent(kName), 0);
        EXPECT_EQ(copy->FieldPresent(kSalary), 1);
        db.TrashRecord(copy);
    }
    int16_t status = 0;
    // The stored access is looked at, not the copy a. Place 0 becomes empty and place 1 stays
    // where it is: keys and criteria do not move up.
    CAccess* stored = db.LookupAccess(n, status);
    int16_t field = 0;
    uint32_t flags = 0;
    EXPECT_EQ(stored->SortGet(0, field, flags), kGralmKeyEmpty);
    EXPECT_EQ(stored->SortGet(1, field, flags), kGralmOk);
    ExtractDescr c{};
    EXPECT_EQ(stored->ExtractGet(0, c), kGralmCriterionEmpty);
    EXPECT_EQ(stored->ExtractGet(1, c), kGralmOk);
}

TEST_F(CDatabaseFileTest, TheWrittenBytesFollowTheLayout)
{
    {
        CDatabase db;
        Define(db);
        Add(db, "a", 7, 10);
        // NUMERO's index has slot 0 and the fillers take 1 to 9, so the next access gets 10, which
        // shows up as 0a in the name of its list file.
        for (int i = 0; i < 9; ++i) {
            CAccess filler(&db, 1);
            int16_t n = -1;
            filler.PutAccess(n);
        }
        CAccess tenth(&db, 0);
        tenth.SetName("dixieme");
        tenth.SortSet(0, kSalary, 1);
        // Stored with the upper-case bit, A* takes the record named "a", so the list holds one
        // number.
        tenth.ExtractSet(0, kName, 0x101, "A*");
        int16_t n = -1;
        tenth.PutAccess(n);
        ASSERT_EQ(n, 10);
        tenth.UpdateAccess();
        db.LookupAccess(10, n)->UpdateAccess();
        ASSERT_EQ(db.Write(0), 0);
    }
    const std::string bytes = Gunzip(norvale::testing::ReadFileBytes(path));
    EXPECT_EQ(Get16(bytes, 20038), 3);                      // status
    EXPECT_EQ(uint32_t(Get32(bytes, 20440)), 0x2AB433ECu);  // format stamp
    EXPECT_EQ(Get32(bytes, 20048), 1);                      // record count
    EXPECT_EQ(Get16(bytes, 20034), 11);                     // accesses
    EXPECT_EQ(bytes.substr(30 + 80 * kSalary, 7), "SALAIRE");
    EXPECT_EQ(Get16(bytes, 30 + 80 * kNumber + 24), 1);  // unique
    EXPECT_EQ(Get16(bytes, 30 + 80 * kNumber + 30), 0);  // its index
    EXPECT_EQ(Get16(bytes, 30 + 80 * kCodes + 32), 1);   // array
    size_t pos = 20444;
    EXPECT_EQ(Get16(bytes, pos), 4);  // NOM's user data
    EXPECT_EQ(bytes.substr(pos + 4, 4), "info");
    pos += 8;
    // An entry is 4 bytes and then its data; the steps lead to the first access block whatever the
    // lengths are.
    for (int i = 1; i < 250; ++i)
        pos += 4 + size_t(Get16(bytes, pos));
    const int32_t stamp = Get32(bytes, 20040);
    for (int a = 0; a < 11; ++a) {
        ASSERT_EQ(bytes.substr(pos, 4), "accs") << a;
        const int criteria = Get16(bytes, pos + 4), keys = Get16(bytes, pos + 6);
        EXPECT_EQ(Get16(bytes, pos + 8), a);
        EXPECT_EQ(Get16(bytes, pos + 10), -1);
        EXPECT_EQ(Get32(bytes, pos + 12), stamp);
        if (a == 10) {
            EXPECT_EQ(bytes.substr(pos + 28, 7), "dixieme");
            EXPECT_EQ(criteria, 1);
            // A criterion takes 232 bytes and ends with this 4-byte marker at 228, so the sort key
            // starts at 78 + 232.
            EXPECT_EQ(uint32_t(Get32(bytes, pos + 78 + 228)), 0x2BC433DDu);  // the criterion's marker
            EXPECT_EQ(bytes.substr(pos + 78 + 8, 2), "A*");
            EXPECT_EQ(Get16(bytes, pos + 78 + 232), kSalary);  // the key's field
        }
        // The fixed part of a block is 78 bytes, a criterion 232 and a key 8; a wrong step would
        // miss the next tag.
        pos += 78 + 232 * size_t(criteria) + 8 * size_t(keys);
    }
    // The record block: tag -9, a plain body whose amount is low word first.
    EXPECT_EQ(Get32(bytes, pos), -9);
    EXPECT_EQ(Get16(bytes, pos + 8), 0);
    const std::string body = bytes.substr(pos + 12, size_t(Get16(bytes, pos + 6)));
    const int count = Get16(body, 0);
    for (int k = 0; k < count; ++k) {
        if (Get16(body, 6 + 4 * k) == kAmount) {
            const size_t at = size_t(Get16(body, 6 + 4 * k + 2));
            EXPECT_EQ(Get32(body, at), Fract64(1005, 2).Low());
            EXPECT_EQ(uint32_t(Get32(body, at + 4)), Fract64(1005, 2).High());
        }
    }
    // The list file of access 10.
    const std::string list = norvale::testing::ReadFileBytes(dir + "/DATA.$B0/acc0a.acc");
    // 8 bytes of head and 2 for the one listed record.
    ASSERT_EQ(list.size(), 8u + 2);
    EXPECT_EQ(Get32(list, 0), 0);
    // The same stamp as in the database file is what lets Read accept the list.
    EXPECT_EQ(Get32(list, 4), stamp);
}

}  // namespace
