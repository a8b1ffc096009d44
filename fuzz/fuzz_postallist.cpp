// Reads arbitrary bytes as the postal list "nupost.txt", then looks up codes
// and towns taken from the input itself and splits every entry found.
#include <sys/stat.h>

#include <cstdint>
#include <string>

#include "duzazore/entry/CPostalList.h"
#include "fuzz/FuzzInput.h"
#include "fuzz/QuietUi.h"

namespace {

// Runs its setup once per process. Whatever std::remove can delete at the path goes first, because
// mkdir fails on a name already taken.
std::string Folder()
{
    static const std::string folder = [] {
        std::string path = fuzzinput::TempPath("postallist");
        std::remove(path.c_str());
        mkdir(path.c_str(), 0700);
        return path;
    }();
    return folder;
}

// Only pieces closed by a newline are split: from "a\nb" the loop takes "a" and leaves "b". An
// empty result ends it at once.
void LookUp(CPostalList& list, const std::string& typed)
{
    std::string out;
    list.FindByCode(typed, out);
    list.FindByTown(typed, out);
    size_t start = 0;
    for (size_t end; (end = out.find('\n', start)) != std::string::npos; start = end + 1)
        CPostalList::SplitEntry(out.substr(start, end - start));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzinput::QuietUi::Installed();
    const std::string file = Folder() + "/" + CPostalList::kFileName;
    if (!fuzzinput::WriteInput(file, data, size))
        return 0;
    CPostalList list(Folder());
    if (list.Load() != 0)
        return 0;
    const std::string text(reinterpret_cast<const char*>(data), size);
    LookUp(list, text.substr(0, 4));
    // size / 2 never exceeds the length, so substr cannot throw, even on empty input; 10 bytes
    // give bytes 5 to 9.
    LookUp(list, text.substr(size / 2, 6));
    // The cap of eight bounds the time spent on a long list.
    for (size_t i = 0; i < list.GetEntries().size() && i < 8; ++i)
        LookUp(list, list.GetEntries()[i].substr(0, 5));
    return 0;
}
