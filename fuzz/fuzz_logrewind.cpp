// Reads arbitrary bytes as the log and the older log of a program and rewinds
// the log (newest line first into a file, the log cut to its tail), twice:
// the second rewind reads what the first one left.
#include <stdlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "fuzz/FuzzInput.h"
#include "kestrom/LogFile.h"

namespace {

std::string Base()
{
    static const std::string root = fuzzinput::TempFolder("logrewind");
    return root + "/journal";
}

std::string ReadAll(const std::string& path)
{
    std::string text;
    if (FILE* f = fopen(path.c_str(), "rb")) {
        char buffer[65536];
        size_t n;
        while ((n = fread(buffer, 1, sizeof buffer, f)) > 0)
            text.append(buffer, n);
        fclose(f);
    }
    return text;
}

// The lines of the text (a last line ends without LF), last first, each
// without its CR and with CR LF.
std::string Reversed(const std::string& text)
{
    std::vector<std::string> lines;
    for (size_t start = 0; start < text.size();) {
        size_t lf = text.find('\n', start);
        if (lf == std::string::npos)
            lf = text.size();
        lines.push_back(text.substr(start, lf - start));
        if (!lines.back().empty() && lines.back().back() == '\r')
            lines.back().pop_back();
        start = lf + 1;
    }
    std::string out;
    for (auto it = lines.rbegin(); it != lines.rend(); ++it)
        out += *it + "\r\n";
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    const std::string base = Base();
    setenv("NORVALE_ROOT", base.substr(0, base.rfind('/')).c_str(), 1);
    InitLogFile(base.c_str());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string base = Base();
    static const std::string log = base + ".lg0";
    static const std::string older = base + ".lg1";
    static const std::string destination = base + ".lg0.txt";  // the older log: less 8 characters, ".lg1"
    if (size == 0)
        return 0;
    // The first byte: where the log ends and the older log begins, and
    // whether the log is repeated past the MiB that a rewind keeps.
    const uint8_t selector = data[0];
    const std::string input(reinterpret_cast<const char*>(data + 1), size - 1);
    const size_t split = input.size() * (selector >> 4) / 16;
    std::string logText = input.substr(0, split);
    if ((selector & 0x0F) == 0x0F && !logText.empty()) {
        std::string piece = logText;
        piece.resize(std::max<size_t>(piece.size(), 256), '.');  // not a million lines: the run stays fast
        while (logText.size() <= 1048576)
            logText += piece;
    }
    if (!fuzzinput::WriteInput(log, reinterpret_cast<const uint8_t*>(logText.data()), logText.size()) ||
        !fuzzinput::WriteInput(older, data + 1 + split, input.size() - split))
        return 0;

    RewindLogFile(destination.c_str());
    const std::string kept = ReadAll(log);
    if (kept.size() > 1048576 || logText.compare(logText.size() - kept.size(), kept.size(), kept) != 0)
        abort();
    const std::string rewound = ReadAll(destination);
    const std::string newestFirst = Reversed(kept);
    if (rewound.compare(0, newestFirst.size(), newestFirst) != 0 ||
        rewound.size() > newestFirst.size() + input.size() - split)
        abort();

    // The rewound file as the log.
    rename(destination.c_str(), log.c_str());
    RewindLogFile(destination.c_str());
    return 0;
}
