#pragma once
// The base of the tests of pay slips computed with the model's items: the
// model built from its source folder into a document of 2025 with one
// employee, and short ways to enter, compute and read the employee's fields.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "duzazore/calc/CCalcul.h"
#include "duzazore/calc/CalcCompiler.h"
#include "duzazore/core/CRubrique.h"
#include "duzazore/core/CValueSet.h"
#include "duzazore/core/DayNumber.h"
#include "duzazore/document/CDocumentContext.h"
#include "duzazore/document/CDuzazoreDoc.h"
#include "duzazore/document/CModelSource.h"
#include "duzazore/document/tests/DocumentBuilder.h"
#include "duzazore/document/tests/PayrollStateTest.h"
#include "duzazore/layout/CGraList.h"
#include "duzazore/layout/CGraObject.h"
#include "testsupport/TestData.h"
#include "testsupport/TestRoot.h"

// The model's source, reached from the module's tests folder (its data
// folder need not exist).
inline const std::string kModelSourceFolder =
    std::string(kTestDataFolder).substr(0, std::string(kTestDataFolder).rfind('/')) +
    "/../../../resources/salaires/model";

// An amount in centimes.
inline Fract64 Chf(int64_t centimes)
{
    return Fract64(centimes, 2);
}

// Fichier > Nouvelle année from a year's document saved in a test folder of
// the given name: next is the following year's, its data taken over.
inline void MakeNextYear(CDuzazoreDoc& year, CDuzazoreDoc& next, const char* folderName)
{
    const std::string folder = norvale::testing::MakeTestFolder(folderName);
    const std::string yearText = std::to_string(year.GetYear());
    const std::string source = folder + "/Salaires " + yearText + ".sal6";
    ASSERT_TRUE(year.SaveFile(source));
    CDocumentContext& app = CDocumentContext::Get();
    app.pendingName = source;
    app.currentDocumentYear = year.GetYear();
    ASSERT_TRUE(next.OnNewDocument([&](CDuzazoreDoc::NewFileDialog, CDuzazoreDoc::NewFileAnswers& answers) {
        answers.name = folder + "/Salaires " + std::to_string(year.GetYear() + 1);
        return true;
    }));
    ASSERT_EQ(next.GetYear(), year.GetYear() + 1);
}

// Today's model saved as the program's model file, built after the model a
// file of before was made with.
inline void SaveTodaysModel(const std::string& path)
{
    CDocumentContext::Get().modelPath = path;
    CDuzazoreDoc model;
    CModelSource today;
    ASSERT_TRUE(today.ReadFolder(kModelSourceFolder) && today.Build(model));
    for (CRubrique* item = model.GetTable().GetFirst(); item != nullptr; item = item->GetNext())
        item->SetModifiedTime(item->GetModifiedTime() + 3600);
    ASSERT_TRUE(model.SaveFile(path));
}

class ModelEmployeeTest : public PayrollStateTest {
protected:
    void SetUp() override
    {
        PayrollStateTest::SetUp();
        CModelSource source;
        ASSERT_TRUE(source.ReadFolder(kModelSourceFolder) && source.Build(m_doc));
        UseYear(2025);
        m_doc.EnsureUngroupedGroup();
        m_employee = docbuild::AddEmployee(m_doc, 1, "Muller", "Anne");
    }
    // The file's year, its periods moved to it.
    void UseYear(int year)
    {
        m_doc.SetYear(year);
        m_doc.GetPeriods().ShiftPeriodsToYear(year);
    }
    rub::FieldId Field(const char* ident, int k = rub::kValeur) const
    {
        return rub::MakeFieldId(m_doc.GetRubriqueTable()->FindById(ident)->GetNumero(), k);
    }
    void Enter(const char* ident, int64_t value, int period = -1, int k = rub::kValeur)
    {
        m_employee->SetValue(Fract64(value), Field(ident, k), period, 0);
    }
    void EnterDate(const char* ident, int year, int month, int day)
    {
        int32_t date = 0;
        ASSERT_EQ(DateToDayNumber(year, month, day, date), 0);
        m_employee->SetValue(Fract64(date), Field(ident), -1, 0);
    }
    void Compute(int period)
    {
        EXPECT_EQ(m_employee->Calculate(period, rub::kDonnee | rub::kIndemnite | rub::kDeduction | rub::kBase,
                                        CValueSet::CalcMode::IgnoreLock, CValueSet::FinalPass::Fix),
                  1);
    }
    Fract64 Read(const char* ident, int period, int k = rub::kValeur) const
    {
        Fract64 v;
        m_employee->GetValue(v, Field(ident, k), period, 0);
        return v;
    }
    // The current employee insured in the model's pension fund.
    void JoinPensionFund()
    {
        m_employee->SetText(m_doc.GetFunds(CDuzazoreDoc::kFundsLpp).GetAt(0)->GetIdent(), Field("CAISSLPP"),
                            -1, 0);
    }
    // The employee's amount of a box of the salary certificate ("1.", "2.2")
    // for the period.
    Fract64 CertificateAmount(const std::string& box, int period)
    {
        std::string tokens;
        int errorPos = -1;
        EXPECT_EQ(CompileCalc(nullptr, m_doc.GetRubriqueTable(), "CUMUL(\"" + box + "\")", tokens, errorPos),
                  1);
        Fract64 number;
        std::string text;
        EvaluateCalcToText(tokens, m_employee, number, text, period, nullptr, 0, false);
        return number;
    }

    // How many texts of the model's pay slip of the period read the note.
    int SlipNotes(CValueSet* set, int period, const std::string& note)
    {
        CGraList* slip = nullptr;
        for (int slot = 0; slot < m_doc.GetPresentationCount(); ++slot) {
            if (m_doc.GetPresentation(slot)->GetIdent() == "FICHESAL")
                slip = m_doc.GetPresentation(slot);
        }
        EXPECT_NE(slip, nullptr);
        if (slip == nullptr)
            return -1;
        slip->Evaluate(nullptr, m_doc.GetDefaultFormat(), set, period, CGraList::kInitAll);
        int n = 0;
        for (const auto& object : slip->GetObjectList())
            n += object->GetValueText() == note ? 1 : 0;
        return n;
    }

    CDuzazoreDoc m_doc;
    CValueSet* m_employee = nullptr;
};
