#include "dalvo32/TextCompare.h"

#include <array>

namespace dalvo {

namespace {

    constexpr size_t kCompareLimit = 1999;

    // Latin-1 letters 192-255 without their accents; 0 where a letter has no
    // plain form (Æ, ×, Þ, ß, æ, ÷, ø, þ).
    constexpr char kPlain[64] = {
        'A', 'A', 'A', 'A', 'A', 'A', 0,   'C', 'E', 'E', 'E', 'E', 'I', 'I', 'I', 'I',
        'D', 'N', 'O', 'O', 'O', 'O', 'O', 0,   'O', 'U', 'U', 'U', 'U', 'Y', 0,   0,
        'a', 'a', 'a', 'a', 'a', 'a', 0,   'c', 'e', 'e', 'e', 'e', 'i', 'i', 'i', 'i',
        'd', 'n', 'o', 'o', 'o', 'o', 'o', 0,   0,   'u', 'u', 'u', 'u', 'y', 0,   'y',
    };

    unsigned char Upper(unsigned char c)
    {
        return c >= 'a' && c <= 'z' ? static_cast<unsigned char>(c - 32) : c;
    }

    unsigned char FoldAccents(unsigned char c)
    {
        return c >= 192 && kPlain[c - 192] != 0 ? static_cast<unsigned char>(kPlain[c - 192]) : c;
    }

    unsigned char FoldAccentsUpper(unsigned char c)
    {
        if (c == 248)  // ø has an upper plain form, though no lower one
            return 'O';
        return Upper(FoldAccents(c));
    }

    unsigned char FoldUpper(unsigned char c)
    {
        if (c == 255)
            return 'Y';
        if ((c >= 224 && c <= 253) && c != 230 && c != 247 && c != 254)
            return static_cast<unsigned char>(c - 32);
        return Upper(c);
    }

    Folding CompareFolding(int flags)
    {
        switch (flags & (kFoldUpper | kFoldNone)) {
        case kFoldNone:
            return Folding::None;
        case kFoldUpper:
            return Folding::AccentsUpper;
        case kFoldUpper | kFoldNone:
            return Folding::Upper;
        default:
            return Folding::Accents;
        }
    }

}  // namespace

unsigned char Fold(unsigned char c, Folding folding)
{
    if (folding == Folding::None)
        return c;
    if (c < 32)
        return 0;
    switch (folding) {
    case Folding::Accents:
        return FoldAccents(c);
    case Folding::AccentsUpper:
        return FoldAccentsUpper(c);
    default:
        return FoldUpper(c);
    }
}

std::string FoldText(const std::string& text, Folding folding, size_t limit)
{
    std::string out;
    for (size_t i = 0; i < text.size() && i < limit; ++i) {
        const unsigned char c = Fold(static_cast<unsigned char>(text[i]), folding);
        if (c == 0 && folding != Folding::None)
            break;
        out += static_cast<char>(c);
    }
    return out;
}

int Compare(const std::string& a, const std::string& b, int flags)
{
    const Folding folding = CompareFolding(flags);
    const std::string fa = FoldText(a, folding, kCompareLimit);
    const std::string fb = FoldText(b, folding, kCompareLimit);
    const int c = fa.compare(fb);  // char_traits<char> compares as unsigned
    return c < 0 ? -1 : c > 0 ? 1 : 0;
}

}  // namespace dalvo
