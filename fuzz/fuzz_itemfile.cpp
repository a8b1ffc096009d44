// Reads arbitrary bytes as an item file (".srb"), then imports it the way
// the definitions editor does: marks against a working table made from the
// file's own items (some equal, some changed on either side, some missing),
// the selection by each mark and by the lists, the names shown, the merge,
// then the dump of the merged items and the listing.
#include <cstdint>
#include <string>

#include "duzazore/core/CLangState.h"
#include "duzazore/core/CRubrique.h"
#include "duzazore/core/CRubriqueTable.h"
#include "duzazore/entry/CImportRubriquesState.h"
#include "duzazore/entry/RubriqueItemFile.h"
#include "fuzz/FuzzArchive.h"
#include "fuzz/FuzzInput.h"
#include "fuzz/FuzzLanguages.h"
#include "fuzz/QuietUi.h"

namespace {

using S = CImportRubriquesState;

// Every other item of the file, the odd ones changed on one side or the
// other, and an item of the working table's own.
void MakeWorking(const CRubriqueTable& file, CRubriqueTable& working)
{
    working.CopyFrom(file);
    int i = 0;
    for (CRubrique* item = working.GetFirst(); item;) {
        CRubrique* next = item->GetNext();
        switch (i++ % 4) {
        case 1:
            item->SetModifiedTime(item->GetModifiedTime() + 1);
            item->SetModes(item->GetModes() ^ 0x2);
            break;
        case 2:
            delete item;
            break;
        case 3:
            item->SetModifiedTime(item->GetModifiedTime() - 1);
            item->SetModes(item->GetModes() ^ 0x2);
            break;
        default:
            break;
        }
        item = next;
    }
    if (const uint16_t number = working.GetFreeNumber(); number != 0) {
        auto* own = new CRubrique(&working, number);
        own->SetGenre(rub::kIndemnite);
    }
}

size_t Choose(S& state)
{
    size_t total = 0;
    for (int mark = 0; mark < S::kMarks; ++mark) {
        state.SelectByMark(S::Mark(mark));
        total += state.BoxCaption(S::Mark(mark)).size() + size_t(state.Selected(S::Mark(mark)));
    }
    CMyListState& list = state.ImportedList();
    for (int row = 0; row < list.GetCount() && row < 64; ++row) {
        list.OnClick(row, row % 2 == 0 ? 0 : 1);
        total += state.ImportedNames().size() + state.ReplacedNames().size();
        CMyListState& used = state.UsedList();
        if (used.GetCount() > 0)
            used.OnClick(0, 0);
    }
    for (int mark = 0; mark < S::kMarks; mark += 2)
        state.SelectByMark(S::Mark(mark));
    return total;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzinput::UseProgramVersion();
    fuzzinput::QuietUi::Installed();
    static const std::string input = fuzzinput::TempPath("itemfile-in");
    static const std::string listing = fuzzinput::TempPath("itemfile-list");
    fuzzinput::LanguagesLoaded();
    if (!fuzzinput::WriteInput(input, data, size))
        return 0;

    CRubriqueTable file;
    if (itemfile::ReadItemFile(input, file) != itemfile::ReadResult::kOk)
        return 0;
    CRubriqueTable working;
    MakeWorking(file, working);
    size_t total = 0;
    {
        S state(file, working);
        state.Open();
        total += Choose(state);
    }
    total += size_t(S::Merge(file, working));
    for (const CRubrique* item = working.GetFirst(); item; item = item->GetNext())
        total += item->DumpText().size();
    total += itemfile::ListingText(working).size();
    itemfile::WriteListing(working, listing);
    return total == size_t(-1);
}
