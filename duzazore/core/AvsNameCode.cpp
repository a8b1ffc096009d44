/*
 * Turns a surname into its three-digit code by walking the prefix table and keeping the last entry
 * that qualifies. ComputeAvsNameCode first folds the surname to bare capital letters, then
 * compares it letter by letter with the entries that share its first letter. It takes the
 * surname's letters through NextNameChar, which can step over the E of a spelled-out umlaut. The
 * two share the skip counter, which the walk sets back to 0 for each entry. A code is the entry's
 * index plus 100, so inserting or removing an entry shifts the codes of those after it.
 */
#include "duzazore/core/AvsNameCode.h"

#include <cstddef>
#include <string>
#include <string_view>

#include "gralm32/TextFold.h"

namespace {

// Surname prefixes in the order of their codes (100 to 999). The order is
// alphabetical except for the "SCH" block, which follows "SV"; the walk
// below copes with that.
constexpr const char* kPrefixes[kAvsNameCodeEntries] = {
    "A",     "ABI",    "ABL",     "AC",     "AF",      "AG",     "AL",     "ALD",     "ALL",    "ALM",
    "AM",    "AMD",    "AMM",     "AMO",    "AMS",     "AN",     "ANDO",   "ANE",     "ANN",    "AO",
    "AR",    "ARNO",   "ARO",     "AS",     "AU",      "B",      "BACH",   "BACHM",   "BAD",    "BAG",
    "BAL",   "BALL",   "BALM",    "BALS",   "BAM",     "BAN",    "BAR",    "BARC",    "BARM",   "BART",
    "BAS",   "BAT",    "BAU",     "BAUE",   "BAUM",    "BAUMB",  "BAUMG",  "BAUN",    "BAV",    "BAY",
    "BE",    "BED",    "BEF",     "BEL",    "BEN",     "BER",    "BERG",   "BERH",    "BERN",   "BERNE",
    "BERO",  "BERT",   "BES",     "BEU",    "BF",      "BI",     "BIE",    "BIER",    "BIF",    "BIL",
    "BIN",   "BIO",    "BIS",     "BISE",   "BIT",     "BL",     "BLAS",   "BLAT",    "BLE",    "BLU",
    "BO",    "BOD",    "BOF",     "BOH",    "BOI",     "BOL",    "BOLL",   "BOLLI",   "BOLM",   "BOM",
    "BON",   "BOO",    "BOR",     "BORG",   "BORN",    "BOS",    "BOSS",   "BOSSH",   "BOT",    "BOV",
    "BR",    "BRAG",   "BRAN",    "BRAP",   "BRAU",    "BRE",    "BREG",   "BREL",    "BRES",   "BRI",
    "BRO",   "BROF",   "BRON",    "BRONN",  "BROO",    "BRU",    "BRUD",   "BRUG",    "BRUH",   "BRUL",
    "BRUN",  "BRUND",  "BRUNN",   "BRUNO",  "BRUO",    "BU",     "BUCH",   "BUCHI",   "BUCHO",  "BUCI",
    "BUD",   "BUH",    "BUHLM",   "BUHM",   "BUI",     "BUR",    "BURG",   "BURGI",   "BURH",   "BURK",
    "BURKH", "BURKI",  "BURL",    "BURR",   "BURS",    "BUS",    "BUSS",   "BUT",     "BUTT",   "BY",
    "C",     "CAI",    "CAM",     "CAN",    "CAR",     "CAS",    "CAST",   "CAT",     "CAV",    "CE",
    "CH",    "CHAR",   "CHE",     "CHI",    "CHR",     "CI",     "CL",     "CO",      "COM",    "COR",
    "CORN",  "COS",    "CR",      "CRI",    "CU",      "D",      "DAM",    "DAS",     "DE",     "DEG",
    "DEL",   "DEM",    "DEP",     "DES",    "DET",     "DI",     "DIE",    "DIG",     "DO",     "DOR",
    "DR",    "DU",     "DUB",     "DUC",    "DUD",     "DUM",    "DUP",    "DUR",     "DUS",    "DUV",
    "E",     "EBI",    "EC",      "EG",     "EGGEN",   "EGGER",  "EGGF",   "EGH",     "EH",     "EHRE",
    "EI",    "EICHF",  "EID",     "EIN",    "EK",      "EM",     "EN",     "ENG",     "ENI",    "EO",
    "ER",    "ERN",    "ES",      "ET",     "EU",      "F",      "FAH",    "FAI",     "FAN",    "FAR",
    "FAS",   "FASS",   "FAT",     "FAV",    "FAW",     "FE",     "FEL",    "FELI",    "FEM",    "FET",
    "FI",    "FIN",    "FISCH",   "FISD",   "FIT",     "FL",     "FLE",    "FLI",     "FLU",    "FLUD",
    "FO",    "FON",    "FOR",     "FORR",   "FOS",     "FR",     "FRAN",   "FRAP",    "FRE",    "FREI",
    "FREK",  "FREY",   "FRI",     "FRIE",   "FRIF",    "FRIS",   "FRIT",   "FRO",     "FROI",   "FRU",
    "FU",    "FUD",    "FUI",     "FUR",    "FUS",     "G",      "GAF",    "GAL",     "GAM",    "GAN",
    "GAP",   "GAS",    "GASS",    "GAT",    "GAV",     "GE",     "GEH",    "GEI",     "GEL",    "GEO",
    "GER",   "GERD",   "GES",     "GF",     "GI",      "GIG",    "GIL",    "GIM",     "GIR",    "GIS",
    "GL",    "GLE",    "GM",      "GO",     "GOM",     "GR",     "GRAF",   "GRAG",    "GRE",    "GRES",
    "GRI",   "GRIM",   "GRO",     "GROS",   "GROT",    "GRU",    "GRUP",   "GS",      "GU",     "GUD",
    "GUG",   "GUI",    "GUN",     "GUT",    "GW",      "H",      "HAB",    "HABI",    "HAC",    "HAD",
    "HAF",   "HAFL",   "HAFN",    "HAG",    "HAH",     "HAL",    "HALL",   "HAM",     "HAN",    "HANN",
    "HAO",   "HAR",    "HART",    "HAS",    "HAT",     "HAU",    "HAUS",   "HAUSF",   "HAUT",   "HAV",
    "HE",    "HEE",    "HEG",     "HEI",    "HEIN",    "HEL",    "HELF",   "HELL",    "HEM",    "HEN",
    "HENG",  "HENO",   "HEO",     "HER",    "HERM",    "HERR",   "HERS",   "HERZ",    "HES",    "HET",
    "HI",    "HIM",    "HIR",     "HIRT",   "HIS",     "HO",     "HOF",    "HOFF",    "HOFM",   "HOFN",
    "HOG",   "HOL",    "HOM",     "HOR",    "HOT",     "HU",     "HUBF",   "HUC",     "HUG",    "HUGI",
    "HUH",   "HUN",    "HUNI",    "HUNZ",   "HUO",     "HUR",    "HURN",   "HUS",     "HUT",    "HUW",
    "I",     "IM",     "IN",      "IS",     "IT",      "J",      "JAD",    "JAH",     "JAN",    "JAR",
    "JE",    "JEC",    "JEH",     "JEN",    "JEP",     "JO",     "JOL",    "JOR",     "JOS",    "JOT",
    "JU",    "JUF",    "JUM",     "JUNK",   "JUO",     "K",      "KAH",    "KAL",     "KAM",    "KAN",
    "KAR",   "KAS",    "KASP",    "KAT",    "KAU",     "KE",     "KEL",    "KEM",     "KES",    "KET",
    "KI",    "KIF",    "KIM",     "KIR",    "KIS",     "KL",     "KLE",    "KLI",     "KN",     "KNO",
    "KO",    "KOC",    "KOD",     "KOH",    "KOL",     "KOLL",   "KOM",    "KOP",     "KOR",    "KOT",
    "KR",    "KRAP",   "KRE",     "KRI",    "KRU",     "KU",     "KUC",    "KUH",     "KUI",    "KUN",
    "KUNZ",  "KUNZI",  "KUO",     "KUR",    "KUS",     "L",      "LAF",    "LAN",     "LANG",   "LANH",
    "LAO",   "LAT",    "LAU",     "LAUD",   "LAV",     "LE",     "LED",    "LEE",     "LEH",    "LEHN",
    "LEI",   "LEIP",   "LEK",     "LEO",    "LER",     "LEU",    "LEUE",   "LEUF",    "LEUT",   "LEV",
    "LI",    "LIE",    "LIEC",    "LIED",   "LIF",     "LIN",    "LIND",   "LINE",    "LIO",    "LIS",
    "LO",    "LOF",    "LOO",     "LOR",    "LOT",     "LU",     "LUD",    "LUG",     "LUI",    "LUS",
    "LUT",   "LUTH",   "LUTI",    "LUU",    "LY",      "M",      "MAD",    "MAG",     "MAI",    "MAK",
    "MAR",   "MARG",   "MART",    "MARTIN", "MARU",    "MAS",    "MAT",    "MATT",    "MAU",    "MAY",
    "ME",    "MEIER",  "MEIF",    "MEK",    "MER",     "MES",    "MET",    "MEY",     "MEYER",  "MEYF",
    "MI",    "MIC",    "MID",     "MIN",    "MIR",     "MO",     "MOI",    "MON",     "MONN",   "MONO",
    "MOO",   "MOR",    "MORE",    "MORG",   "MOS",     "MOSE",   "MOSI",   "MOT",     "MU",     "MUH",
    "MUL",   "MULL",   "MUM",     "MUR",    "MUS",     "N",      "NAG",    "NE",      "NEG",    "NEU",
    "NI",    "NIE",    "NIEDERG", "NIEF",   "NIF",     "NO",     "NOT",    "NU",      "NY",     "NYF",
    "O",     "OBI",    "OC",      "OD",     "OF",      "OK",     "OP",     "OS",      "OT",     "OU",
    "P",     "PAG",    "PAN",     "PAR",    "PAT",     "PE",     "PEL",    "PER",     "PERRI",  "PERS",
    "PES",   "PET",    "PEU",     "PF",     "PFI",     "PH",     "PI",     "PIG",     "PIR",    "PL",
    "PO",    "POR",    "PR",      "PU",     "Q",       "R",      "RAM",    "RAN",     "RAS",    "RAU",
    "RE",    "REC",    "REI",     "REIN",   "REK",     "REN",    "RENI",   "REO",     "REY",    "RH",
    "RI",    "RIC",    "RID",     "RIE",    "RIEG",    "RIF",    "RIN",    "RIO",     "RIT",    "RIV",
    "RO",    "ROC",    "ROD",     "ROH",    "ROHR",    "ROI",    "ROM",    "ROO",     "ROS",    "ROSS",
    "ROT",   "ROTH",   "ROTHA",   "ROTI",   "ROU",     "RU",     "RUC",    "RUD",     "RUF",    "RUG",
    "RUH",   "RUP",    "RUS",     "RUT",    "RY",      "S",      "SAL",    "SAM",     "SAR",    "SAV",
    "SB",    "SE",     "SEI",     "SEN",    "SEO",     "SF",     "SI",     "SIEG",    "SIF",    "SIM",
    "SK",    "SO",     "SOM",     "SP",     "SPI",     "SPO",    "SQ",     "SU",      "SUT",    "SV",
    "SCH",   "SCHAD",  "SCHAF",   "SCHAL",  "SCHAR",   "SCHARB", "SCHARL", "SCHAS",   "SCHAU",  "SCHAV",
    "SCHE",  "SCHEL",  "SCHEN",   "SCHER",  "SCHEU",   "SCHI",   "SCHIL",  "SCHL",    "SCHLE",  "SCHLU",
    "SCHM",  "SCHMID", "SCHMIDA", "SCHMIE", "SCHMO",   "SCHN",   "SCHNEI", "SCHNEK",  "SCHNI",  "SCHNY",
    "SCHO",  "SCHON",  "SCHOO",   "SCHOR",  "SCHR",    "SCHU",   "SCHUL",  "SCHUM",   "SCHUR",  "SCHUS",
    "SCHW",  "SCHWAB", "SCHWAC",  "SCHWAR", "SCHWARZ", "SCHWE",  "SCHWEI", "SCHWEIZ", "SCHWEK", "SCHWI",
    "ST",    "STAH",   "STAL",    "STAM",   "STAU",    "STE",    "STEF",   "STEI",    "STEIN",  "STEK",
    "STI",   "STO",    "STOD",    "STOL",   "STOO",    "STR",    "STRAU",  "STRE",    "STRI",   "STRU",
    "STU",   "STUC",   "STUD",    "STUF",   "STUS",    "T",      "TAN",    "TAO",     "TE",     "TER",
    "TH",    "THE",    "THO",     "THON",   "THR",     "TI",     "TIR",    "TO",      "TOG",    "TOR",
    "TR",    "TRE",    "TRI",     "TRO",    "TRU",     "TS",     "TSCHA",  "TSCHE",   "TSCHU",  "TU",
    "U",     "UF",     "UL",      "UM",     "UR",      "V",      "VAL",    "VAM",     "VAR",    "VAU",
    "VE",    "VET",    "VI",      "VIL",    "VIO",     "VO",     "VOG",    "VOGT",    "VOH",    "VOL",
    "VON",   "VONG",   "VONO",    "VOO",    "VU",      "W",      "WAG",    "WAH",     "WAL",    "WALD",
    "WALE",  "WALL",   "WALT",    "WAM",    "WAP",     "WAS",    "WAT",    "WE",      "WEC",    "WEH",
    "WEI",   "WEIF",   "WEIS",    "WEIT",   "WEK",     "WEN",    "WER",    "WERN",    "WES",    "WEU",
    "WI",    "WID",    "WIE",     "WIEL",   "WIF",     "WIL",    "WILE",   "WIM",     "WIP",    "WIR",
    "WIS",   "WIT",    "WITT",    "WO",     "WOL",     "WU",     "WUI",    "WUN",     "WUR",    "WUT",
    "WY",    "WYM",    "WYS",     "WYSS",   "WYT",     "X",      "Z",      "ZAM",     "ZAU",    "ZB",
    "ZE",    "ZEH",    "ZEI",     "ZEM",    "ZF",      "ZI",     "ZIM",    "ZIN",     "ZK",     "ZO",
    "ZU",    "ZUC",    "ZUL",     "ZUM",    "ZUN",     "ZUR",    "ZUS",    "ZW",      "ZWE",    "ZY",
};

// A plain ASCII range test. The end mark '\0' fails it too, which NextNameChar relies on for an E
// at the end of a surname.
bool IsUpperLetter(char c)
{
    return c >= 'A' && c <= 'Z';
}

}  // namespace

