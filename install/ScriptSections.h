#pragma once
// The sections of an install script: their numbers, header texts and how a
// content line is filed.
#include <span>
#include <string>

enum Section : int {
    kNoSection = 0,
    kFiles = 2001,
    kTitle = 2003,
    kDiskId = 2005,
    kVersion = 2008,
    kPatch = 2009,
    kEof = 2010,
    kUninstallFile = 2011,
    kUninstallDisp = 2012,
    kUninstallName = 2013,
    kUninstallString = 2014,
    kUninstallCommands = 2015,
    kDefaultDir = 2016,
    kReadRegistry = 2017,
    kAskName = 2018,
    kInitText = 2019,
    kProductName = 2020,
    kAllowVersionUpdate = 2021,
    kForceDelete = 2022,
    kDelete = 2023,
    kSize = 2024,
    kOldDir = 2028,
    kFinalCommand = 2029,
    kStrings = 2030,
    kSysStrings = 2031,
    kRegistryUninstall = 2032,
    kRegistry = 2033,
    kStopNtServices = 2034,
    kUninstallStopNtServices = 2035,
    kSearchInstall = 2036,
    kCreateFiles = 2037,
    kFonts = 2038,
    kRegRestart = 2039,
    kAdmin = 2040,
    kUninstallMessage = 2041,
    kUninstallMessageCond = 2042,
    kWarnDir = 2043,
    kWarnDirCond = 2044,
    kRestart = 2045,
    kNtOnly = 2046,
    kNoWin95 = 2047,
    kWorkingDir = 2048,
    kLicenseText = 2050,
    kColors = 2051,
    kInstallOver = 2052,
    kWwwInfoText = 2053,
    kExemples = 2054,
    kNoSearchPrevious = 2056,
    kAutoLaunch = 2057,
    kDesktopIcon = 2058,
    kSmallImage = 2059,
    kBackgroundImage = 2060,
    kKillDirs = 2061,
    kKillDirsText = 2062,
    kDirectX = 2063,
    kInstallDirText = 2064,
    kSuccessText = 2065,
    kPersonalizeText = 2066,
    kDirectXAsk = 2067,
    kWwwLinkId = 2068,
    kWwwLink = 2069,
    kUninstallCommandsCond = 2071,
    kIcons = 2072,
    kDeleteOldGroups = 2073,
    kDeleteOldItems = 2074,
    kWwwButtonText = 2077,
    kDesktopIconOn = 2078,
    kVeskarUpdate = 2080,
    kVeskarErrorText = 2081,
    kNetInstall = 2084,
    kTitleNet = 2086,
    kProductNameNet = 2087,
    kStringsNet = 2088,
    kRegistryUninstallNet = 2089,
    kRegistryNet = 2090,
    kDefaultDirNet = 2091,
    kUserInfoNet = 2092,
    kFinalTextNet = 2093,
    kStopSvcUninstall = 2094,
    kStopSvcUpdate = 2095,
    kStopProgram = 2096,
    kNoVersionIdem = 2098,
    kSpecial = 2099,
    kIncludeLicenseText = 2100,
    kRunCheck = 2101,
    kPublicAccess = 2102,
    kExtension = 2103,
    kImage = 2104,
    kRegisterExt = 2105,
    kLanguage = 2106,
    kExecute = 2107,
    kLanguageList = 2108,
    kSkippedSection = 2110,
};

// How the content lines of a section are filed.
enum class SectionKind {
    List,           // appended; empty lines ignored
    ListKeepEmpty,  // appended; empty lines kept
    Value,          // the last line wins
    ValueFirst,     // the first line wins
    ValueOneLine,   // the first line, then the section ends
    Text,           // each line and a line feed appended
    TextKeepEmpty,  // the same, empty lines kept
    Joined,         // lines joined with line feeds between them, empty ones kept
    Size,           // a 64-bit number
    Image,          // a number
    Colors,         // red, green, blue
    Language,       // the first character is the language letter
    Flag,           // set by the header; the lines that follow are ignored
    FlagList,       // set by the header, which opens a list
    Eof,            // the first content line ends the script
    Include,        // a file whose lines join [LICENSETEXT]
    Expanded,       // a value with its variables expanded at once
    Files,          // a list with wildcard entries expanded
    Patch,          // a value; a line of exactly 100 characters is not taken
    Fields7,        // a list whose lines should have 7 fields
    Fields3,        // a list whose lines must have 3 fields
};

// Which reading of a script takes the lines: any, only a plain one, or only a
// network one.
enum class NetMode { Any, PlainOnly, NetOnly };

struct SectionRow {
    int number;
    const char* header;
    SectionKind kind;
    int store;  // the section whose member is filled (the plain form of a NET header)
    NetMode net;
};

// Every row, by section number.
std::span<const SectionRow> SectionRows();
// The row of a section number; null when the number names no section.
const SectionRow* FindSection(int number);
// The header text of a section number; false when it names none.
bool LookupSectionName(int number, std::string& text);
