#include "dalvo32/CDalvo32.h"

#include <algorithm>
#include <climits>

#include "dalvo32/CDalvoContext.h"
#include "dalvo32/CPostingEngine.h"
#include "dalvo32/ExchangeFormat.h"

using dalvo::PostingLine;

namespace {

PostingLine Line(const std::string& debit, const std::string& credit, const std::string& piece,
                 const std::string& label, const std::string& amount, uint32_t key1, uint16_t key2,
                 const int16_t* codes, int count)
{
    PostingLine line;
    line.debit = debit;
    line.credit = credit;
    line.piece = piece;
    line.label = label;
    line.amount = amount;
    line.key1 = key1;
    line.key2 = key2;
    line.codes = codes;
    line.codeCount = count;
    return line;
}

}  // namespace

CDalvo32::CDalvo32()
    : m_engine(std::make_unique<dalvo::CPostingEngine>())
{
}

CDalvo32::~CDalvo32() = default;

void CDalvo32::SetLang(char language)
{
    dalvo::CDalvoContext::Get().SetLanguage(language);
}

void CDalvo32::SetModeVK()
{
    dalvo::CDalvoContext::Get().SetSuiteMode();
}

int CDalvo32::File(const std::string& path, short kind, uint32_t* last)
{
    if (last == nullptr)
        return m_engine->File(path, kind, nullptr);
    int32_t number = int32_t(std::min<uint32_t>(*last, INT32_MAX));
    const int result = m_engine->File(path, kind, &number);
    if (result == dalvo::kDone)
        *last = uint32_t(number);
    return result;
}

int CDalvo32::Control(const std::string& path, short kind, uint32_t* last)
{
    if (last == nullptr)
        return m_engine->Control(path, kind, nullptr);
    int32_t number = int32_t(std::min<uint32_t>(*last, INT32_MAX));
    const int result = m_engine->Control(path, kind, &number);
    if (result == dalvo::kDone)
        *last = uint32_t(number);
    return result;
}

int CDalvo32::Check(uint32_t& last, uint32_t date)
{
    int32_t number = int32_t(std::min<uint32_t>(last, INT32_MAX));
    const int result = m_engine->Check(number, date);
    if (result == dalvo::kDone)
        last = uint32_t(number);
    return result;
}

int CDalvo32::UndoList(uint32_t& last)
{
    return m_engine->UndoList(int32_t(std::min<uint32_t>(last, INT32_MAX)));
}

int CDalvo32::UndoLast(uint32_t& last)
{
    int32_t number = int32_t(std::min<uint32_t>(last, INT32_MAX));
    const int result = m_engine->UndoLast(number);
    if (result == dalvo::kDone)
        last = uint32_t(number);
    return result;
}

int CDalvo32::Read(uint32_t series, uint32_t& date, std::string& debit, std::string& credit,
                   std::string& piece, std::string& label, std::string& amount, uint32_t& key1,
                   uint16_t& key2, int16_t* codes, int& count)
{
    const dalvo::CPostingEntry* e = nullptr;
    if (!m_engine->ReadEntry(int32_t(std::min<uint32_t>(series, INT32_MAX)), e))
        return 1;
    date = e->date;
    debit = e->debit;
    credit = e->credit;
    piece = e->piece;
    label = e->label;
    amount = e->amountText;
    key1 = e->key1;
    key2 = e->key2;
    count = e->codeCount;
    if (codes != nullptr)
        std::copy(e->codes.begin(), e->codes.begin() + e->codeCount, codes);
    return 0;
}

int CDalvo32::Visualise(unsigned kind, uint32_t series, const std::string& path)
{
    return m_engine->Visualise(int(kind), int32_t(std::min<uint32_t>(series, INT32_MAX)), path);
}

int CDalvo32::GetComptaFile(int slot, std::string& name, uint32_t& from, uint32_t& to, int& blocked)
{
    return m_engine->ComptaFile(slot, name, from, to, blocked);
}

