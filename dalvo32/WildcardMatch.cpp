#include "dalvo32/WildcardMatch.h"

#include <bitset>
#include <optional>
#include <vector>

#include "dalvo32/TextCompare.h"

namespace dalvo {

namespace {

    constexpr size_t kMatchLimit = 259;

    struct Token {
        enum Kind { Literal, AnyOne, AnyRun, Set } kind = Literal;
        unsigned char c = 0;
        std::bitset<256> set;
    };

    Folding MatchFolding(int flags)
    {
        switch (flags & (kFoldUpper | kFoldNone)) {
        case kFoldNone:
            return Folding::Accents;
        case kFoldUpper:
            return Folding::Upper;
        case kFoldUpper | kFoldNone:
            return Folding::AccentsUpper;
        default:
            return Folding::None;
        }
    }

    // Reads a set from just after its "["; nothing when it is malformed.
    std::optional<Token> ReadSet(const std::string& p, size_t& i)
    {
        Token t;
        t.kind = Token::Set;
        bool negate = false;
        if (i < p.size() && (p[i] == '!' || p[i] == '^')) {
            negate = true;
            ++i;
        }
        bool any = false;
        int previous = -1;  // last member, the start of a range
        while (true) {
            if (i >= p.size())
                return std::nullopt;  // not closed
            char c = p[i++];
            if (c == ']')
                break;
            if (c == '-') {
                if (previous < 0 || i >= p.size() || p[i] == ']')
                    return std::nullopt;
                char to = p[i++];
                if (to == '\\') {
                    if (i >= p.size())
                        return std::nullopt;
                    to = p[i++];
                }
                unsigned char lo = static_cast<unsigned char>(previous);
                unsigned char hi = static_cast<unsigned char>(to);
                if (lo > hi)
                    std::swap(lo, hi);
                for (unsigned v = lo; v <= hi; ++v)
                    t.set.set(v);
                previous = -1;
                continue;
            }
            if (c == '\\') {
                if (i >= p.size())
                    return std::nullopt;
                c = p[i++];
            }
            t.set.set(static_cast<unsigned char>(c));
            previous = static_cast<unsigned char>(c);
            any = true;
        }
        if (!any)
            return std::nullopt;
        if (negate)
            t.set.flip();
        return t;
    }

    std::optional<std::vector<Token>> Compile(const std::string& p)
    {
        std::vector<Token> tokens;
        for (size_t i = 0; i < p.size();) {
            Token t;
            const char c = p[i++];
            if (c == '*') {
                if (!tokens.empty() && tokens.back().kind == Token::AnyRun)
                    continue;
                t.kind = Token::AnyRun;
            } else if (c == '?') {
                t.kind = Token::AnyOne;
            } else if (c == '[') {
                std::optional<Token> set = ReadSet(p, i);
                if (!set)
                    return std::nullopt;
                t = *set;
            } else {
                t.c = static_cast<unsigned char>(c);
            }
            tokens.push_back(t);
        }
        return tokens;
    }

    bool Accepts(const Token& t, unsigned char c)
    {
        switch (t.kind) {
        case Token::Literal:
            return t.c == c;
        case Token::Set:
            return t.set.test(c);
        default:
            return true;
        }
    }

}  // namespace

bool Match(const std::string& pattern, const std::string& text, int flags)
{
    const Folding folding = MatchFolding(flags);
    const std::optional<std::vector<Token>> tokens = Compile(FoldText(pattern, folding, kMatchLimit));
    if (!tokens)
        return false;
    const std::string s = FoldText(text, folding, kMatchLimit);
    // reach[j]: the tokens read so far can match the first j characters.
    std::vector<char> reach(s.size() + 1, 0);
    reach[0] = 1;
    for (const Token& t : *tokens) {
        std::vector<char> next(s.size() + 1, 0);
        if (t.kind == Token::AnyRun) {
            char seen = 0;
            for (size_t j = 0; j <= s.size(); ++j) {
                seen = seen || reach[j];
                next[j] = seen;
            }
        } else {
            for (size_t j = 0; j < s.size(); ++j)
                next[j + 1] = reach[j] && Accepts(t, static_cast<unsigned char>(s[j]));
        }
        reach.swap(next);
    }
    return reach[s.size()] != 0;
}

}  // namespace dalvo
