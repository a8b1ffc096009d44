// Reads arbitrary bytes as a chunk stream holding the document's five tab
// lists ("TABS"), then uses them as the data form and the model update do:
// titles, columns and visible tabs, copies and moves, a merge of one list
// into another, and writing them all back.
#include <cstdint>
#include <memory>
#include <string>

#include "duzazore/core/CChunkArchive.h"
#include "duzazore/document/CEmplTab.h"
#include "fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string path = fuzzinput::TempPath("tabs");
    static const std::string out = fuzzinput::TempPath("tabs-out");
    if (!fuzzinput::WriteInput(path, data, size))
        return 0;

    std::unique_ptr<CEmplTab> lists[5];
    CChunkArchive ar;
    if (ar.Open(path, true) != 0)
        return 0;
    for (auto& list : lists)
        SerializeEmplTabs(list, ar);
    ar.Close();

    size_t total = 0;
    for (auto& list : lists) {
        for (const CEmplTab* tab = list.get(); tab; tab = tab->GetNext()) {
            total += tab->GetTitle().size() + size_t(tab->GetHelpId() & 1);
            for (int i = 0; i < CEmplTab::kColumns; ++i)
                total += size_t(tab->GetColumnRef(i) & 1) + tab->GetColumnRubId(i).size();
        }
        int n = CEmplTab::CountList(list.get());
        if (CEmplTab::FindVisible(list.get(), n, true) != nullptr)
            total += size_t(CEmplTab::CountVisibleBefore(list.get(), list->GetId()));
    }
    std::string ids;
    MergeModelEmplTabs(lists[0], lists[1].get(), ids);
    if (lists[2]) {
        CEmplTab copy;
        copy.CopyFrom(*lists[2], false);
        MoveEmplTabDown(lists[2], lists[2].get());
        DeleteEmplTab(lists[2], lists[2].get());
    }
    CChunkArchive writer;
    if (writer.Open(out, false, false) == 0) {
        for (auto& list : lists)
            SerializeEmplTabs(list, writer);
        writer.Close();
    }
    return total + ids.size() == size_t(-1);
}