// s must end with a zero and entry must be an index into kPrefixes; neither is checked. position
// counts letters of the table entry and skip the surname letters passed over, so the two stay
// aligned after an umlaut's E. With MUELLER and the entry MUL, position 2 gives L and sets skip to
// 1; position 3 then reads index 4, the second L.
char NextNameChar(const char* s, int position, int* skip, int entry)
{
    const std::string_view text(s);
    // Reading past the end gives '\0', which sorts below every letter, so a surname that ends
    // inside an entry counts as sorting before it.
    const auto at = [&](size_t i) { return i < text.size() ? text[i] : '\0'; };
    const size_t index = size_t(position + *skip);
    const char c = at(index);
    // Once skip is set an E is taken as it stands, so at most one is passed over per entry. An E
    // in front stays as well, having no letter before it.
    if (c != 'E' || *skip != 0 || index == 0)
        return c;
    const std::string_view prefix(kPrefixes[entry]);
    // position equals the entry's length once the whole entry has matched; '\0' then means that
    // the entry has no E there, and the surname's E may still be passed over.
    const char entryChar = size_t(position) < prefix.size() ? prefix[size_t(position)] : '\0';
    const char before = at(index - 1);
    // An E that the entry has itself is kept: BAUER matches BAUE with its E, yet against BAUM the
    // E is passed over and R is compared with M. An E that ends the surname stays, since no letter
    // follows it.
    if (entryChar != 'E' && (before == 'A' || before == 'O' || before == 'U') &&
        IsUpperLetter(at(index + 1))) {
        *skip = 1;
        // index was computed before skip changed, so the letter after the E is at index + 1.
        return at(index + 1);
    }
    return c;
}

