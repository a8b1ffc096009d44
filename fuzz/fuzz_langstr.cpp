// Reads arbitrary bytes as a chunk stream holding one multilingual text, uses
// it as the document does (every slot with and without fall-back, edits of
// rows and slots), then writes it into a new stream and reads that back.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "duzazore/core/CChunkArchive.h"
#include "duzazore/core/CLangStr.h"
#include "fuzz/FuzzArchive.h"
#include "fuzz/FuzzInput.h"

namespace {

constexpr size_t kMaxStoredSlots = 32767;

// Writes the text into the file and reads it back; aborts when that fails.
CLangStr WrittenAndReadBack(CLangStr& text, const std::string& path)
{
    {
        CChunkArchive ar;
        if (ar.Open(path, false, false) != 0)
            std::abort();
        text.Serialize(ar);
        ar.Close();
        if (ar.GetError() != 0)
            std::abort();
    }
    CLangStr back;
    CChunkArchive ar;
    if (ar.Open(path, true) != 0)
        std::abort();
    back.Serialize(ar);
    if (ar.GetError() != 0)
        std::abort();
    return back;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzinput::UseProgramVersion();
    static const std::string path = fuzzinput::TempPath("langstr");
    static const std::string output = fuzzinput::TempPath("langstr-out");
    if (!fuzzinput::WriteInput(path, data, size))
        return 0;

    CLangStr text;
    {
        CChunkArchive ar;
        if (ar.Open(path, true) != 0)
            return 0;
        text.Serialize(ar);
        ar.Close();
    }
    size_t total = 0;
    const int rows = text.GetRowCount();
    for (int row = -1; row <= rows; ++row) {
        for (int l = -1; l <= CLangStr::kSlots; ++l) {
            total += text.GetText(row, l, true).size() + text.GetText(row, l, false).size();
            total += size_t(text.IsEmpty(row, l));
        }
        total += size_t(text.HasTextInCurrent(row)) + text.GetRow(row).GetDumpText().size();
    }
    total += text.GetDumpText().size() + text.GetTextOrFirst(2).size();
    total += size_t(text.HasOwnText(1)) + size_t(text.HasTextWithFallback(3)) + size_t(text.Contains("Brut"));

    // What was read is written back whole and reads back the same (the
    // format holds at most 32767 slots; rows widened from an older form can
    // be more).
    CLangStr back = WrittenAndReadBack(text, output);
    if (text.Slots().size() <= kMaxStoredSlots && back.Slots() != text.Slots())
        std::abort();

    // Edited, it still writes and reads back.
    text.SetText("", 0, 1);
    text.SetText("neu", rows, 5);
    text.SetRow(0, back.GetRow(rows - 1));
    text.KeepCurrentOnly(rows > 1 ? 1 : 0);
    text.EmptyRow(0);
    if (text.Slots().size() <= kMaxStoredSlots && WrittenAndReadBack(text, output).Slots() != text.Slots())
        std::abort();
    return total == size_t(-1);
}
