// A saved record-number list (first 4 bytes: its length) through the reader;
// what is read is written and read again, then edited from the same bytes.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "gralm32/CRecordNumberList.h"

namespace {

std::vector<int32_t> Values(const CRecordNumberList& list)
{
    std::vector<int32_t> v;
    for (int32_t i = 0; i < list.Length(); ++i)
        v.push_back(list.Get(i));
    return v;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 4)
        return 0;
    int32_t length;
    std::memcpy(&length, data, 4);
    const std::string saved(reinterpret_cast<const char*>(data + 4), size - 4);
    CRecordNumberList list;
    if (!list.Read(saved, length))
        return 0;
    const std::vector<int32_t> values = Values(list);
    CRecordNumberList back;
    if (!back.Read(list.Write(), list.Length()) || Values(back) != values)
        std::abort();
    // Edits driven by the bytes, checked against a vector.
    std::vector<int32_t> model = values;
    for (size_t i = 4; i + 3 <= size && i < 64; i += 3) {
        const int32_t at = int32_t(data[i] | data[i + 1] << 8) % (int32_t(model.size()) + 1);
        if (data[i + 2] & 1) {
            if (back.Insert(at, data[i + 2] * 1000))
                model.insert(model.begin() + at, data[i + 2] * 1000);
        } else if (at < int32_t(model.size())) {
            back.Delete(at);
            model.erase(model.begin() + at);
        }
    }
    if (Values(back) != model)
        std::abort();
    return 0;
}
