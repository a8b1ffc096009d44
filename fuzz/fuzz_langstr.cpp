// Reads arbitrary bytes as a chunk stream holding one multilingual text, then
// reads every slot back.
#include <cstdint>
#include <string>

#include "duzazore/core/CChunkArchive.h"
#include "duzazore/core/CLangStr.h"
#include "fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string path = fuzzinput::TempPath("langstr");
    if (!fuzzinput::WriteInput(path, data, size))
        return 0;

    CChunkArchive ar;
    if (ar.Open(path, true) != 0)
        return 0;
    CLangStr text;
    text.Serialize(ar);
    ar.Close();
    size_t total = 0;
    for (int row = 0; row < text.GetRowCount(); ++row)
        for (int l = 0; l < CLangStr::kSlots; ++l)
            total += text.GetText(row, l, true).size();
    total += text.GetDumpText().size();
    return total == size_t(-1);
}
