#pragma once
// Helpers of the salary-item tests: the program's French texts, items built
// in a table, value sets over that table, chunk streams in the test's private
// folder and a comparison of two item definitions member by member.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include "duzazore/calc/CCalcul.h"
#include "duzazore/core/CChunkArchive.h"
#include "duzazore/core/CLangState.h"
#include "duzazore/core/CRubrique.h"
#include "duzazore/core/CRubriqueTable.h"
#include "duzazore/core/CStringPool.h"
#include "duzazore/core/CValueSet.h"
#include "duzazore/core/tests/ValueTestSupport.h"
#include "platform/Cp1252.h"
#include "testsupport/TestFiles.h"

namespace rubtest {

// A Windows-1252 text from a UTF-8 literal of the test source.
inline std::string W(const char* utf8)
{
    return platform::Utf8ToCp1252(utf8);
}

using valuetest::ReadStream;
using valuetest::StreamPath;
using valuetest::WriteStream;

// Rewrites the version of every header of a chunk (start and end) in an
// uncompressed stream, so that a stream written now reads as an older one.
inline void PatchChunkVersion(const std::string& path, const char* tag, int16_t version)
{
    std::string bytes = norvale::testing::ReadFileBytes(path);
    const uint32_t start = uint32_t(CChunkArchive::MakeTag(tag));
    int patched = 0;
    for (const uint32_t t : {start, ~start}) {
        const std::string needle{char(t & 0xFF), char((t >> 8) & 0xFF), char((t >> 16) & 0xFF),
                                 char(t >> 24)};
        for (size_t at = bytes.find(needle); at != std::string::npos; at = bytes.find(needle, at + 8)) {
            bytes[at + 6] = char(version & 0xFF);
            bytes[at + 7] = char((version >> 8) & 0xFF);
            ++patched;
        }
    }
    ASSERT_GE(patched, 2);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Rewrites the first 16-bit value of the first chunk of that tag (the count
// of a list) in an uncompressed stream, as damage would.
inline void PatchChunkCount(const std::string& path, const char* tag, int16_t count)
{
    std::string bytes = norvale::testing::ReadFileBytes(path);
    const uint32_t t = uint32_t(CChunkArchive::MakeTag(tag));
    const std::string needle{char(t & 0xFF), char((t >> 8) & 0xFF), char((t >> 16) & 0xFF), char(t >> 24)};
    const size_t at = bytes.find(needle);
    ASSERT_NE(at, std::string::npos) << tag;
    bytes[at + CChunkArchive::kHeaderSize] = char(count & 0xFF);
    bytes[at + CChunkArchive::kHeaderSize + 1] = char((count >> 8) & 0xFF);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

class RubriqueTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CLangState::Instance().Reset();
        LangInitModules();
        ASSERT_EQ(LangString(254), W("@Déd:")) << "French table not found";
        CCalcul::ResetGlobalGeneration();
        CRubriqueTable::ResetEnumerations();
    }
    void TearDown() override { CLangState::Instance().Reset(); }

    // A new item of the table with a name in French (slot 0).
    CRubrique* Add(uint16_t number, int genre, uint32_t modes, const std::string& name = std::string())
    {
        auto* item = new CRubrique(&table, number);
        item->SetGenre(int16_t(genre));
        item->SetModes(modes);
        if (!name.empty())
            item->SetName(rub::MakeFieldId(number, rub::kValeur), name, 0);
        return item;
    }

    CRubriqueTable table;
};

// The company's values, one group and one employee of that group over the
// test's table. A test adds its items first, then calls MakeSets.
class ValueSetFamilyTest : public RubriqueTest {
protected:
    void SetUp() override
    {
        RubriqueTest::SetUp();
        CStringPool::Get().Reset();
    }
    void TearDown() override
    {
        employee.reset();
        delete groups;
        company.reset();
        CStringPool::Get().Reset();
        RubriqueTest::TearDown();
    }

    void MakeSets()
    {
        company = std::make_unique<CValueSet>(&table, nullptr, nullptr);
        group = new CValueSet(&table, nullptr, company.get());
        group->LinkInto(groups, true);
        employee = std::make_unique<CValueSet>(&table, nullptr, company.get());
        employee->AttachToGroup(groups);
    }

    std::unique_ptr<CValueSet> company;
    CValueSet* groups = nullptr;
    CValueSet* group = nullptr;
    std::unique_ptr<CValueSet> employee;
};

inline void ExpectSameLang(const CLangStr& a, const CLangStr& b, const std::string& what)
{
    EXPECT_EQ(a.Slots(), b.Slots()) << what;
}

inline void ExpectSameField(const CRubField& a, const CRubField& b, const std::string& what)
{
    ExpectSameLang(a.noms, b.noms, what + " noms");
    EXPECT_EQ(a.numText, b.numText) << what;
    EXPECT_TRUE(a.calcul.IsSameText(b.calcul)) << what;
    EXPECT_EQ(a.unite, b.unite) << what;
    EXPECT_EQ(a.sourceSet, b.sourceSet) << what;
    EXPECT_EQ(a.sourceRow, b.sourceRow) << what;
    ExpectSameLang(a.nomsModele, b.nomsModele, what + " nomsModele");
    EXPECT_EQ(a.compteDebit, b.compteDebit) << what;
    EXPECT_EQ(a.compteCredit, b.compteCredit) << what;
    EXPECT_EQ(a.compteAnalytique, b.compteAnalytique) << what;
    EXPECT_EQ(a.codeTva, b.codeTva) << what;
    ExpectSameLang(a.libelle, b.libelle, what + " libelle");
    EXPECT_EQ(a.modeCompta, b.modeCompta) << what;
    EXPECT_EQ(a.lastUse, b.lastUse) << what;
    EXPECT_EQ(a.useScore, b.useScore) << what;
}

// Every member of a CRubField set to a value of its own (seed tells records apart).
inline void FillField(CRubField& f, int seed)
{
    const std::string s = std::to_string(seed);
    for (int lang = 0; lang < 8; ++lang)
        f.noms.SetText("Nom" + s + "-" + std::to_string(lang), 0, lang);
    f.numText = "50" + s;
    f.calcul.SetText(std::string("\x02\x0A") + "1" + s + "\x02\x0B");
    f.unite = int16_t(seed % 4);
    f.sourceSet = int16_t(200 + seed);
    f.sourceRow = int16_t(1000 + seed);
    f.nomsModele.SetText("Modele" + s, 0, 0);
    f.nomsModele.SetText("Vorlage" + s, 0, 1);
    f.compteDebit = "6000" + s;
    f.compteCredit = "2000" + s;
    f.compteAnalytique = "A" + s;
    f.codeTva = "T" + s;
    f.libelle.SetText("Libelle" + s, 0, 0);
    f.libelle.SetText("Text" + s, 0, 1);
    f.modeCompta = int16_t(seed % 3);
    f.lastUse = 1700000000u + uint32_t(seed);
    f.useScore = 86400 * seed - 7;
}

}  // namespace rubtest
