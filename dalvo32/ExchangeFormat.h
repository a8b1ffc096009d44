#pragma once
// Pieces of the exchange files' text: keywords, field separators, quoted
// paths and the file names derived from the exchange path.
#include <string>
#include <vector>

namespace dalvo {

// Keywords by their string number less 3000.
enum Keyword {
    kKeyDalvo,
    kKeyNext,
    kKeySort,
    kKeyValid,
    kKeyOutfile,
    kKeySerie,
    kKeyEcc,
    kKeyEcf,
    kKeyEcs,
    kKeyEcp,
    kKeyBackup,
    kKeyGroup,
    kKeyNofutur,
    kKeyPath,
    kKeyUnique,
    kKeyProvfile,
    kKeyEnd,
    kKeyExchange,
    kKeyTarget,
    kKeywordCount
};

constexpr int kFormatVersion = 9;
// Files written as minor version 2 ended their per-target files with "#END";
// such a file is read only with its end line. Version 9.1 is written again,
// as accounting programs read it.
constexpr int kEndLineMinor = 2;
constexpr const char* kVersionField = "9.1 ";
constexpr const char* kIndexVersionField = "9.1 ";
// The first version of the main file that begins with "#DALVO" (the older
// format begins with "# ").
constexpr int kFirstDalvoVersion = 3;
// From this version on every per-target file begins with its slot's header.
constexpr int kVersionOfTargetHeaders = 6;
constexpr const char* kLineEnd = "\r\n";

// The keyword texts of the library's table (strings 3000-3018).
std::vector<std::string> Keywords();
std::string KeywordText(Keyword k);

// The fields of a header line after its keyword: split at "; ".
std::vector<std::string> SplitFields(const std::string& text);
// The text between the first two double quotes (whole text without them).
std::string Unquote(const std::string& text);

// The exchange file extension of a source kind (".ecs" for the payroll).
std::string KindExtension(int kind);
// Whether a path can stand in the exchange files: no double quote, tab or
// line end, and only characters of Windows-1252.
bool FormatHoldsPath(const std::string& path);
// Whether the path ends with the extension, in any case.
bool HasExtension(const std::string& path, const std::string& extension);

// The section keyword of a kind in the accounting index; empty for none.
std::string KindKeyword(int kind);
// The prefix of a kind's sections in indexes before version 3, followed
// there by the series number ("#SAL-" for the payroll); empty for none.
std::string OldSectionPrefix(int kind);

}  // namespace dalvo
