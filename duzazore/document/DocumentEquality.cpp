#include "duzazore/document/DocumentEquality.h"

#include <unistd.h>

#include <atomic>
#include <fstream>
#include <functional>
#include <iterator>

#include "duzazore/core/CChunkArchive.h"
#include "duzazore/core/CPeriodTable.h"
#include "duzazore/core/CValueSet.h"
#include "duzazore/document/CAssuranceList.h"
#include "duzazore/document/CDTADef.h"
#include "duzazore/document/CDuzazoreDoc.h"
#include "duzazore/document/CEmplTab.h"
#include "duzazore/layout/CGraList.h"
#include "platform/SpecialFolders.h"

namespace {

using Writer = std::function<void(CChunkArchive&)>;

// The bytes an object's writer puts into an uncompressed stream.
std::string StoredForm(const Writer& write)
{
    static std::atomic<int> counter{0};
    const std::string path = platform::PrivateTempFolder() + "/compare-" + std::to_string(getpid()) + "-" +
                             std::to_string(counter++) + ".bin";
    {
        CChunkArchive ar;
        if (ar.Open(path, false, false) != 0)
            return std::string();
        write(ar);
        ar.Close();
    }
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    unlink(path.c_str());
    return bytes;
}

std::vector<CGraList*> Presentations(const CDuzazoreDoc& doc)
{
    std::vector<CGraList*> lists;
    for (int slot = 0; slot < CDuzazoreDoc::kPresentationSlots; ++slot) {
        if (CGraList* list = doc.GetPresentation(slot))
            lists.push_back(list);
    }
    return lists;
}

class Comparison {
public:
    Comparison(const CDuzazoreDoc& a, const CDuzazoreDoc& b)
        : m_a(const_cast<CDuzazoreDoc&>(a))
        , m_b(const_cast<CDuzazoreDoc&>(b))
    {
    }

    template <typename T> void Field(const std::string& name, const T& a, const T& b)
    {
        if (!(a == b))
            m_differences.push_back(name);
    }
    // Stored forms of the same member of both documents.
    void Stored(const std::string& name, const std::function<void(CDuzazoreDoc&, CChunkArchive&)>& write)
    {
        const std::string a = StoredForm([&](CChunkArchive& ar) { write(m_a, ar); });
        const std::string b = StoredForm([&](CChunkArchive& ar) { write(m_b, ar); });
        Field(name, a, b);
    }

    void Run();
    std::vector<std::string> m_differences;

private:
    void CompareSets(const std::string& name, CValueSet* a, CValueSet* b);
    void CompareHolidays();

