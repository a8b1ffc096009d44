// Account numbers and payment texts from arbitrary bytes, as imported
// employee data could hold them: the IBAN and postal-account checks, the
// check digit and the fixed-width fields. Input: width, postal width and line
// count in the first three bytes, then name, address, postal code and town
// separated by zero bytes. Every field must have its exact length and no line
// end.
#include <algorithm>
#include <cstdint>
#include <string>

#include "duzazore/core/AccountChecks.h"
#include "duzazore/core/PaymentText.h"

namespace {

std::string Part(const std::string& input, size_t& pos)
{
    const size_t end = std::min(input.find('\0', pos), input.size());
    const std::string part = input.substr(pos, end - pos);
    pos = end < input.size() ? end + 1 : end;
    return part;
}

void Check(bool condition)
{
    if (!condition)
        __builtin_trap();
}

bool HasLineEnd(const std::string& text)
{
    return text.find_first_of("\r\n") != std::string::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 3)
        return 0;
    const int width = data[0] % 64;
    const int postalWidth = int(int8_t(data[1])) % 16;
    const int lines = data[2] % 8;
    const std::string input(reinterpret_cast<const char*>(data + 3), size - 3);
    size_t pos = 0;
    const std::string name = Part(input, pos);
    const std::string address = Part(input, pos);
    const std::string postal = Part(input, pos);
    const std::string town = Part(input, pos);

    const std::string fields = BuildAddressLines(name, address, postal, town, width, postalWidth, lines);
    Check(fields.size() == size_t(width * lines) && !HasLineEnd(fields));
    const std::string text = SplitTextLines(input, width, lines);
    Check(text.size() == size_t(width * lines) && !HasLineEnd(text));
    std::string line1;
    std::string line2;
    SplitAddress(address, line1, line2);
    Check(!HasLineEnd(line1) && !HasLineEnd(line2));
    Check(PadRight(name, width).size() == size_t(width));

    std::string folded = input;
    ToUpperNoAccent(folded);
    Check(folded.size() <= 999);

    std::string form;
    const int ccp = ParseCompteCCP(form, name);
    Check(ccp == 0 || ccp == kMsgWrongCcp || ccp == kMsgNotCcp);
    Check(ccp == kMsgNotCcp ? form.empty() : form.size() == 9);
    const char digit = ModTenRecursive(input);
    Check(digit >= '0' && digit <= '9');

    std::string iban = name;
    if (CheckIban(iban)) {
        for (char c : iban)
            Check((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z'));
        std::string again = iban;
        Check(CheckIban(again) && again == iban);
    } else {
        Check(iban == name);
    }
    return 0;
}
