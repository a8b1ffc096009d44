/*
 * Prepares a payroll document whose January amounts are ready for posting and puts a recording
 * library in place of the real one. SetUp first adds the special items and their index, then the
 * money items with their accounts, then groups and employees, and links these last. The library is
 * made anew at each request, but it writes into the fixture's record, so the calls can still be
 * read after it is gone. Tests set the answers in that record before they run a command and read
 * its calls afterwards.
 */
#pragma once
// A payroll document posting January: three employees in groups 3 and 7,
// an allowance posted against the other side of a multiple entry, a
// deduction with its employer's value and the amount paid; and a posting
// library that records what it is handed.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "duzazore/calc/CalcCompiler.h"
#include "duzazore/document/CDocumentContext.h"
#include "duzazore/document/CPostingLibrary.h"
#include "duzazore/document/tests/NewDocumentTest.h"
#include "duzazore/exchange/SalaryPostingLines.h"
#include "kestrom/KestromClock.h"

namespace posttest {

using docbuild::AddItem;
using docbuild::Special;
using docbuild::Value;

// The numbers under which the items stand in the table; Value and EValue turn them into field ids.
enum PostingItem : uint16_t {
    kSalary = 20,
    kAvs = 30,
    kNet = 40,
    kCode = 50,
    kAccountCode = 63,
    kLock = 64,
    kPosted = 65,
};

// The employer's part of an item: the same number with another field kind, under which amount,
// accounts and label are kept apart from the employee's.
inline rub::FieldId EValue(uint16_t number)
{
    return rub::MakeFieldId(number, rub::kEValeur);
}

// What the posting library was handed, one text per call.
struct PostingRecord {
    std::vector<std::string> calls;
    // The results and numbers below are the library's answers, which a test may change before the
    // run.
    int fileResult = 0;
    uint32_t fileLast = 6;
    int checkResult = 0;
    uint32_t newSeries = 7;
    int undoListResult = 0;
    uint32_t undoLeaves = 5;
};

// Keeps a reference and owns nothing, so the record must outlive it.
class RecordingPosting : public CPostingLibrary {
public:
    explicit RecordingPosting(PostingRecord& record)
        : m_record(record)
    {
    }
    // This call and the next give fixed answers and leave no trace in the calls.
    int Control(const std::string&, int16_t, uint32_t*) override { return 1; }
    int GetComptaFile(int, std::string&, int&) override { return 0; }
    int File(const std::string&, int16_t kind, uint32_t* last) override
    {
        // The incoming number is noted before it is overwritten; a null pointer is noted as 0.
        m_record.calls.push_back("File " + std::to_string(kind) + " " + std::to_string(last ? *last : 0));
        // Set even when the result reports a failure, unlike in Check.
        if (last != nullptr)
            *last = m_record.fileLast;
        return m_record.fileResult;
    }
    void SetBackUp(const std::string& set) override { m_record.calls.push_back("SetBackUp " + set); }
    int Write(int32_t day, const std::string& debit, const std::string& credit, const std::string& piece,
              const std::string& label, const std::string& amount, const std::string& vat,
              const std::string& currency, const std::string& analytic, int multiple, uint32_t key1,
              uint16_t key2, const std::vector<int16_t>& codes) override
    {
        // One line per entry, with the texts parted by "|" and each code closed by ";". Codes 3
        // and 7 end the line in "|3;7;", and an entry without codes ends in "|".
        std::string text = "Write " + std::to_string(day);
        for (const std::string* part : {&debit, &credit, &piece, &label, &amount, &vat, &currency, &analytic})
            text += "|" + *part;
        text +=
            "|" + std::to_string(multiple) + "|" + std::to_string(key1) + "|" + std::to_string(key2) + "|";
        for (int16_t code : codes)
            text += std::to_string(code) + ";";
        m_record.calls.push_back(text);
        return 0;
    }
    int Check(uint32_t& last, int32_t day) override
    {
        m_record.calls.push_back("Check " + std::to_string(last) + " " + std::to_string(day));
        // The new series is handed over only on success; after a failure the caller's number stays
        // as it was.
        if (m_record.checkResult == 0)
            last = m_record.newSeries;
        return m_record.checkResult;
    }
    int UndoList(uint32_t& last) override
    {
        // The caller's number is noted but not changed, while UndoLast replaces it with
        // undoLeaves.
        m_record.calls.push_back("UndoList " + std::to_string(last));
        return m_record.undoListResult;
    }
    int UndoLast(uint32_t& last) override
    {
        m_record.calls.push_back("UndoLast " + std::to_string(last));
        last = m_record.undoLeaves;
        return 0;
    }

private:
    PostingRecord& m_record;
};

class PostingDocumentTest : public NewDocumentTest {
public:
    void SetUp() override
    {
        // Has to come first, as everything below works on the document.
        NewDocumentTest::SetUp();
        // A day in February 2024, so the January being posted is the month just past.
        KestromClock::Set([] { return LocalTime{2024, 2, 5, 10, 0, 0}; });
        AddItem(*doc, kLock, rub::kDonnee, rub::kModeNumerique, "Bloque", rub::kSpecialSalaryLock)
            ->SetModes(rub::kModeNumerique | docbuild::kAllOwners | rub::kModeDetermUsed);
        AddItem(*doc, kPosted, rub::kDonnee, rub::kModeNumerique, "Comptabilise", rub::kSpecialPosted);
        AddItem(*doc, kAccountCode, rub::kDonnee, rub::kModeAlpha, "Compta", rub::kSpecialGroupAccounts);
        // Comes after the three items that carry a special number; the items added further down
        // have none.
        doc->GetTable().BuildSpecialIndex();
        AddItem(*doc, kCode, rub::kDonnee, rub::kModeAlpha, "Code");
        // Salary, deduction and net each name one account, and "..." leaves the other side to the
        // multiple entry.
        Define(kSalary, rub::kIndemnite, "Salaire", "Salaires", "5000", "...");
        Define(kAvs, rub::kDeduction, "AVS", "AVS", "...", "2270");
        Item(kAvs).ChangeModes(rub::kModeEValeurUsed, rub::kModeEValeurUsed);
        // The employer's part has an account on both sides, 5700 against 2270, and so needs no
        // counterpart.
        Item(kAvs).SetCompteDebit(EValue(kAvs), "5700");
        Item(kAvs).SetCompteCredit(EValue(kAvs), "2270");
        Item(kAvs).SetLibelle(EValue(kAvs), "AVS employeur");
        Define(kNet, rub::kBase, "Net", "Net", "...", "1020");
        // Net is posted employee by employee, so it yields three lines where a summed item yields
        // fewer.
        Item(kNet).SetModeCompta(Value(kNet), kPostEachEmployee);
        docbuild::AddGroup(*doc, 3, "Atelier");
        docbuild::AddGroup(*doc, 7, "Bureau");
        // The amounts are stored, not calculated: 2000 less 106 is not 1234.50. Employees 1 and 3
        // share group 3, so a posting by groups sums their deductions to 106 + 79.50 = 185.50.
        Employee(1, "Muller", "Anne", 3, "2000", "106", "1234.50");
        Employee(2, "Rochat", "Paul", 7, "1500", "79.50", "1000");
        Employee(3, "Zbinden", "Eva", 3, "1500", "79.50", "1000");
        doc->LinkEmployeesToGroups();
        // The function captures the fixture, so TearDown must replace it before the fixture is
        // destroyed.
        CDocumentContext::Get().postingLibrary = [this] {
            return std::make_unique<RecordingPosting>(record);
        };
    }
    void TearDown() override
    {
        CDocumentContext::Get().postingLibrary = &CPostingLibrary::OpenAbsent;
        KestromClock::Set({});
        NewDocumentTest::TearDown();
    }

