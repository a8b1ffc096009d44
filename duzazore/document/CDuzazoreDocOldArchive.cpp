// The archive of an older payroll file (".sal"), read into a document that
// holds the patch model: its settings, texts, presentations, tax tables,
// periods, holidays and group records; the personal items it did not use
// are dropped. Never written.
#include <array>

#include "duzazore/core/CLangState.h"
#include "duzazore/core/COldArchive.h"
#include "duzazore/core/PayrollHelpers.h"
#include "duzazore/document/CDocumentContext.h"
#include "duzazore/document/CDuzazoreDoc.h"
#include "duzazore/document/COldFileState.h"
#include "duzazore/layout/CGraList.h"
#include "platform/UiService.h"

namespace {

constexpr uint16_t kMagic = 0xDADD;
constexpr uint16_t kMagic2 = 0x4101;
constexpr uint16_t kMagic3 = 3;
// Files before this many years are the previous program's.
constexpr int kFirstYear = 2006;
constexpr int kFirstSuiteYear = 2007;
constexpr int kHolidaysStored = 127;
// The source set of the company texts.
constexpr int kSetCompany = 4;
constexpr int kRowName = 18;
constexpr int kRowMissingLetters = 98;
constexpr std::array kCompanyRows{1, 5, 0, 2, 4, 3, 6, 7, 8, 9};
constexpr std::array kLaterCompanyRows{13, 14, 15, 17, 10};

int Message(int number, platform::Icon icon)
{
    return platform::MessageBoxNumber(LangActiveTable(), number, {}, platform::Buttons::Ok, icon);
}

// The capital letters that the text does not hold.
std::string MissingLetters(const std::string& text)
{
    std::string letters;
    for (char c = 'A'; c <= 'Z'; ++c) {
        if (text.find(c) == std::string::npos)
            letters += c;
    }
    return letters;
}

}  // namespace

void CDuzazoreDoc::SetOldCompanyText(int row, const std::string& text)
{
    rub::FieldId id = 0;
    if (m_table.FindByGralmSource(kSetCompany, row, id) != nullptr)
        m_company->SetText(text, id, -1, 0);
}

CDuzazoreDoc::OldRead CDuzazoreDoc::ReadOldHeader(COldArchive& ar)
{
    const CDocumentContext& app = CDocumentContext::Get();
    const uint16_t w = ar.ReadWord();
    int major = w % 256;
    int minor = w / 256;
    if (!(major == 1 && w < 4096)) {
        const uint16_t second = ar.ReadWord();
        const uint16_t third = ar.ReadWord();
        if (w != kMagic || second != kMagic2 || third != kMagic3 || ar.HasError()) {
            Message(kMsgBadFormat, platform::Icon::Error);
            return OldRead::Failed;
        }
        major = ar.ReadWord();
        minor = ar.ReadWord();
        ar.ReadWord();  // build
    }
    // Files before 4.6 are the previous program's.
    if (major <= 3 || (major == 4 && minor <= 5)) {
        Message(kMsgOldFileTooOld, platform::Icon::Error);
        return OldRead::HandOver;
    }
    const int writer[3] = {ar.ReadWord(), ar.ReadWord(), ar.ReadWord()};
    if (ar.HasError()) {
        Message(kMsgBadFormat, platform::Icon::Error);
        return OldRead::Failed;
    }
    if (!IsBeforeCurrentFormat(writer[0], writer[1], writer[2])) {
        ShowVersionTooNew(writer[0], writer[1], writer[2]);
        return OldRead::Refused;
    }
    m_fileVersion = {writer[0], writer[1], writer[2]};
    const int year = ar.ReadWord();
    if (year < (app.suiteMode ? kFirstSuiteYear : kFirstYear) && !app.makerMode) {
        Message(app.suiteMode ? kMsgOldSuiteYear : kMsgOldYear, platform::Icon::None);
        return OldRead::HandOver;
    }
    SetYear(year);
    if (!CheckYearRead())
        return OldRead::Failed;
    m_oldMajor = major;
    return ar.HasError() ? OldRead::Failed : OldRead::Success;
}

CDuzazoreDoc::OldRead CDuzazoreDoc::ReadOldArchive(COldArchive& ar, bool probe)
{
    const OldRead header = ReadOldHeader(ar);
    if (header != OldRead::Success || probe)
        return header;
    COldFileState& old = GetOldFileState();
    ReadOldSettings(ar, old);
    ReadOldTables(ar, old);
    ReadOldPeriodsAndGroups(ar, old);
    if (ar.HasError())
        return OldRead::Failed;
    CheckPaymentSetup();
    return OldRead::Success;
}