    CDuzazoreDoc& m_a;
    CDuzazoreDoc& m_b;
};

void Comparison::CompareSets(const std::string& name, CValueSet* a, CValueSet* b)
{
    for (int i = 0; a || b; ++i, a = CValueSet::GetNext(a), b = CValueSet::GetNext(b)) {
        if (!a || !b) {
            m_differences.push_back(name + " count");
            return;
        }
        Field(name + " " + std::to_string(i),
              StoredForm([&](CChunkArchive& ar) { a->Serialize(ar, a->GetTable(), nullptr, nullptr); }),
              StoredForm([&](CChunkArchive& ar) { b->Serialize(ar, b->GetTable(), nullptr, nullptr); }));
    }
}

void Comparison::CompareHolidays()
{
    const CHolidayTable& a = m_a.GetHolidays();
    const CHolidayTable& b = m_b.GetHolidays();
    Field("holiday count", a.GetCount(), b.GetCount());
    for (int i = 0; i < a.GetCount() && i < b.GetCount(); ++i) {
        const std::string name = "holiday " + std::to_string(i);
        Field(name + " name", a.Get(i).name, b.Get(i).name);
        Field(name + " day", a.Get(i).day, b.Get(i).day);
        Field(name + " paid", a.Get(i).paidByDefault, b.Get(i).paidByDefault);
    }
}

void Comparison::Run()
{
    int va[3], vb[3];
    m_a.GetFileVersion(va[0], va[1], va[2]);
    m_b.GetFileVersion(vb[0], vb[1], vb[2]);
    Field("file version", std::vector<int>(va, va + 3), std::vector<int>(vb, vb + 3));
    Field("history", m_a.GetHistory(), m_b.GetHistory());
    Field("year", m_a.GetYear(), m_b.GetYear());
    Field("extension", m_a.GetExtension(), m_b.GetExtension());
    Field("suite mark", m_a.GetSuiteMark(), m_b.GetSuiteMark());
    Field("last save texts", m_a.GetLastSaveTexts(), m_b.GetLastSaveTexts());
    Field("last save time", m_a.GetLastSaveTime(), m_b.GetLastSaveTime());
    for (const auto p : {CDuzazoreDoc::kPasswordConsultation, CDuzazoreDoc::kPasswordModification,
                         CDuzazoreDoc::kPasswordComplete})
        Field("password " + std::to_string(p), m_a.GetPassword(p), m_b.GetPassword(p));
    Field("settings", m_a.GetSettings(), m_b.GetSettings());
    Field("hours categories", m_a.GetHoursCategories(), m_b.GetHoursCategories());
    Field("watched items", m_a.GetWatchedList(), m_b.GetWatchedList());
    Field("transfer settings", m_a.GetTransferSettings(), m_b.GetTransferSettings());
    Field("default font", m_a.GetDefaultFont(), m_b.GetDefaultFont());
    Field("presentation option", m_a.GetPresentationOption(), m_b.GetPresentationOption());
    Field("reason codes", *m_a.GetReasonCodes(), *m_b.GetReasonCodes());

    Stored("items", [](CDuzazoreDoc& d, CChunkArchive& ar) { d.GetTable().Serialize(ar); });
    for (int list = 0; list < CDuzazoreDoc::kTabLists; ++list) {
        Stored("tab list " + std::to_string(list), [list](CDuzazoreDoc& d, CChunkArchive& ar) {
            SerializeEmplTabs(d.TabListHead(CDuzazoreDoc::TabList(list)), ar);
        });
    }
    Stored("payment definitions", [](CDuzazoreDoc& d, CChunkArchive& ar) {
        SerializeDTADefList(d.PaymentDefList(), ar, &d.GetTable());
    });
    // Reading fills the slots from the first: presentations compare in slot order.
    const std::vector<CGraList*> listsA = Presentations(m_a);
    const std::vector<CGraList*> listsB = Presentations(m_b);
    Field("presentation count", listsA.size(), listsB.size());
    for (size_t i = 0; i < listsA.size() && i < listsB.size(); ++i) {
        Field("presentation " + std::to_string(i),
              StoredForm([&](CChunkArchive& ar) { listsA[i]->Serialize(ar); }),
              StoredForm([&](CChunkArchive& ar) { listsB[i]->Serialize(ar); }));
    }
    Stored("export models", [](CDuzazoreDoc& d, CChunkArchive& ar) { d.GetExportModels().Serialize(ar); });
    Stored("sickness funds", [](CDuzazoreDoc& d, CChunkArchive& ar) {
        d.GetFunds(CDuzazoreDoc::kFundsSickness).Serialize(ar);
    });
    Stored("LPP funds",
           [](CDuzazoreDoc& d, CChunkArchive& ar) { d.GetFunds(CDuzazoreDoc::kFundsLpp).Serialize(ar); });
    Stored("tax tables", [](CDuzazoreDoc& d, CChunkArchive& ar) { d.GetTaxTables().Serialize(ar); });
    Stored("periods", [](CDuzazoreDoc& d, CChunkArchive& ar) { d.GetPeriods().Serialize(ar); });
    CompareHolidays();
    CompareSets("company", m_a.GetCompany(), m_b.GetCompany());
    CompareSets("employee", m_a.GetEmployees(), m_b.GetEmployees());
    CompareSets("group", m_a.GetGroups(), m_b.GetGroups());
}

}  // namespace

std::vector<std::string> CompareDocuments(const CDuzazoreDoc& a, const CDuzazoreDoc& b)
{
    Comparison comparison(a, b);
    comparison.Run();
    return comparison.m_differences;
}

namespace {

// Both objects' writers put the same bytes, and some, into a stream.
template <class T> bool SameStoredForm(T& a, T& b, void (T::*serialize)(CChunkArchive&))
{
    const std::string first = StoredForm([&](CChunkArchive& ar) { (a.*serialize)(ar); });
    return !first.empty() && first == StoredForm([&](CChunkArchive& ar) { (b.*serialize)(ar); });
}

}  // namespace

bool SameStoredValues(CValueSet& a, CValueSet& b)
{
    const auto stored = [](CValueSet& set) {
        return StoredForm([&set](CChunkArchive& ar) { set.Serialize(ar, set.GetTable(), nullptr, nullptr); });
    };
    const std::string first = stored(a);
    return !first.empty() && first == stored(b);
}

bool SameStoredSets(CValueSet* a, CValueSet* b)
{
    for (; a != nullptr && b != nullptr; a = a->GetNext(), b = b->GetNext())
        if (!SameStoredValues(*a, *b))
            return false;
    return a == b;
}

bool SameStoredFunds(CAssuranceList& a, CAssuranceList& b)
{
    return SameStoredForm(a, b, &CAssuranceList::Serialize);
}

bool SameStoredPeriods(CPeriodTable& a, CPeriodTable& b)
{
    return SameStoredForm(a, b, &CPeriodTable::Serialize);
}
