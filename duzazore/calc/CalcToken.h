#pragma once
// Compiled calculations ("token strings") and the scanners that walk them.
//
// A token string is a zero-terminated byte string. Each position holds one of
//   0x02 code          keyword or operator token (2 bytes)
//   0x04 ident digit   reference to a field of a salary item: 8 identifier
//                      bytes and '0' + sub-field (10 bytes)
//   0x01 a b           reference in the numbering of older files, each byte a
//                      number + 2 (3 bytes)
//   any other byte     a character of the source, kept as written
// Token strings are read from files, so every scanner stops at the
// terminator: a token cut short by it is never read past.
#include <cstddef>
#include <string>
#include <vector>

inline constexpr char kCalcOldRefByte = 0x01;
inline constexpr char kCalcKeywordByte = 0x02;
inline constexpr char kCalcRefByte = 0x04;

inline constexpr int kCalcKeywordTokenSize = 2;
inline constexpr int kCalcRefTokenSize = 10;
inline constexpr int kCalcOldRefTokenSize = 3;
inline constexpr int kCalcIdentLength = 8;

// The written form of keyword code c is string kCalcKeywordStringBase + c.
inline constexpr int kCalcKeywordStringBase = 50000;
// Codes a keyword token may carry (1 to 249); the table below uses 2 to 143.
inline constexpr int kCalcMaxKeywordCode = 249;

// Codes of the keyword and operator table.
enum CalcKeywordCode : int {
    kKwSeparator = 2,  // ;
    kKwOpen = 10,      // (
    kKwClose = 11,     // )
    kKwPlus = 20,
    kKwMinus = 21,
    kKwTimes = 22,
    kKwDivide = 23,
    kKwPercent = 30,  // postfix %
    kKwEqual = 40,
    kKwNotEqual = 41,
    kKwLessEqual = 42,
    kKwLess = 43,
    kKwGreaterEqual = 44,
    kKwGreater = 45,
    kKwChaineMois = 48,  // first function keyword: every code from here on is a call
    kKwChaineJdls = 49,
    kKwArrondi = 50,
    kKwSi = 51,
    kKwMin = 52,
    kKwMax = 53,
    kKwSomme = 54,
    kKwMoyenne = 55,
    kKwDefaut = 56,
    kKwCPercent = 57,  // C%
    kKwAPercent = 58,  // A%
    kKwSPercent = 59,  // S%
    kKwChaine = 60,
    kKwAujourdhui = 61,
    kKwMaintenant = 62,
    kKwVide = 63,
    kKwSexe = 64,
    kKwAnnee = 65,
    kKwMois = 66,
    kKwJour = 67,
    kKwHeure = 68,
    kKwMinute = 69,
    kKwSeconde = 70,
    kKwJdls = 71,
    kKwJferie = 72,
    kKwInt = 73,
    kKwFrac = 74,
    kKwControle = 75,
    kKwMPercent = 76,  // M%
    kKwTPercent = 77,  // T%
    kKwDatePeriode = 78,
    kKwDebutPeriode = 79,
    kKwFinPeriode = 80,
    kKwDate = 81,
    kKwTemps = 82,
    kKwSemaine = 83,
    kKwFinLigne = 84,
    kKwNon = 85,
    kKwOu = 86,
    kKwEt = 87,
    kKwAddMois = 88,
    kKwDebutMois = 89,
    kKwFinMois = 90,
    kKwTotEmployes = 91,
    kKwTotAnnee = 92,
    kKwGauche = 93,
    kKwDroite = 94,
    kKwMilieu = 95,
    kKwTrouve = 96,
    kKwNombre = 97,
    kKwLongueur = 98,
    kKwMajuscule = 99,
    kKwMinuscule = 100,
    kKwNomPropre = 101,
    kKwTotTrimestre = 102,
    kKwMot = 103,
    kKwLigne = 104,
    kKwHomme = 105,
    kKwFemme = 106,
    kKwSiSoumis = 107,
    kKwSiNonSoumis = 108,
    kKwCodeCar = 109,
    kKwCumul = 110,
    kKwComment = 111,  // "//": comment to the end of the line
    kKwPrecedent = 112,
    kKwTotPrecedent = 113,
    kKwNomRubrique = 114,
    kKwDonnee = 115,
    kKwJours360 = 116,
    kKwTotMoisAvs = 117,
    kKwAgeLimite = 118,
    kKwNomPeriode = 119,
    kKwPourLangue = 120,
    kKwAssurance = 121,
    kKwImpot = 122,
    kKwAnnuel = 123,
    kKwRemplace = 124,
    kKwFanionPeriode = 125,
    kKwTrouveUnParmi = 126,
    kKwMontantPeriode = 127,
    kKwVarTemp = 128,
    kKwRubriqueSupprimee = 129,
    kKwConcatene = 130,
    kKwFocus = 131,
    kKwMessage = 132,
    kKwListeDef = 133,
    kKwSetData = 134,
    kKwOp1 = 136,
    kKwOte = 137,
    kKwSiRubSoumise = 138,
    kKwOp = 139,
    kKwEstCcp = 140,
    kKwEstIban = 141,
    kKwFormatIban = 142,
    kKwTantQue = 143,
};

