// The database files in tests/data, made by our writer: each is read back
// here. With NORVALE_WRITE_FIXTURES set, the writer test makes them anew.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "gralm32/CAccess.h"
#include "gralm32/CCursor.h"
#include "gralm32/CDatabase.h"
#include "gralm32/CRecord.h"
#include "gralm32/GralmState.h"
#include "gralm32/GralmStatus.h"

namespace {

const std::string kData = GRALM_TEST_DATA;

// Defines one scalar field of each type and three array fields. AddRecords fills them by these
// numbers, so the two functions must change together.
void EveryType(CDatabase& db)
{
    db.CreateField(0, "TEXTE", FIELDSTRING, 0, 0, "u", 1);
    db.CreateField(1, "COURT", FIELDSHORT, 0, 0, nullptr, 0);
    db.CreateField(2, "NUMERO", FIELDLONG, 1, 0, nullptr, 0);
    db.CreateField(3, "MONTANT", FIELDLONGLONG, 0, 0, nullptr, 0);
    db.CreateField(4, "REEL", FIELDDOUBLE, 0, 0, nullptr, 0);
    db.CreateField(5, "TEXTES", FIELDSTRING, 0, 0, 1, nullptr, 0);
    db.CreateField(6, "COURTS", FIELDSHORT, 0, 0, 1, nullptr, 0);
    db.CreateField(7, "LONGS", FIELDLONG, 0, 0, 1, nullptr, 0);
}

void AddRecords(CDatabase& db, int count, size_t textLength)
{
    // Values follow from i, so record 3 holds the letter d repeated, 3, 1003, 3.75 and 0.75. The
    // first two arrays are written past element 0 on purpose, which puts empty elements into the
    // files.
    for (int i = 0; i < count; ++i) {
        std::unique_ptr<CRecord> r(db.NewRecord());
        r->CreateField(0, std::string(textLength, char('a' + i % 26)).c_str());
        r->CreateField(1, int16_t(i));
        r->CreateField(2, int32_t(1000 + i));
        r->CreateField(3, Fract64(i * 125, 2));
        r->CreateField(4, i / 4.0);
        r->CreateField(5, 1, "deux");
        r->CreateField(6, 2, int16_t(-i));
        r->CreateField(7, 0, int32_t(70000 + i));
        r->PutRecord();
    }
}

// The expected record count has to match what the writer test stores under the same name.
struct Fixture {
    const char* name;
    int records;
};
// gaps.db0 has 6 because eight records are added and two deleted.
const Fixture kFixtures[] = {
    {"empty.db0", 0}, {"types.db0", 3}, {"accesses.db0", 12}, {"gaps.db0", 6}, {"pages.db0", 40}};

TEST(DatabaseFixturesTest, WriterMakesTheFixtures)
{
    // An ordinary run leaves the stored files alone. When the variable is set, this test comes
    // before the reading test in the file, so by default the new files are read back in the same
    // run.
    if (!std::getenv("NORVALE_WRITE_FIXTURES"))
        GTEST_SKIP() << "set NORVALE_WRITE_FIXTURES to write the fixtures again";
    GralmState::Get().Reset();
    {
        // Each database lives in its own block and is gone before the next one is built.
        CDatabase db;
        db.SetName((kData + "/empty.db0").c_str());
        ASSERT_EQ(db.Write(0), 0);
    }
    {
        CDatabase db;
        db.SetName((kData + "/types.db0").c_str());
        EveryType(db);
        AddRecords(db, 3, 5);
        ASSERT_EQ(db.Write(0), 0);
    }
    {
        CDatabase db;
        db.SetName((kData + "/accesses.db0").c_str());
        EveryType(db);
        AddRecords(db, 12, 8);
        CAccess bySalary(&db, 0);
        bySalary.SetName("par montant");
        // Sorts on field 3, MONTANT, while the extraction below uses field 1, COURT. The access is
        // defined completely before it is put into the database, and updated before the file is
        // written.
        bySalary.SortSet(0, 3, 2);
        bySalary.ExtractSet(0, 1, CAccess::kGreater, int16_t(3), int16_t(-1));
        int16_t n = -1;
        bySalary.PutAccess(n);
        bySalary.UpdateAccess();
        ASSERT_EQ(db.Write(0), 0);
    }
    {
        CDatabase db;
        db.SetName((kData + "/gaps.db0").c_str());
        EveryType(db);
        AddRecords(db, 8, 3);
        // Both numbers lie inside the range 0 to 7, so the file has unused numbers between stored
        // records and not just at its end.
        for (int32_t gone : {2, 5}) {
            CRecord* r = nullptr;
            db.GetRecord32(r, gone);
            r->DelRecord();
            db.TrashRecord(r);
        }
        ASSERT_EQ(db.Write(0), 0);
    }
    {
        CDatabase db;
        db.SetName((kData + "/pages.db0").c_str());
        EveryType(db);
        // The text stays below the 1999 characters a field may hold, while 40 records make 76000
        // characters of text in all.
        AddRecords(db, 40, 1900);
        ASSERT_EQ(db.Write(0), 0);
    }
}

TEST(DatabaseFixturesTest, EveryFixtureReadsBackWhole)
{
    for (const Fixture& f : kFixtures) {
        SCOPED_TRACE(f.name);
        // Each file is read from a reset state, so nothing left by the previous one can help it.
        GralmState::Get().Reset();
        CDatabase db;
        db.SetName((kData + "/" + f.name).c_str());
        ASSERT_EQ(db.Read(), kGralmOk);
        EXPECT_EQ(db.NbOfRecords32(), f.records);
        // Access numbers may have holes, so the whole range is tried and a missing number is
        // skipped.
        for (int16_t n = 0; n < 250; ++n) {
            int16_t status = 0;
            if (!db.LookupAccess(n, status))
                continue;
            CCursor cursor(&db, 1);
            ASSERT_EQ(cursor.UseAccess(n), kGralmOk);
            int32_t count = 0;
            cursor.GetCount32(count);
            // An access may extract only some of the records, so its count has an upper bound and
            // no exact value.
            EXPECT_LE(count, f.records);
        }
    }
}

}  // namespace
