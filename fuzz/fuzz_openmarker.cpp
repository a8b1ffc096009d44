// Reads arbitrary bytes as the open marker a station left beside a document
// (computer, user and date separated by 0xA6), as the safe open does: the
// document is reserved, found free or in use, and released again. Also reads
// the bytes as a stored password hash.
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <string>

#include "fuzz/FuzzInput.h"
#include "fuzz/QuietUi.h"
#include "kestrom/CSecureSave.h"
#include "kestrom/PasswordHash.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    setenv("NORVALE_ROOT", fuzzinput::TempFolder("openmarker").c_str(), 1);
    fuzzinput::QuietUi::Installed();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string doc = [] {
        const std::string path = std::string(getenv("NORVALE_ROOT")) + "/paie.sal6";
        fuzzinput::WriteInput(path, reinterpret_cast<const uint8_t*>("doc"), 3);
        return path;
    }();
    const std::string marker = doc + ".open";
    unlink(marker.c_str());
    if (!fuzzinput::WriteInput(marker, data, size))
        return 0;
    {
        CSecureSave save;
        if (save.Reserve(doc.c_str(), 1, 12) != 1)
            abort();  // the document exists and may be read
        const int state = save.IsFileLocked(0);
        if (state != 0 && state != 1)
            abort();
        save.Finish(nullptr);
    }
    // Whatever the marker held, the document is released and unmarked.
    if (access((doc + ".lock").c_str(), F_OK) == 0)
        abort();
    const std::string text(reinterpret_cast<const char*>(data), size);
    // Small work factors only, to keep the runs fast.
    if (IsPasswordHash(text) && text.find('$', 14) <= 18)
        CheckPasswordHash(text, "SECRET");
    return 0;
}
