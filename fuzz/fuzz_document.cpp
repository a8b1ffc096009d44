// Reads arbitrary bytes as a whole payroll file through the document's
// stream, then uses what was read as the program does after a load: the
// services over employees, groups and presentations, a merge of the same
// bytes as a model file, and writing the document back and reading it again.
#include <cstdint>
#include <string>

#include "duzazore/core/CChunkArchive.h"
#include "duzazore/core/CStringPool.h"
#include "duzazore/core/CValueSet.h"
#include "duzazore/document/CDuzazoreDoc.h"
#include "fuzz/FuzzArchive.h"
#include "fuzz/FuzzInput.h"

namespace {

bool Read(CDuzazoreDoc& doc, const std::string& path, bool modelMode)
{
    CChunkArchive ar;
    if (ar.Open(path, true) != 0)
        return false;
    doc.SerializeDocument(ar, modelMode, path);
    ar.Close();
    return true;
}

size_t UseServices(CDuzazoreDoc& doc)
{
    size_t total = 0;
    const int count = doc.GetEmployeeCount();
    for (int i = 0; i < count && i < 20; ++i) {
        total += doc.GetEmployeeName(i).size();
        total += size_t(doc.IsEmployedInPeriod(doc.GetEmployee(i), i % 13));
        total += size_t(doc.GetEmployeeGroupFilter(doc.GetEmployee(i), 0) + 1);
    }
    for (int g = 0; g < doc.GetGroupCount() && g < 20; ++g)
        total += doc.GetGroupName(g).size();
    for (int period = 0; period < doc.GetPeriodCount(); ++period) {
        doc.SetCurrentEmployeePeriod(0, period);
        total += size_t(doc.GetQuarterMonthMask() & 1);
    }
    total += size_t(doc.GetCurrentPresentationSlot() + doc.GetPrintPresentationSlot());
    total += doc.GetFreePaymentDefId();
    doc.CollectFlaggedTabNames();
    doc.CheckPaymentSetup();
    doc.SortEmployees(1);
    doc.RemoveEmployees(false);
    return total;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string path = fuzzinput::TempPath("document");
    static const std::string out = fuzzinput::TempPath("document-out");
    fuzzinput::UseProgramVersion();
    if (!fuzzinput::WriteInput(path, data, size))
        return 0;
    CStringPool::Get().Reset();

    size_t total = 0;
    {
        CDuzazoreDoc doc;
        if (!Read(doc, path, false))
            return 0;
        total += UseServices(doc);
        Read(doc, path, true);
        // Written plain: the gzip writer has its own target, and compressing
        // the document would take most of each run's time.
        CChunkArchive writer;
        if (writer.Open(out, false, false) == 0) {
            doc.SerializeDocument(writer);
            writer.Close();
        }
    }
    CDuzazoreDoc again;
    Read(again, out, false);
    total += size_t(again.GetEmployeeCount());
    return total == size_t(-1);
}
