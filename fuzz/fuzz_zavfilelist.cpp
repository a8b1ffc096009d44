// Reads arbitrary bytes as a payment or BVR file's name (up to the first
// zero byte) and the rest as its note: the row texts come from the name, the
// flags keep to their bits, and the info pane is the note's bytes after its
// first line, without CRs, within its 1999-byte read.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "zavbridge/ZavFileRules.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);
    const size_t cut = input.find('\0');
    const std::string name = input.substr(0, cut);
    const std::string note = cut == std::string::npos ? std::string() : input.substr(cut + 1);

    const zav::PaymentRowTexts row = zav::PaymentRow(name);
    if (row.account.size() > name.size() || row.kind.size() > name.size() || row.date.size() > name.size())
        abort();
    for (uint32_t priority : {0u, 1u, 4u}) {
        const uint32_t flags = zav::PaymentSendFlags(name, priority);
        if (flags != priority && flags != priority + 2)
            abort();
    }
    // "Test" only for DTA files; the list of none offers it.
    if (zav::TestOffered({name}) != (zav::FindNoCase(name, ").dta") != std::string::npos) ||
        !zav::TestOffered({}))
        abort();
    const std::string path = "/folder/" + name;
    const std::string notePath = zav::NotePath(path);
    if (notePath.size() < 5 || notePath.compare(notePath.size() - 5, 5, ".info") != 0)
        abort();
    const std::string pane = zav::NotePaneText(note);
    if (pane.size() > 1999 || pane.find('\r') != std::string::npos)
        abort();
    return 0;
}