void CDuzazoreDoc::ReadOldSettings(COldArchive& ar, COldFileState& old)
{
    for (std::string& text : m_lastSaveTexts)
        text = ar.ReadString();
    m_lastSaveTime = ar.ReadLong();
    ar.ReadString();
    old.employeeCount = ar.ReadShort();
    m_suiteMark = ar.ReadWord();
    ReadOldLogFont(ar, m_font, m_oldMajor < 2 ? 1 : 0);
    old.coefficients.ReadOldCoefficients(ar);

    const std::string name = ar.ReadString();
    SetOldCompanyText(kRowName, name);
    SetOldCompanyText(kRowMissingLetters, MissingLetters(name));
    for (const int row : kCompanyRows)
        SetOldCompanyText(row, ar.ReadString());
    ar.ReadWord();  // the flag follows from the list
    m_settings.alwaysSaveList = ar.ReadString();
    const std::string& me = CDocumentContext::Get().installation[0];
    m_settings.alwaysSave = false;
    for (size_t start = 0; !me.empty() && start <= m_settings.alwaysSaveList.size();) {
        const size_t end =
            std::min(m_settings.alwaysSaveList.find('|', start), m_settings.alwaysSaveList.size());
        m_settings.alwaysSave |= m_settings.alwaysSaveList.compare(start, end - start, me) == 0;
        start = end + 1;
    }
    SetOldCompanyText(11, ar.ReadString());
    ar.ReadWord();
    m_settings.dataFlag = ar.ReadWord();
    SetOldCompanyText(16, ar.ReadString());
    SetOldCompanyText(19, ar.ReadString());
    m_settings.dataSetting = ar.ReadWord();
    for (const int row : kLaterCompanyRows)
        SetOldCompanyText(row, ar.ReadString());
    m_presentationOption = ar.ReadWord();
    old.fields.Read(ar);
}

void CDuzazoreDoc::ReadOldTables(COldArchive& ar, COldFileState& old)
{
    ar.ReadWord();
    ar.ReadWord();
    const int presentations = ar.ReadWord();
    for (int i = 0; i < presentations && !ar.HasError(); ++i) {
        auto list = std::make_unique<CGraList>();
        list->SetDocument(this);
        list->ReadOldFormat(ar);
        list->SetModel(false);
        const int free = FreePresentationSlot();
        if (free < 0) {
            ar.Fail();  // more than the document holds
            break;
        }
        m_presentations[size_t(free)] = std::move(list);
    }
    m_passwords[kPasswordConsultation] = ar.ReadString();
    m_passwords[kPasswordModification] = ar.ReadString();
    m_passwords[kPasswordComplete] = m_passwords[kPasswordModification];
    m_settings.lastPosting = ar.ReadString();
    m_settings.docSetting = ar.ReadWord();
    m_settings.accountingLink = ar.ReadWord();
    m_settings.accountingStamp = ar.ReadWord();
    for (size_t i = 0; i < 21 && !ar.HasError(); ++i) {
        for (size_t t = 0; t < 3; ++t) {
            if (t == 2 && i == 20)
                break;
            const std::string text = ar.ReadString();
            if (!text.empty())
                old.codeTexts[t][i] = text;
        }
    }
    m_taxTables.ReadOldSlots(ar);
    const int periods = ar.ReadWord();
    if (!ar.HasError() && !m_periods.ResetOldPeriods(periods, m_yearFirstDay))
        ar.Fail();
    for (int p = 0; p < periods && !ar.HasError(); ++p)
        old.periodValues[size_t(p)] = ar.ReadWord();
    const int dataCount = ar.ReadWord();
    const int employeeCount = ar.ReadWord();
    const int employerCount = ar.ReadWord();
    if (ar.HasError())
        return;
    // The personal items are dropped on a copy, so that the values of the
    // items that go are deleted with them.
    CRubriqueTable copy;
    copy.CopyFrom(m_table);
    copy.DropUnusedOldItems(dataCount, employeeCount, employerCount, m_suiteMark != 0);
    for (CValueSet* chain : {m_employees, m_groups, m_company.get()}) {
        if (chain != nullptr)
            chain->RebindToTable(&copy);
    }
    m_table.CopyFrom(copy);
    for (CValueSet* chain : {m_employees, m_groups, m_company.get()}) {
        if (chain != nullptr)
            chain->RebindToTable(&m_table);
    }
    m_table.BuildSpecialIndex();
}

void CDuzazoreDoc::ReadOldPeriodsAndGroups(COldArchive& ar, COldFileState& old)
{
    CLangStr dropped;
    dropped.SerializeOld(ar, false);
    m_periods.ReadOldPeriods(ar);
    const int holidays = ar.ReadWord();
    if (holidays > kHolidaysStored)
        ar.Fail();
    while (m_holidays.GetCount() > 0 && !ar.HasError())
        m_holidays.RemoveHoliday(0);
    for (int i = 0; i < holidays && !ar.HasError(); ++i) {
        CJourFerie holiday;
        holiday.name = ar.ReadString();
        holiday.day = ar.ReadLong();
        holiday.paidByDefault = ar.ReadWord();
        if (!ar.HasError())
            m_holidays.Append(holiday);
    }
    m_settings.companyAmount = ar.ReadFract64();
    m_settings.paymentSetting1 = ar.ReadDWord();
    m_settings.paymentSetting2 = ar.ReadDWord();
    const int records = ar.ReadWord();
    if (records > COldFileState::kMaxRecords)
        ar.Fail();
    old.records.clear();
    for (int i = 0; i < records && !ar.HasError(); ++i) {
        std::array<std::string, 5> record;
        for (std::string& text : record)
            text = ar.ReadString();
        old.records.push_back(record[0].empty() ? std::array<std::string, 5>{} : record);
    }
    const int categories = ar.ReadWord();
    for (int i = 0; i < categories && !ar.HasError(); ++i) {
        // Older files kept the bare name: it gets its identifier.
        const std::string name = ar.ReadString();
        std::string ident;
        MakeRandomIdent(ident);
        if (!ar.HasError())
            m_hoursCategories.push_back(ident + ":" + name);
    }
    m_settings.postingText = ar.ReadString();
}