int CDalvo32::SetComptaFile(int slot, const std::string& name, uint32_t& from, uint32_t& to, int& blocked)
{
    return m_engine->SetComptaFile(slot, name, from, to, blocked);
}

int CDalvo32::AddNewCompta(uint32_t date)
{
    if (m_engine->AddSlotInFront(date) == dalvo::kCancelled)
        return dalvo::kCancelled;
    // Asked for on its own, the new accounting file is recorded at once.
    m_engine->WriteState(false, m_engine->LastSeries());
    return dalvo::kDone;
}

void CDalvo32::SetBackUp(const std::string& path)
{
    if (dalvo::FormatHoldsPath(path))
        m_engine->SetBackupPath(path);
}

int CDalvo32::WriteLine(const std::string* dateText, PostingLine& line)
{
    if (dateText == nullptr)
        return m_engine->Write(line);
    dalvo::Day day = 0;
    const bool valid = dalvo::ReadDate(*dateText, day) == dalvo::kDateOk;
    line.date = valid ? day : 0;
    const int result = m_engine->Write(line);
    if (valid || result != dalvo::kDone)
        return result;
    m_engine->MarkLastEntry(dalvo::kDateIncorrect);
    return dalvo::kBadDate;
}

int CDalvo32::Write(const std::string& date, const std::string& debit, const std::string& credit,
                    const std::string& piece, const std::string& label, const std::string& amount,
                    uint32_t key1, uint16_t key2, const int16_t* codes, int count)
{
    PostingLine line = Line(debit, credit, piece, label, amount, key1, key2, codes, count);
    return WriteLine(&date, line);
}

int CDalvo32::Write(uint32_t date, const std::string& debit, const std::string& credit,
                    const std::string& piece, const std::string& label, const std::string& amount,
                    uint32_t key1, uint16_t key2, const int16_t* codes, int count)
{
    PostingLine line = Line(debit, credit, piece, label, amount, key1, key2, codes, count);
    line.date = date;
    return WriteLine(nullptr, line);
}

int CDalvo32::Write(const std::string& date, const std::string& debit, const std::string& credit,
                    const std::string& piece, const std::string& label, const std::string& amount,
                    const std::string& vat, uint32_t key1, uint16_t key2, const int16_t* codes, int count)
{
    PostingLine line = Line(debit, credit, piece, label, amount, key1, key2, codes, count);
    line.vat = vat;
    return WriteLine(&date, line);
}

int CDalvo32::Write(uint32_t date, const std::string& debit, const std::string& credit,
                    const std::string& piece, const std::string& label, const std::string& amount,
                    const std::string& vat, uint32_t key1, uint16_t key2, const int16_t* codes, int count)
{
    PostingLine line = Line(debit, credit, piece, label, amount, key1, key2, codes, count);
    line.date = date;
    line.vat = vat;
    return WriteLine(nullptr, line);
}

int CDalvo32::Write(const std::string& date, const std::string& debit, const std::string& credit,
                    const std::string& piece, const std::string& label, const std::string& amount,
                    const std::string& vat, const std::string& currency, int multiple, uint32_t key1,
                    uint16_t key2, const int16_t* codes, int count)
{
    PostingLine line = Line(debit, credit, piece, label, amount, key1, key2, codes, count);
    line.vat = vat;
    line.currency = currency;
    line.multiple = multiple;
    return WriteLine(&date, line);
}

int CDalvo32::Write(uint32_t date, const std::string& debit, const std::string& credit,
                    const std::string& piece, const std::string& label, const std::string& amount,
                    const std::string& vat, const std::string& currency, int multiple, uint32_t key1,
                    uint16_t key2, const int16_t* codes, int count)
{
    PostingLine line = Line(debit, credit, piece, label, amount, key1, key2, codes, count);
    line.date = date;
    line.vat = vat;
    line.currency = currency;
    line.multiple = multiple;
    return WriteLine(nullptr, line);
}

