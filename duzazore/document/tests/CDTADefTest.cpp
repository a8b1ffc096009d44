// Payment definitions: paid markers, elements, the stored form of every
// version and the merge from the model file.
#include "duzazore/document/CDTADef.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "duzazore/calc/CalcValue.h"
#include "duzazore/calc/tests/CalcEvalSupport.h"
#include "duzazore/core/tests/RubriqueTestSupport.h"
#include "testsupport/TestFiles.h"

namespace {

using DefList = std::unique_ptr<CDTADef>;

// Builds on the calculation fixture, which supplies the table, the employee and Compile(). The
// tests make definitions with Def, give them formulas with Set and, where storage matters, send
// the list through a file with RoundTrip.
class CDTADefTest : public calctest::CalcEval {
protected:
    std::string path = valuetest::StreamPath("payments.bin");

    // The marker formula is left empty here; CDTADef::Append fills in a default for a definition
    // that has none.
    std::unique_ptr<CDTADef> Def(const std::string& name, uint32_t id)
    {
        auto def = std::make_unique<CDTADef>();
        def->GetName().SetText(name, 0, 0);
        def->SetId(id);
        def->SetTable(&table);
        return def;
    }
    // Formulas are kept in compiled form, so the source text is compiled before it is stored.
    void Set(CDTADef& def, CDTADef::Element e, const std::string& source)
    {
        def.GetCalcul(e).SetText(Compile(source), &table);
    }
    static std::vector<std::string> Names(const DefList& head)
    {
        std::vector<std::string> names;
        for (const CDTADef* def = head.get(); def; def = def->GetNext())
            names.push_back(def->GetName().GetText(0, 0));
        return names;
    }
    // Writes the list uncompressed with the definitions' chunks of the given
    // version, and reads it back.
    DefList RoundTrip(DefList& head, int version = 3, int* error = nullptr)
    {
        // The stream is left uncompressed so that the version number can be patched in the bytes
        // of the file.
        valuetest::WriteStream(
            path, [&](CChunkArchive& ar) { SerializeDTADefList(head, ar, &table); }, true);
        // Just the version number changes, while the body stays as the current form wrote it. The
        // reader then takes the path for the older version.
        if (version != 3)
            rubtest::PatchChunkVersion(path, "CDTA", int16_t(version));
        DefList read;
        const int e =
            valuetest::ReadStream(path, [&](CChunkArchive& ar) { SerializeDTADefList(read, ar, &table); });
        // A caller that passes error judges the result itself; otherwise a failed read fails the
        // test here.
        if (error != nullptr)
            *error = e;
        else {
            EXPECT_EQ(e, 0);
        }
        return read;
    }
};

TEST_F(CDTADefTest, TheMarkerNamesOneBit)
{
    struct Case {
        const char* marker;
        uint32_t bit;
    } cases[] = {{"1", 2}, {"40", 256}, {"8", 256}, {"8.7", 256}, {"0", 1}, {"-3", 1}, {"\"\"", 1}, {"", 1}};
    // The marker is the number of a bit: 1 gives 1 << 1 = 2. A number past 31 wraps round, so 40
    // acts as 8 and gives 256, and 8.7 is cut to 8. Negative numbers do not wrap: -3 gives bit 0,
    // value 1, as do an empty text and a missing formula.
    for (const Case& c : cases) {
        CDTADef def;
        // An empty marker leaves the formula unset, which is a different case from the formula
        // that yields an empty text.
        if (*c.marker != '\0')
            Set(def, CDTADef::kMarker, c.marker);
        EXPECT_EQ(def.GetMarkerBit(employee.get(), 3), c.bit) << c.marker;
    }
}

TEST_F(CDTADefTest, TheDefaultMarkerIsTheIdsOwnBit)
{
    for (const uint32_t id : {256u, 512u, 1u}) {
        DefList head;
        // Append takes ownership and returns a plain pointer into the list. As the definition has
        // no marker yet, it also writes one that follows from the id.
        CDTADef* def = CDTADef::Append(head, Def("A", id));
        EXPECT_EQ(def->GetMarkerBit(employee.get(), 3), id);
        std::string text;
        DecompileCalcText(nullptr, &table, def->GetCalcul(CDTADef::kMarker).GetText(), text);
        EXPECT_EQ(text.find(calctest::W("// de 0 à 31 (0 à 7 réservés)\r\n// 0 = salaire payé\r\n")), 0u)
            << text;
        // The default text starts with comment lines for the user, and the bit number stands alone
        // on the last line: 256 is 1 << 8, so 8; 512 gives 9 and 1 gives 0.
        EXPECT_EQ(text.substr(text.rfind('\n') + 1), std::to_string(id == 256 ? 8 : id == 512 ? 9 : 0));
    }
    DefList head;
    CDTADef* kept = CDTADef::Append(head, Def("B", 256));
    EXPECT_EQ(kept->GetNext(), nullptr);
    // Bit 3 has the value 8, not the 256 of the id. Appending a further definition must leave this
    // formula alone.
    Set(*kept, CDTADef::kMarker, "3");
    CDTADef::Append(head, Def("C", 512));
    EXPECT_EQ(kept->GetMarkerBit(employee.get(), 3), 8u) << "a marker of its own stays";
    EXPECT_EQ(CountDTADefs(head.get()), 2);
}

TEST_F(CDTADefTest, NamesAndTownsKeepOneLineTheAddressesAndCommunicationAll)
{
    CRubrique* address = AddDatum(21, "ADDRESSA", "Adresse", rub::kModeAlpha);
    // One break is a full line end and the other a bare \n, so the cases can tell where a text is
    // cut.
    employee->SetText("Rue 1\r\n1000 Lausanne\nSuisse", Value(address), -1, 0);
    CDTADef def;
    struct Case {
        CDTADef::Element element;
        const char* expected;
    };
    const Case cases[] = {
        {CDTADef::kPayeeAddress, "Rue 1\r\n1000 Lausanne\nSuisse"},
        {CDTADef::kPayerAddress, "Rue 1\r\n1000 Lausanne\nSuisse"},
        {CDTADef::kCommunication, "Rue 1\r\n1000 Lausanne\nSuisse"},
        {CDTADef::kPayeeName, "Rue 1"},
        {CDTADef::kPayerTown, "Rue 1"},
        {CDTADef::kBankName, "Rue 1"},
        {CDTADef::kPayeeBankAccount, "Rue 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.element);
        Set(def, c.element, "@Donnée:Adresse");
        EXPECT_EQ(def.GetText(c.element, employee.get(), 3), c.expected);
    }
    // A bare line end ends only names and towns.
    employee->SetText("Salaire\nde mars", Value(address), -1, 0);
    // Three rules meet here. Names and towns stop at either kind of line end, the bank account
    // stops at \r\n but runs on over a bare \n, and addresses and the communication keep
    // everything.
    EXPECT_EQ(def.GetText(CDTADef::kPayeeName, employee.get(), 3), "Salaire");
    EXPECT_EQ(def.GetText(CDTADef::kPayeeBankAccount, employee.get(), 3), "Salaire\nde mars");
    EXPECT_EQ(def.GetText(CDTADef::kCommunication, employee.get(), 3), "Salaire\nde mars");

    Set(def, CDTADef::kAmount, "1234.5");
    Set(def, CDTADef::kFilter, "0");
    // The text is padded to two decimals, while the amount keeps its value: 12345 with one decimal
    // is 1234.5.
    EXPECT_EQ(def.GetText(CDTADef::kAmount, employee.get(), 3), "1234.50");
    EXPECT_EQ(def.GetAmount(employee.get(), 3), Fract64(12345, 1));
    // Without a formula the amount is empty, which differs from zero.
    EXPECT_TRUE(IsCalcEmpty(CDTADef().GetAmount(employee.get(), 3)));
    EXPECT_FALSE(def.IsSelected(employee.get(), 3));
    EXPECT_TRUE(CDTADef().IsSelected(employee.get(), 3)) << "no filter selects everyone";
}

TEST_F(CDTADefTest, DefinitionsRoundTrip)
{
    DefList head;
    // The flags and formulas get values that differ between the two definitions or from the
    // defaults, so a field that was not stored would show up after reading.
    CDTADef* a = CDTADef::Append(head, Def("Banque", 256));
    a->SetRegroup(true);
    a->SetSalaryPayment(false);
    a->SetFromModel(true);
    Set(*a, CDTADef::kCommunication, "\"Salaire\"");
    Set(*a, CDTADef::kBankTown, "\"Berne\"");
    Set(*a, CDTADef::kFilter, "1");
    CDTADef::Append(head, Def("Poste", 512));
    DefList read = RoundTrip(head);
    ASSERT_EQ(Names(read), (std::vector<std::string>{"Banque", "Poste"}));
    const CDTADef& r = *read;
    EXPECT_EQ(r.GetIdentifier(), a->GetIdentifier());
    EXPECT_EQ(r.GetId(), 256u);
    EXPECT_TRUE(r.GetRegroup());
    EXPECT_FALSE(r.GetSalaryPayment());
    EXPECT_TRUE(r.IsFromModel());
    EXPECT_EQ(r.GetTable(), &table);
    // Elements without a formula are compared as well, so a shift in the stored order would be
    // noticed.
    for (int e = 0; e < CDTADef::kElements; ++e) {
        const auto element = CDTADef::Element(e);
        EXPECT_EQ(r.GetCalcul(element).GetText(), a->GetCalcul(element).GetText()) << e;
    }
}

TEST_F(CDTADefTest, OlderChunksGetTheLaterDefaults)
{
    struct Case {
        // Version 2 brings neither the salary payment flag nor the communication, so they come
        // back as true and empty. Version 1 also lacks the marker, which is then made from the id.
        int version;
        bool defaultMarker;
    } cases[] = {{2, false}, {1, true}};
    for (const Case& c : cases) {
        DefList head;
        CDTADef* def = CDTADef::Append(head, Def("Ancienne", 512));
        // The opposite of the default is written, so the true read below must come from the
        // version rule and not from the file.
        def->SetSalaryPayment(false);
        // Removes the marker that Append has just written.
        def->GetCalcul(CDTADef::kMarker).SetText(std::string());
        Set(*def, CDTADef::kCommunication, "\"Texte\"");
        DefList read = RoundTrip(head, c.version);
        ASSERT_NE(read, nullptr) << c.version;
        EXPECT_TRUE(read->GetSalaryPayment()) << c.version;
        EXPECT_TRUE(read->GetCalcul(CDTADef::kCommunication).IsEmpty()) << c.version;
        EXPECT_EQ(read->GetCalcul(CDTADef::kMarker).IsEmpty(), !c.defaultMarker) << c.version;
        if (c.defaultMarker) {
            // The id 512 gives marker 9, and 1 << 9 is 512 again, although the marker was empty
            // when saved.
            EXPECT_EQ(read->GetMarkerBit(employee.get(), 3), 512u);
        }
    }
}

TEST_F(CDTADefTest, ACountTheChunkDoesNotHoldIsDamage)
{
    DefList head;
    CDTADef::Append(head, Def("Seule", 256));
    valuetest::WriteStream(
        path, [&](CChunkArchive& ar) { SerializeDTADefList(head, ar, &table); }, true);
    // The file holds one definition: 3000 promises far more than that, and -2 is no count at all.
    for (const int16_t count : {int16_t(3000), int16_t(-2)}) {
        rubtest::PatchChunkCount(path, "LDTA", count);
        DefList read;
        EXPECT_NE(
            valuetest::ReadStream(path, [&](CChunkArchive& ar) { SerializeDTADefList(read, ar, &table); }), 0)
            << count;
        // Reading may keep the definition that is really there, but it must not invent others.
        EXPECT_LE(CountDTADefs(read.get()), 1) << count;
    }
}

TEST_F(CDTADefTest, TheModelReplacesAndCompletesTheDocumentsDefinitions)
{
    DefList doc;
    CDTADef* mine = CDTADef::Append(doc, Def("Mienne", 256));
    mine->SetFromModel(true);
    CDTADef* replaced = CDTADef::Append(doc, Def("Ancienne", 512));
    // Copied as text now, because the merge replaces this definition and the pointer must not be
    // used afterwards.
    const std::string replacedId = replaced->GetIdentifier();

    DefList model;
    // The match goes by identifier, not by name: "Nouvelle" takes the place of "Ancienne" although
    // both name and id differ.
    CDTADef::Append(model, Def("Nouvelle", 0))->SetIdentifier(replacedId);
    CDTADef::Append(model, Def("Grande", 70000));
    CDTADef::Append(model, Def("Petite", 1024));
    CDTADef::Append(model, Def("Zero", 0));
    // The model's definitions are handed over, so model is not read again.
    MergeDTADefList(doc, std::move(model));

    EXPECT_EQ(Names(doc), (std::vector<std::string>{"Nouvelle", "Grande", "Petite", "Zero", "Mienne"}));
    std::vector<uint32_t> ids;
    std::vector<bool> fromModel;
    for (const CDTADef* def = doc.get(); def; def = def->GetNext()) {
        ids.push_back(def->GetId());
        fromModel.push_back(def->IsFromModel());
    }
    // The ids 0 and 70000 are not single bits and are replaced, while 1024 is kept. The expected
    // sequence is 1, then 2, then the kept 1024, then 2048. "Mienne" keeps its 256.
    EXPECT_EQ(ids, (std::vector<uint32_t>{1, 2, 1024, 2048, 256}));
    // "Mienne" has no counterpart in the model, so it stays at the end of the list and loses its
    // mark as coming from the model.
    EXPECT_EQ(fromModel, (std::vector<bool>{true, true, true, true, false}));
    EXPECT_EQ(doc->GetIdentifier(), replacedId);
}

// The lowest bit from 256 up that no definition uses; 0 when all 24 are.
TEST_F(CDTADefTest, AFreeIdIsTheLowestUnusedBit)
{
    std::vector<uint32_t> all;
    // The loop ends when the top bit is shifted out and the value becomes 0, after 24 bits from
    // 256 to 0x80000000.
    for (uint32_t bit = 256; bit != 0; bit <<= 1)
        all.push_back(bit);
    std::vector<uint32_t> allButBit30 = all;
    std::erase(allButBit30, 0x40000000u);
    struct Case {
        std::vector<uint32_t> ids;
        // The cases cover an empty list, ids out of order, a gap (256 and 1024 leave 512), low ids
        // that do not count, and a single hole at bit 30.
        uint32_t free;
    } cases[] = {
        {{}, 256},          {{256}, 512},  {{256, 512}, 1024},   {{512, 256}, 1024},
        {{256, 1024}, 512}, {{1, 2}, 256}, {{0x80000000u}, 256}, {allButBit30, 0x40000000u},
        {all, 0},
    };
    for (const Case& c : cases) {
        DefList head;
        for (const uint32_t id : c.ids)
            CDTADef::Append(head, Def("x", id));
        EXPECT_EQ(GetFreePaymentDefId(head.get()), c.free) << c.ids.size();
    }
}

TEST_F(CDTADefTest, CopyTakesTheMarkerIdAndIdentifierOnlyWhenFull)
{
    CDTADef source;
    source.GetName().SetText("Source", 0, 0);
    source.SetId(1024);
    source.SetRegroup(true);
    Set(source, CDTADef::kMarker, "12");
    Set(source, CDTADef::kAmount, "5");
    // A partial copy takes the content but stays a definition of its own, with id 0, another
    // identifier and no marker. A full copy takes these as well.
    for (const bool full : {false, true}) {
        CDTADef copy;
        copy.CopyFrom(source, full);
        EXPECT_EQ(copy.GetName().GetText(0, 0), "Source");
        EXPECT_TRUE(copy.GetRegroup());
        EXPECT_EQ(copy.GetCalcul(CDTADef::kAmount).GetText(), Compile("5"));
        EXPECT_EQ(copy.GetId(), full ? 1024u : 0u);
        EXPECT_EQ(copy.GetIdentifier() == source.GetIdentifier(), full);
        EXPECT_EQ(copy.GetCalcul(CDTADef::kMarker).IsEmpty(), !full);
    }
}

}  // namespace
