// Export models: elements, the separator change, the stored form of every
// version, the model list and the export model file.
#include "duzazore/document/CExportModel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "duzazore/core/CLangState.h"
#include "duzazore/core/tests/RubriqueTestSupport.h"
#include "duzazore/document/CExportModelList.h"
#include "duzazore/document/ExportModelFile.h"
#include "testsupport/TestFiles.h"
#include "testsupport/TestRoot.h"

namespace {

class CExportModelTest : public ::testing::Test {
protected:
    void SetUp() override { LangInitModules(); }
    // The language state is a single instance shared by the whole process, so it is reset here to
    // keep one test from affecting the next.
    void TearDown() override { CLangState::Instance().Reset(); }

    std::string path = valuetest::StreamPath("models.bin");

    // A model with a field, a block of each month holding a calculation, and
    // settings other than the defaults.
    static std::unique_ptr<CExportModel> Sample(const std::string& name)
    {
        auto model = std::make_unique<CExportModel>(name);
        // The text is a backslash and the letter t, two characters. End separators are held in
        // this written-out form, not as the control character.
        model->InsertElement(0, "SALAIRE11", CExportElement::kField)->SetEndSeparator("\\t");
        CExportElement* start = model->InsertElement(1, "BLOCKID1", CExportElement::kBlockEachMonth);
        start->GetTitle().SetText("BLOC 1", 0, 0);
        CExportElement* calc = model->InsertElement(2, "CALCID11", CExportElement::kCalculation);
        // The hex escape ends before the t, which is no hex digit, so the text is the byte 1
        // followed by "tokens". It has to come back unchanged from copies and files.
        calc->SetCalculation("\x01tokens");
        calc->SetFixedLength(12);
        calc->SetAlignment(CExportElement::kAlignLeftZeros);
        calc->SetEndSeparator("\\n");
        // The end of a block carries the same reference as its start, BLOCKID1.
        model->InsertElement(3, "BLOCKID1", CExportElement::kBlockEnd);
        // This also rewrites the end separators equal to the old separator, which is a tab in a
        // new model. The field's "\\t" becomes ";", while the calculation keeps its "\\n". Setting
        // the separator before the elements would leave the field with "\\t".
        model->SetSeparator(';');
        model->SetFormat(CExportModel::kFormatColumns);
        model->SetNamesMode(CExportModel::kNamesWithPrefix);
        model->SetQuoteStrings(true);
        model->SetOptions(CExportModel::kOptionReplaceFile | CExportModel::kOptionSeparatorChanged);
        model->SetFileName("/home/x/export.txt");
        model->SetFileNameCalc("\x01name");
        // The block flags are worked out from the elements, so this comes after the last
        // insertion.
        model->UpdateBlockFlags();
        return model;
    }
    // The name, the identifier and the supplied flag are left out, because copies and imports may
    // differ in them; tests that care compare them separately. When the counts differ, the failed
    // ASSERT_EQ leaves only this helper, and the calling test goes on.
    static void ExpectSameContent(const CExportModel& a, const CExportModel& b)
    {
        ASSERT_EQ(a.GetCount(), b.GetCount());
        for (int i = 0; i < a.GetCount(); ++i) {
            const CExportElement& x = *a.GetElement(i);
            const CExportElement& y = *b.GetElement(i);
            EXPECT_EQ(x.GetReference(), y.GetReference()) << i;
            EXPECT_EQ(x.GetKind(), y.GetKind()) << i;
            EXPECT_TRUE(x.GetTitle().IsEqual(y.GetTitle())) << i;
            EXPECT_EQ(x.GetEndSeparator(), y.GetEndSeparator()) << i;
            EXPECT_EQ(x.GetFixedLength(), y.GetFixedLength()) << i;
            EXPECT_EQ(x.GetCalculation(), y.GetCalculation()) << i;
            EXPECT_EQ(x.GetAlignment(), y.GetAlignment()) << i;
        }
        EXPECT_EQ(a.GetSeparator(), b.GetSeparator());
        EXPECT_EQ(a.GetFormat(), b.GetFormat());
        EXPECT_EQ(a.GetNamesMode(), b.GetNamesMode());
        EXPECT_EQ(a.GetQuoteStrings(), b.GetQuoteStrings());
        EXPECT_EQ(a.GetOptions(), b.GetOptions());
        EXPECT_EQ(a.GetFileName(), b.GetFileName());
        EXPECT_EQ(a.GetFileNameCalc(), b.GetFileNameCalc());
        EXPECT_EQ(a.HasMonthBlocks(), b.HasMonthBlocks());
        EXPECT_EQ(a.HasEmployeeBlocks(), b.HasEmployeeBlocks());
    }
    // An "EXMD" chunk written value by value, as older programs or a damaged
    // flag left it.
    void WriteOldModel(int version, const std::string& name, int32_t monthBlocks, int32_t elements = 1)
    {
        valuetest::WriteStream(path, [&](CChunkArchive& ar) {
            ar.BeginChunk("EXMD", version);
            std::string text = name;
            // Version 1 holds the name as a plain string and has no identifier. From version 2 the
            // name is a CLangStr and the identifier follows it.
            if (version < 2) {
                ar.XferString(text);
            } else {
                CLangStr lang;
                lang.SetText(name, 0, 0);
                lang.Serialize(ar);
                std::string id = "STOREDID";
                ar.XferString(id);
            }
            int32_t namesMode = 1, quote = 1, zero = 0;
            char separator = ',';
            ar.XferIntAsByte(namesMode);
            ar.XferIntAsByte(quote);
            ar.XferChar(separator);
            // The count is whatever the caller asks for, while exactly one element is written
            // below. Any value other than 1 therefore gives a chunk whose count is false.
            ar.XferIntAsShort(elements);
            CExportElement field("SALAIRE11", CExportElement::kField);
            field.Serialize(ar);
            ar.XferIntAsByte(zero);         // supplied
            ar.XferIntAsByte(zero);         // format
            ar.XferIntAsByte(zero);         // employee blocks
            // The one element is a plain field, so a 1 here contradicts the list. The test of the
            // block flags relies on that.
            ar.XferIntAsByte(monthBlocks);  // month blocks
            ar.EndChunk();
        });
    }
};

TEST_F(CExportModelTest, ElementsAreInsertedMovedAndRemovedWithinTheList)
{
    CExportModel model;
    model.SetFreshDuplicate(true);
    // Positions outside the list are brought to its nearest end: 5 in an empty list puts B first,
    // and -3 then puts A in front of it. C at 2 is an ordinary append.
    model.InsertElement(5, "B", 0);
    EXPECT_FALSE(model.IsFreshDuplicate());
    model.InsertElement(-3, "A", 0);
    model.InsertElement(2, "C", 0);
    // The lambda holds the model by reference, so each call spells out the list as it is at that
    // moment.
    auto refs = [&] {
        std::string s;
        for (int i = 0; i < model.GetCount(); ++i)
            s += model.GetElement(i)->GetReference();
        return s;
    };
    EXPECT_EQ(refs(), "ABC");
    // The first element cannot go up nor the last one down; both calls leave the list alone.
    model.MoveUp(0);
    model.MoveDown(2);
    EXPECT_EQ(refs(), "ABC");
    model.MoveUp(2);
    EXPECT_EQ(refs(), "ACB");
    // The target is the position the element has afterwards: A leaves 0 and ends at 2, turning ACB
    // into CBA.
    model.MoveElement(0, 2);
    EXPECT_EQ(refs(), "CBA");
    // With three elements the valid positions are 0 to 2. Unlike an insertion, a move or a removal
    // outside them is ignored, not brought into range.
    model.MoveElement(0, 3);
    model.RemoveElement(3);
    model.RemoveElement(-1);
    EXPECT_EQ(refs(), "CBA");
    model.RemoveElement(1);
    EXPECT_EQ(refs(), "CA");
    EXPECT_EQ(model.GetElement(2), nullptr);

    CExportModel other;
    other.InsertElement(0, "X", 0);
    // The elements change owner, which is why other is empty afterwards. With true they go in
    // front of those already there.
    model.TakeElements(other, true);
    EXPECT_EQ(refs(), "XCA");
    EXPECT_EQ(other.GetCount(), 0);
}

TEST_F(CExportModelTest, ChangingTheSeparatorChangesOnlyTheElementsEndingWithIt)
{
    CExportModel model;
    // A new model separates with a tab, written "\\t". Only an end separator that is exactly this
    // text follows the change: "\\t\\t" also ends with it but stays.
    const char* ends[] = {"\\t", "\\n", "|", "\\t\\t", ""};
    for (const char* end : ends)
        model.InsertElement(model.GetCount(), "F", 0)->SetEndSeparator(end);
    model.SetSeparator(';');
    EXPECT_EQ(model.GetSeparator(), ';');
    const char* expected[] = {";", "\\n", "|", "\\t\\t", ""};
    for (int i = 0; i < model.GetCount(); ++i)
        EXPECT_EQ(model.GetElement(i)->GetEndSeparator(), expected[i]) << i;
    // A backslash introduces the written-out forms, so as a separator it is itself written
    // doubled. Element 0 follows because its ";" equals the separator being replaced.
    model.SetSeparator('\\');
    EXPECT_EQ(model.GetElement(0)->GetEndSeparator(), "\\\\");
}

TEST_F(CExportModelTest, FixedFieldsHaveNoHeadingAndNoQuotes)
{
    std::unique_ptr<CExportModel> model = Sample("M");
    EXPECT_EQ(model->GetNamesMode(), CExportModel::kNamesWithPrefix);
    EXPECT_TRUE(model->GetQuoteStrings());
    // The sample has headings and quotes switched on, so the 0 and the false below can only come
    // from the change to the fixed format.
    model->SetFormat(CExportModel::kFormatFixed);
    EXPECT_EQ(model->GetNamesMode(), 0);
    EXPECT_FALSE(model->GetQuoteStrings());
}

TEST_F(CExportModelTest, CopiesTakeTheIdentityOnlyWhenAsked)
{
    std::unique_ptr<CExportModel> model = Sample("Salaires");
    model->SetSupplied(true);
    // Content and name are copied in both cases. Without the identity the copy gets a new
    // identifier of 8 characters and does not count as supplied, although its source does.
    for (const bool identity : {false, true}) {
        CExportModel copy(*model, identity);
        ExpectSameContent(copy, *model);
        EXPECT_EQ(copy.GetName().GetText(0, 0), "Salaires");
        EXPECT_EQ(copy.GetIdentifier() == model->GetIdentifier(), identity);
        EXPECT_EQ(copy.IsSupplied(), identity);
        EXPECT_EQ(copy.GetIdentifier().size(), 8u);
    }
}

TEST_F(CExportModelTest, TheListRoundTripsAndReplacesByIdentifier)
{
    CExportModelList list;
    list.AddModel(Sample("Un"), false);
    list.AddModel(Sample(".Deux"), false);
    // A copy with its identity has the identifier of a listed model, so AddModel treats the two as
    // one. Its last argument then decides: false keeps the listed model and returns it, true puts
    // the new one in its place.
    auto twin = std::make_unique<CExportModel>(*list.GetModel(0), true);
    twin->GetName().SetText("Un bis", 0, 0);
    EXPECT_EQ(list.AddModel(std::move(twin), false), list.GetModel(0)) << "the listed model stays";
    EXPECT_EQ(list.GetModel(0)->GetName().GetText(0, 0), "Un");
    twin = std::make_unique<CExportModel>(*list.GetModel(0), true);
    twin->GetName().SetText("Un neuf", 0, 0);
    list.AddModel(std::move(twin), true);
    ASSERT_EQ(list.GetCount(), 2);
    // The replacement goes to the end of the list: "Un" left position 0, ".Deux" moved up to it
    // and "Un neuf" came in at 1.
    EXPECT_EQ(list.GetModel(1)->GetName().GetText(0, 0), "Un neuf");
    auto supplied = std::make_unique<CExportModel>(*list.GetModel(1), true);
    supplied->SetSupplied(true);
    list.AddModel(std::move(supplied), false);
    EXPECT_EQ(list.GetCount(), 3) << "a supplied model is another model";

    CExportModelList read;
    valuetest::RoundTrip(
        path, [&](CChunkArchive& ar) { list.Serialize(ar); }, [&](CChunkArchive& ar) { read.Serialize(ar); });
    ASSERT_EQ(read.GetCount(), 3);
    for (int i = 0; i < 3; ++i) {
        ExpectSameContent(*read.GetModel(i), *list.GetModel(i));
        EXPECT_EQ(read.GetModel(i)->GetIdentifier(), list.GetModel(i)->GetIdentifier());
        EXPECT_TRUE(read.GetModel(i)->GetName().IsEqual(list.GetModel(i)->GetName()));
        EXPECT_EQ(read.GetModel(i)->IsSupplied(), list.GetModel(i)->IsSupplied());
    }
    // With true the model whose name starts with a dot is spared: "Un neuf" and its supplied twin
    // go, ".Deux" stays. With false it goes too.
    read.DeleteModels(true);
    ASSERT_EQ(read.GetCount(), 1);
    EXPECT_EQ(read.GetModel(0)->GetName().GetText(0, 0), ".Deux");
    read.DeleteModels(false);
    EXPECT_EQ(read.GetCount(), 0);
}

TEST_F(CExportModelTest, AFirstVersionNameLandsInSlotZero)
{
    WriteOldModel(1, "Ancien", 0);
    CExportModel model;
    // The first version has no identifier to load, so the model must keep the one it received when
    // it was made.
    const std::string ownId = model.GetIdentifier();
    EXPECT_EQ(valuetest::ReadStream(path, [&](CChunkArchive& ar) { EXPECT_TRUE(model.Serialize(ar)); }), 0);
    EXPECT_EQ(model.GetName().GetText(0, 0), "Ancien");
    EXPECT_EQ(model.GetIdentifier(), ownId);
    EXPECT_EQ(model.GetSeparator(), ',');
    EXPECT_EQ(model.GetNamesMode(), 1);
    ASSERT_EQ(model.GetCount(), 1);
    EXPECT_EQ(model.GetElement(0)->GetReference(), "SALAIRE11");
}

TEST_F(CExportModelTest, BlockFlagsComeFromTheElementsOnLoad)
{
    // The stored flag claims month blocks, but the only element is a field. The load has to
    // believe the elements and report none.
    WriteOldModel(3, "Mois", 1);
    CExportModel model;
    EXPECT_EQ(valuetest::ReadStream(path, [&](CChunkArchive& ar) { model.Serialize(ar); }), 0);
    EXPECT_EQ(model.GetIdentifier(), "STOREDID");
    EXPECT_FALSE(model.HasMonthBlocks());
    EXPECT_FALSE(model.HasEmployeeBlocks());
    model.InsertElement(0, "B", CExportElement::kBlockEachEmployeeAndTotal);
    model.UpdateBlockFlags();
    EXPECT_TRUE(model.HasEmployeeBlocks());
    EXPECT_FALSE(model.HasMonthBlocks());
}

TEST_F(CExportModelTest, ACountTheChunkDoesNotHoldIsDamage)
{
    for (const int32_t elements : {5, -1}) {
        WriteOldModel(3, "Court", 0, elements);
        CExportModel model;
        EXPECT_NE(valuetest::ReadStream(path, [&](CChunkArchive& ar) { model.Serialize(ar); }), 0)
            << elements;
        // The one element that is really there may have been read before the error, so the model
        // can hold it, but no more.
        EXPECT_LE(model.GetCount(), 1) << elements;
    }
    CExportModelList list;
    list.AddModel(Sample("Un"), false);
    valuetest::WriteStream(
        path, [&](CChunkArchive& ar) { list.Serialize(ar); }, true);
    // The list was written once with a single model; each pass overwrites only its count, first
    // with one far too large, then with a negative one.
    for (const int16_t count : {int16_t(30000), int16_t(-1)}) {
        rubtest::PatchChunkCount(path, "EXLT", count);
        CExportModelList read;
        EXPECT_NE(valuetest::ReadStream(path, [&](CChunkArchive& ar) { read.Serialize(ar); }), 0) << count;
        EXPECT_LE(read.GetCount(), 1) << count;
    }
}

TEST_F(CExportModelTest, AModelTravelsThroughItsFileWithTheEditorsName)
{
    std::unique_ptr<CExportModel> model = Sample("Salaires: mars/avril?");
    // The colon, the slash and the question mark are dropped, the spaces are kept and the
    // extension is added.
    EXPECT_EQ(ProposeModelFileName(*model), "Salaires marsavril.ies6");
    const std::string folder = norvale::testing::MakeTestFolder("Modèles");
    ASSERT_TRUE(ExportModelFile(*model, folder + "/Export Été.IES6"));
    // Folding takes in the accented capitals and the extension, while the M of the folder keeps
    // its case.
    const std::string written = folder + "/export été.ies6";
    EXPECT_FALSE(norvale::testing::ReadFileBytes(written).empty()) << "only the file name is folded";

    CExportModelList read;
    ASSERT_TRUE(ReadModelFile(written, read));
    ASSERT_EQ(read.GetCount(), 1);
    CExportModel edited("Mon modèle");
    edited.InsertElement(0, "OTHER111", 0);
    // The editor's model takes over elements, settings and identifier, and its own element
    // OTHER111 goes. Only its name stays, so the import does not rename what the user is editing.
    TakeImportedModel(edited, *read.GetModel(0));
    ExpectSameContent(edited, *model);
    EXPECT_EQ(edited.GetIdentifier(), model->GetIdentifier());
    EXPECT_EQ(edited.GetName().GetText(), "Mon modèle");

    EXPECT_FALSE(ExportModelFile(*model, folder + "/missing/x.ies6"));
    // read still holds the model from the first import, so the count of 0 below shows that a
    // failed read also empties the list.
    EXPECT_FALSE(ReadModelFile(folder + "/missing.ies6", read));
    EXPECT_EQ(read.GetCount(), 0);
}

TEST_F(CExportModelTest, APayrollFileListsAllItsModels)
{
    CExportModelList models;
    for (const char* name : {"Un", "Deux", "Trois"})
        models.AddModel(Sample(name), false);
    const std::string payroll = valuetest::StreamPath("annee.sal6");
    valuetest::WriteStream(payroll, [&](CChunkArchive& ar) {
        // The models lie inside the document chunk, with another chunk ahead of it and a string
        // and an inner chunk before them. The reader has to get past all of these to reach the
        // list.
        ar.BeginChunk("VERS", 1);
        int16_t word = 7;
        ar.XferShort(word);
        ar.EndChunk();
        ar.BeginChunk("SDOC", 4);
        std::string text = "document";
        ar.XferString(text);
        ar.BeginChunk("FDEF", 2);
        ar.XferString(text);
        ar.EndChunk();
        models.Serialize(ar);
        ar.XferString(text);
        ar.EndChunk();
    });
    CExportModelList read;
    ASSERT_TRUE(ReadModelFile(payroll, read));
    ASSERT_EQ(read.GetCount(), 3);
    EXPECT_EQ(read.GetModel(2)->GetName().GetText(0, 0), "Trois");

    // The same file is replaced by one whose document chunk is empty. The read fails and clears
    // the three models found before.
    valuetest::WriteStream(payroll, [&](CChunkArchive& ar) {
        ar.BeginChunk("SDOC", 4);
        ar.EndChunk();
    });
    EXPECT_FALSE(ReadModelFile(payroll, read)) << "a file without models";
    EXPECT_EQ(read.GetCount(), 0);
}

}  // namespace
