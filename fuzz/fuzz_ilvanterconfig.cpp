// Reads arbitrary bytes as the assistance program's configuration file (with
// the check of a signature in its last 64 bytes over the bytes before and a
// name, and the numbered keys of every line) and as the head of an HTTP
// reply, and forms a request for them.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "ilvanter/CAssistConfig.h"
#include "ilvanter/CodeSignature.h"
#include "ilvanter/HttpReplyHead.h"

namespace {

// A key of the fuzzer's own; no input carries a signature made by it.
const char* const kPublicKey = "-----BEGIN PUBLIC KEY-----\n"
                               "MCowBQYDK2VwAyEAXf9hY61YBYlE3sQG+LMTehMj1JP5A3O1f2QChcfMc78=\n"
                               "-----END PUBLIC KEY-----\n";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);
    size_t total = 0;

    ilvanter::CAssistConfig config;
    if (config.Read(input)) {
        // A file that reads names a welcome page, slot 1's program, and only
        // programs with a digest and a plain name.
        if (config.welcomeText.empty() || config.Slot(1).downloadPath.empty() ||
            !ilvanter::IsSha256Hex(config.welcomeHash) || config.validUntil < 101)
            std::abort();
        for (int n = 1; n <= ilvanter::kProgramSlots; ++n) {
            const ilvanter::CProgramEntry& slot = config.Slot(n);
            if (!slot.downloadPath.empty() && (!ilvanter::IsSha256Hex(slot.programHash) ||
                                               !ilvanter::IsPlainName(ilvanter::LastPart(slot.downloadPath))))
                std::abort();
        }
        if (config.programCount < 1 || config.programCount > ilvanter::kProgramSlots)
            std::abort();
    }
    std::string prefix;
    int n = 0;
    total += size_t(ilvanter::ParseNumberedKey(input, "downloadfile", prefix, n)) + prefix.size();
    if (n < 0)
        std::abort();

    if (size >= 64) {
        const std::string text = input.substr(0, size - 64);
        if (ilvanter::VerifySignature(kPublicKey, ilvanter::SignedText("config-f.txt", text),
                                      input.substr(size - 64)))
            std::abort();
    }

    const size_t headSize = ilvanter::ReplyHeadSize(input);
    if (headSize > size)
        std::abort();
    if (const auto head = ilvanter::ParseReplyHead(input.substr(0, headSize ? headSize : size))) {
        if (head->status < 100 || head->status > 999 || head->length < -1)
            std::abort();
        total += size_t(head->length);
    }
    const std::string request = ilvanter::RequestText("h.example", 8080, input, size % 2 == 0);
    // The path never breaks out of its request line.
    if (request.find("\r\n") != request.find(" HTTP/1.0\r\n") + 9)
        std::abort();
    return total == size_t(-1);
}
