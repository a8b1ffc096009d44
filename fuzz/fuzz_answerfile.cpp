// Reads arbitrary bytes as an installation answer file.
#include <cstdint>
#include <string>

#include "install/CAnswerFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CAnswerFile answers;
    std::string error;
    answers.Parse(std::string(reinterpret_cast<const char*>(data), size), error);
    return 0;
}
