// Reads arbitrary bytes as a presentation: as chunk "LGRA" (with its "GOBJ"
// objects) of a chunk stream and, for every input, as the record of an older
// document. Then uses it as the designer, the presentation list and printing
// do: text dump, copy and comparison, drawing order, languages, the geometry
// of each object; and writes it again: what this program writes, it reads
// back the same.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "duzazore/core/CChunkArchive.h"
#include "duzazore/core/CLangState.h"
#include "duzazore/core/COldArchive.h"
#include "duzazore/core/CRubrique.h"
#include "duzazore/core/CRubriqueTable.h"
#include "duzazore/core/SpecialFields.h"
#include "duzazore/layout/CGraList.h"
#include "duzazore/layout/tests/NoValuesDocument.h"
#include "fuzz/FuzzInput.h"
#include "fuzz/FuzzLanguages.h"

namespace {

// The items that the seeds of fuzz/corpus/presentations name.
class FuzzDocument : public NoValuesDocument {
public:
    // The special ids are set inside the loop and the index is built after it, so an item added
    // here must go into defs to be in place before BuildSpecialIndex. Only SORTKEY1 carries a
    // special id; the other two have a source set and row instead.
    FuzzDocument()
    {
        struct Def {
            uint16_t number;
            const char* ident;
            int special;
            int16_t sourceSet, sourceRow;
        };
        const Def defs[] = {{1, "SALAIRE1", 0, 1, 40},
                            {2, "SORTKEY1", rub::kSpecialSortKey, 0, 0},
                            {3, "NAMEAAAA", 0, 4, 18}};
        for (const Def& d : defs) {
            auto* item = new CRubrique(&m_table, d.number);
            item->SetIdent(d.ident);
            item->SetGenre(rub::kDonnee);
            item->SetModes(0x1F00 | rub::kModeNumerique);
            item->SetSpecialId(d.special);
            item->GetField(rub::kValeur)->sourceSet = d.sourceSet;
            item->GetField(rub::kValeur)->sourceRow = d.sourceRow;
        }
        m_table.BuildSpecialIndex();
    }
    CRubriqueTable* GetRubriqueTable() const override { return &m_table; }
    const CalcReasonList* GetReasonCodes() const override { return nullptr; }

private:
    // Mutable because GetRubriqueTable is const yet hands out a pointer through which the table
    // can be changed.
    mutable CRubriqueTable m_table;
};

// Built on first use and never deleted, so the address given to SetDocument stays valid for every
// list until the process ends.
FuzzDocument& Document()
{
    static FuzzDocument* document = new FuzzDocument;
    return *document;
}

// Everything that changes objects is done to a copy, so the list itself goes on to CheckRewrite
// without the moves and resizing made here. The comparison has to stand before the first change to
// the copy.
size_t Exercise(CGraList& list)
{
    std::ostringstream dump;
    list.WriteTextDump(dump);
    size_t total = dump.str().size();
    CGraList copy;
    list.CopyTo(copy, true);
    if (!copy.IsSameContent(list))
        std::abort();
    copy.SortObjects(false);
    copy.SetDesignLanguage(1);
    copy.CheckKind();
    int fields = 0, condLines = 0, calcs = 0;
    total += size_t(copy.CountRubriqueUses("SALAIRE11", fields, condLines, calcs));
    // Only the lowest bit is added, so a negative height cannot wrap the sum: -3 & 1 is 1.
    for (int i = 0; i < CGraList::kBands; ++i)
        total += size_t(copy.GetBandHeight(i) & 1);
    total += size_t(copy.GetBodySpace(true, false) & 1);
    copy.SetGrid(true, 11, 11);
    for (const auto& object : copy.GetObjectList()) {
        const LayoutRect r = object->GetRect(true, true);
        // The 1 is added before the conversion, so a handle result of -1 counts as 0 instead of a
        // huge size_t.
        total += size_t(object->PtInObject(r.left, r.top)) + size_t(object->HandleAt(r.right, r.bottom) + 1);
        total += object->GetLabel(true).size() + size_t(object->GetFieldId() & 1);
        total += size_t(object->GetEmployeeCumul() + object->GetPeriodCumul()) & 1;
        object->SetImageSize(40, 30);
        // The rectangle was taken before the loop, so each of the nine handles is aimed at the
        // same spot while the object keeps its earlier moves. With left 100 and bottom 50 the
        // point asked for is (113, 43). The area and position key read afterwards are those of the
        // object after all nine moves.
        for (int handle = 0; handle <= 8; ++handle) {
            const LayoutPoint p =
                object->ConstrainPoint({r.left + 13, r.bottom - 7}, handle, CGraObject::kShiftKey);
            object->MoveHandle(handle, p.x, p.y);
        }
        total += size_t(object->GetArea() & 1) + size_t(object->GetPositionKey() & 1);
    }
    copy.SetPrintMode(true);
    return total;
}

// Serialize serves both directions; how the archive was opened decides whether it writes or reads.
void Write(CGraList& list, const std::string& path)
{
    CChunkArchive ar;
    if (ar.Open(path, false, false) != 0)
        std::abort();
    list.Serialize(ar);
    ar.Close();
}

// Meant for files made by Write only, so a failed open or a read error aborts. The fuzz input is
// read separately, where a refused open just ends the run.
void Read(CGraList& list, const std::string& path)
{
    CChunkArchive ar;
    if (ar.Open(path, true) != 0)
        std::abort();
    list.Serialize(ar);
    if (ar.GetError() != 0)
        std::abort();
    ar.Close();
}

// Written and read once, the objects are in their current form: written and
// read again, they stay the same.
void CheckRewrite(CGraList& list, const std::string& path)
{
    Write(list, path);
    CGraList once;
    once.SetDocument(&Document());
    Read(once, path);
    // The same file is used again, which works because the first content is already held in once.
    // The comparison is between once and twice, not with the list passed in, whose objects may
    // still change form on their first trip.
    Write(once, path);
    CGraList twice;
    twice.SetDocument(&Document());
    Read(twice, path);
    if (!twice.IsSameContent(once) || twice.GetIdent() != once.GetIdent())
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string input = fuzzinput::TempPath("presentations-in");
    static const std::string output = fuzzinput::TempPath("presentations-out");
    fuzzinput::LanguagesLoaded();
    size_t total = 0;
    {
        // The older format is tried before the input file is written, so input that the chunk
        // reader refuses has still been through this path. What ReadOldFormat reports is not
        // looked at: whatever it leaves in the list must copy, write and read back.
        COldArchive ar(std::vector<uint8_t>(data, data + size));
        CGraList list;
        list.SetDocument(&Document());
        list.ReadOldFormat(ar);
        total += Exercise(list);
        CheckRewrite(list, output);
    }
    if (!fuzzinput::WriteInput(input, data, size))
        return 0;
    CGraList list;
    list.SetDocument(&Document());
    {
        CChunkArchive ar;
        if (ar.Open(input, true) != 0)
            return 0;
        list.Serialize(ar);
        ar.Close();
    }
    total += Exercise(list);
    CheckRewrite(list, output);
    // Comparing the total keeps the results in use; the value returned is 0 unless the sum is the
    // largest size_t.
    return total == size_t(-1);
}