// A null surname is treated like an empty one; code must not be null. Example: SCHMID matches the
// entry SCHM with 4 letters and SCHMID with 6, while SCHMIDA is refused because the surname ends
// before its A. The code is 821, index 721 plus 100.
void ComputeAvsNameCode(const char* surname, int* code)
{
    std::string s;
    for (const char* p = surname != nullptr ? surname : ""; *p != '\0'; ++p) {
        const char c = minmajnoaccent(*p);
        // Blanks, hyphens and apostrophes fall away here, so a name in several parts is matched as
        // one word.
        if (IsUpperLetter(c))
            s.push_back(c);
    }
    *code = kAvsNameCodeDefault;
    // The default set above also remains for a surname that starts with Y: the table has no entry
    // with that letter, so the walk below sets no code.
    if (s.empty())
        return;

    // best is the number of letters matched by the entry that gave the current code. previous is
    // the value best had at the last refused entry, which a later entry must exceed.
    int best = 0;
    int previous = 0;
    // First letters never decrease along the table, even across the SCH block, so the walk can end
    // at the first higher one. Comparing whole prefixes here would stop SCHMID at SE, before its
    // block is reached.
    for (int i = 0; i < kAvsNameCodeEntries && kPrefixes[i][0] <= s[0]; ++i) {
        const char* entry = kPrefixes[i];
        if (entry[0] != s[0])
            continue;
        // Starts anew for each entry, because whether an E is passed over depends on that entry's
        // letters.
        int skip = 0;
        // The first letters are already known to be equal, so j, the count of letters matched,
        // starts at 1.
        int j = 1;
        char ch = NextNameChar(s.c_str(), 1, &skip, i);
        // The test for '\0' stops the walk when surname and entry end together, as MEYER does with
        // its own entry; without it j would run past the end of both.
        while (ch == entry[j] && ch != '\0') {
            ++j;
            ch = NextNameChar(s.c_str(), j, &skip, i);
        }
        // The entry qualifies when the surname does not sort before it and it
        // matches at least as far as the best one so far, and further than the
        // best one before the last entry that did not qualify.
        if (ch < entry[j] || j < best || j <= previous) {
            // From here on an equal match is no longer enough. For the surname SRA, SQ gives 796,
            // then SU is refused and previous becomes 1. SCH also matches one letter and R sorts
            // after C, but 1 is not above previous, so 796 stays; without that test the code would
            // run on to SCHWI, 849. For BAUER, BAUM is refused because its 3 letters are fewer
            // than the 4 of BAUE.
            previous = best;
        } else {
            // A match as long as the best one moves the code on to the later entry, which is how
            // SRA climbs from S to SQ with one letter matched each time.
            best = j;
            *code = i + 100;
        }
    }
}