// Every code of a keyword token at or above this one is a function call.
inline constexpr int kCalcFirstFunctionCode = kKwChaineMois;

// True for the codes of the keyword and operator table.
bool IsCalcKeywordCode(int code);

// True for the four keywords whose first argument is a compiled filter
// (CUMUL, SISOUMIS, SINONSOUMIS, SIRUBSOUMISE).
bool IsCalcFilterKeyword(int code);

// Size in bytes of the token at p: 2, 10 or 3 for the three token kinds, 1 for
// a source character, 0 at the terminator, -1 when the token is cut short by
// the terminator (a damaged token string).
inline int CalcTokenSize(const char* p)
{
    int size = 1;
    switch (*p) {
    case '\0':
        return 0;
    case kCalcKeywordByte:
        size = kCalcKeywordTokenSize;
        break;
    case kCalcRefByte:
        size = kCalcRefTokenSize;
        break;
    case kCalcOldRefByte:
        size = kCalcOldRefTokenSize;
        break;
    default:
        return 1;
    }
    for (int i = 1; i < size; ++i)
        if (p[i] == '\0')
            return -1;
    return size;
}

// Moves p over blanks (' ', 0xA0, '\n', '\t', '\r') and comments (the comment
// token and everything up to the next line end), repeatedly. Inline where
// nothing is to be skipped, as between most tokens: the evaluator asks it
// before every token it reads.
void SkipCalcBlanksAndComments(const char*& p);
inline void SkipCalcBlanks(const char*& p)
{
    const auto c = static_cast<unsigned char>(*p);
    if (c == ' ' || c == 0xA0 || c == '\n' || c == '\t' || c == '\r' ||
        (c == kCalcKeywordByte && static_cast<unsigned char>(p[1]) == kKwComment)) {
        SkipCalcBlanksAndComments(p);
    }
}

// After blanks, a reference token: true, p after it and ref its identifier
// and sub-field digit (9 bytes). False, p unchanged, for anything else.
bool ReadCalcRefToken(const char*& p, std::string& ref);

// Moves p after the ")" that closes the call p is inside, nested calls and
// parentheses included; to the terminator when there is none.
void SkipCalcCallRest(const char*& p);

// Skips blanks and comments, then returns the code of the keyword token at p,
// or 0 when the byte there is not a keyword token. The token is consumed when
// expected is 0 or equals the code.
inline int NextCalcToken(const char*& p, int expected)
{
    SkipCalcBlanks(p);
    if (p[0] != kCalcKeywordByte)
        return 0;
    const int code = static_cast<unsigned char>(p[1]);  // 0 when cut short
    if (code != 0 && (expected == 0 || expected == code))
        p += 2;
    return code;
}

// 0 for an empty token string, 1 when it holds the TOTEMPLOYES token, -1 when
// it does not.
int CalcUsesTotEmployes(const std::string& tokens);

// 1 when the first period-total token is TOTANNEE, 2 when it is TOTTRIMESTRE,
// 0 when neither appears.
int CalcPeriodTotalKind(const std::string& tokens);

// True when the token string holds a keyword token of that code.
bool CalcHasKeyword(const std::string& tokens, int code);

// The references of a token string (identifier and sub-field digit, 9 bytes
// each) in order of appearance, read as the decompiler reads them: the quoted
// text of a compiled filter is skipped, and a token cut short by the end of
// the string is not read.
std::vector<std::string> CalcUsedRefs(const std::string& tokens);
