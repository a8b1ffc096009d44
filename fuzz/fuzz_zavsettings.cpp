// Reads arbitrary bytes as a document's settings line: the line is split,
// written back into a buffer of a size taken from the input, never past it,
// and a line written back reads as the same fields.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "zavbridge/SettingsLine.h"
#include "zavbridge/ZavChannel.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const size_t capacity = data[0] * 4;
    // The document's buffer holds a zero-terminated text.
    std::string line(reinterpret_cast<const char*>(data + 1), size - 1);
    line.resize(std::strlen(line.c_str()));
    const zav::SettingsFields fields = zav::SplitSettingsLine(line);

    zav::ZavChanel channel;
    channel.mode = line.empty() ? 0 : line.front() == '?' ? 7 : fields.ownFolders ? 2 : 1;
    channel.clearing = fields.clearing;
    channel.contractsDir = fields.contractsDir;
    channel.bvrDir = fields.bvrDir;
    channel.paymentsDir = fields.paymentsDir;

    constexpr size_t kGuard = 16;
    std::vector<char> buffer(capacity + kGuard, '\x5A');
    channel.buffer = buffer.data();
    channel.bufferSize = static_cast<int>(capacity);
    const bool written = zav::ZavSetBufferInfo(&channel);
    for (size_t i = capacity; i < buffer.size(); ++i) {
        if (buffer[i] != '\x5A')
            abort();
    }
    if (!written)
        return 0;
    const std::string back(buffer.data());
    if (back.size() + 1 > capacity)
        abort();
    if (channel.mode == 7)
        return back == "?" ? 0 : (abort(), 0);
    const zav::SettingsFields again = zav::SplitSettingsLine(back);
    if (again.ownFolders != fields.ownFolders || again.clearing != fields.clearing ||
        again.bvrDir != fields.bvrDir || again.paymentsDir != fields.paymentsDir ||
        (fields.ownFolders && again.contractsDir != fields.contractsDir))
        abort();
    return 0;
}