    // The item must be in the table, as the result of the search is dereferenced unchecked.
    CRubrique& Item(uint16_t number) { return *doc->GetTable().FindByNumber(Value(number)); }
    // Counts from 0, while the employee numbers given in SetUp start at 1.
    CValueSet& Employee(int index) { return *doc->GetEmployee(index); }

    void Define(uint16_t number, int kind, const std::string& name, const std::string& libelle,
                const std::string& debit, const std::string& credit)
    {
        CRubrique* item = AddItem(*doc, number, kind, rub::kModeNumerique, name);
        item->SetCompteDebit(Value(number), debit);
        item->SetCompteCredit(Value(number), credit);
        item->SetLibelle(Value(number), libelle);
    }

    // January's salary: the allowance, the deduction (the employer pays as
    // much) and the amount paid.
    void Employee(int number, const std::string& surname, const std::string& firstName, int group,
                  const char* salary, const char* avs, const char* net)
    {
        CValueSet* e = docbuild::AddEmployee(*doc, number, surname, firstName, group);
        // Period 0 is January. The mark is set apart from the amounts, which all go into the same
        // period.
        e->MarkSalary(0);
        e->SetValue(Amount(salary), Value(kSalary), 0, 0);
        e->SetValue(Amount(avs), Value(kAvs), 0, 0);
        e->SetValue(Amount(avs), EValue(kAvs), 0, 0);
        e->SetValue(Amount(net), Value(kNet), 0, 0);
    }

    // Drops the point and counts the digits after it: "1234.50" becomes 123450 with 7 - 4 - 1 = 2
    // decimals. No double is involved, so the amount stays exact.
    static Fract64 Amount(const std::string& text)
    {
        const size_t point = text.find('.');
        if (point == std::string::npos)
            return Fract64(std::stoll(text));
        const std::string digits = text.substr(0, point) + text.substr(point + 1);
        return Fract64(std::stoll(digits), int(text.size() - point - 1));
    }

    // A calculation as a posting element.
    std::string Calculation(const std::string& source)
    {
        std::string tokens;
        int errorPos = -1;
        // A source that does not compile fails the test and is printed, but the function still
        // returns a text.
        EXPECT_EQ(1, CompileCalc(nullptr, &doc->GetTable(), source, tokens, errorPos)) << source;
        return "\x01" + tokens;
    }

    // The posted stamp and the salary lock of one month: "1/1" once posted, "-/-" while neither is
    // set.
    std::string Posted(int index, int period = 0)
    {
        return Read(Employee(index), Special(rub::kSpecialPosted), period) + "/" +
               Read(Employee(index), Special(rub::kSpecialSalaryLock), period);
    }
    static std::string Read(const CValueSet& set, rub::FieldId id, int period)
    {
        Fract64 value;
        set.GetValue(value, id, period, 0);
        // NaN is shown as "-", which keeps a missing value apart from a stored 0.
        return value.IsNaN() ? "-" : std::to_string(int32_t(value));
    }

    PostingRecord record;
};

}  // namespace posttest