int CDalvo32::Write(const std::string& date, const std::string& debit, const std::string& credit,
                    const std::string& piece, const std::string& label, const std::string& amount,
                    const std::string& vat, const std::string& currency, const std::string& analytic,
                    int multiple, uint32_t key1, uint16_t key2, const int16_t* codes, int count)
{
    PostingLine line = Line(debit, credit, piece, label, amount, key1, key2, codes, count);
    line.vat = vat;
    line.currency = currency;
    line.analytic = analytic;
    line.multiple = multiple;
    return WriteLine(&date, line);
}

int CDalvo32::Write(uint32_t date, const std::string& debit, const std::string& credit,
                    const std::string& piece, const std::string& label, const std::string& amount,
                    const std::string& vat, const std::string& currency, const std::string& analytic,
                    int multiple, uint32_t key1, uint16_t key2, const int16_t* codes, int count)
{
    PostingLine line = Line(debit, credit, piece, label, amount, key1, key2, codes, count);
    line.date = date;
    line.vat = vat;
    line.currency = currency;
    line.analytic = analytic;
    line.multiple = multiple;
    return WriteLine(nullptr, line);
}

int CDalvo32::Write(const std::string& date, const std::string& debit, const std::string& credit,
                    const std::string& piece, const std::string& label, const std::string& amount,
                    const std::string& vat, const std::string& currency, const std::string& analytic,
                    const std::string& period, int multiple, uint32_t key1, uint16_t key2,
                    const int16_t* codes, int count)
{
    PostingLine line = Line(debit, credit, piece, label, amount, key1, key2, codes, count);
    line.vat = vat;
    line.currency = currency;
    line.analytic = analytic;
    line.period = period;
    line.multiple = multiple;
    return WriteLine(&date, line);
}

int CDalvo32::Write(uint32_t date, const std::string& debit, const std::string& credit,
                    const std::string& piece, const std::string& label, const std::string& amount,
                    const std::string& vat, const std::string& currency, const std::string& analytic,
                    const std::string& period, int multiple, uint32_t key1, uint16_t key2,
                    const int16_t* codes, int count)
{
    PostingLine line = Line(debit, credit, piece, label, amount, key1, key2, codes, count);
    line.date = date;
    line.vat = vat;
    line.currency = currency;
    line.analytic = analytic;
    line.period = period;
    line.multiple = multiple;
    return WriteLine(nullptr, line);
}

int CDalvo32::GetNoCompte(std::string& number, std::string& name, int& category)
{
    const dalvo::CPlanNode* node = nullptr;
    if (!m_engine->NextPlanNode(dalvo::kAccounts, category, node))
        return 0;
    number = node->number;
    name = node->name;
    category = node->category;
    return 1;
}

int CDalvo32::GetCodeTva(std::string& code, std::string& text, int& flag)
{
    const dalvo::CPlanNode* node = nullptr;
    if (!m_engine->NextPlanNode(dalvo::kVatCodes, flag, node))
        return 0;
    code = node->name;
    text = node->number;
    flag = 0;
    return 1;
}

int CDalvo32::GetCodeAnalytique(std::string& name, std::string& number)
{
    const dalvo::CPlanNode* node = nullptr;
    if (!m_engine->NextPlanNode(dalvo::kCentres, -1, node))
        return 0;
    name = node->name;
    number = node->number;
    return 1;
}

void CDalvo32::GetTaux(int64_t& normal, int64_t& reduced, int64_t& special, int& decimals)
{
    const dalvo::PlanRates& rates = dalvo::CDalvoContext::Get().Rates();
    const auto value = [](const dalvo::VatRate& r) { return r.second != 0 ? r.second : r.first; };
    normal = value(rates.normal);
    reduced = value(rates.reduced);
    special = value(rates.special);
    decimals = 5;
}

void CDalvo32::ResetCRP()
{
    m_engine->ResetPlans();
}
