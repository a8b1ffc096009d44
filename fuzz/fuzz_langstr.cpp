// Reads arbitrary bytes as a chunk stream holding one multilingual text, then
// reads every slot back.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "duzazore/core/CChunkArchive.h"
#include "duzazore/core/CLangStr.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string path = [] {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/fuzz-langstr-XXXXXX";
        const int fd = mkstemp(pattern.data());
        if (fd < 0) std::abort();
        close(fd);
        return pattern;
    }();
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return 0;
    std::fwrite(data, 1, size, f);
    std::fclose(f);

    CChunkArchive ar;
    if (ar.Open(path, true) != 0) return 0;
    CLangStr text;
    text.Serialize(ar);
    ar.Close();
    size_t total = 0;
    for (int row = 0; row < text.GetRowCount(); ++row)
        for (int l = 0; l < CLangStr::kSlots; ++l) total += text.GetText(row, l, true).size();
    total += text.GetDumpText().size();
    return total == size_t(-1);
}
