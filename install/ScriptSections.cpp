/*
 * Holds the fixed table of section headers that an install script may use, and the lookups over
 * it. A row ties a header to its number, to the kind by which CScriptReader files the lines, to
 * the store that receives them and to the network mode in which they count. The reader walks
 * SectionRows to turn a header into a number, then calls FindSection with that number for the
 * content lines below it. The six NetOnly rows share store and kind with a PlainOnly partner, so
 * [TITLENET] fills the place of [TITLE] and one of the two is ignored.
 */
#include "install/ScriptSections.h"

namespace {

// One row per header, by section number.
const SectionRow kRows[] = {
    {2001, "[FILES]", SectionKind::Files, 2001, NetMode::Any},
    {2003, "[TITLE]", SectionKind::Value, 2003, NetMode::PlainOnly},
    {2005, "[DISKID]", SectionKind::Value, 2005, NetMode::Any},
    {2008, "[VERSION]", SectionKind::Value, 2008, NetMode::Any},
    {2009, "[PATCH]", SectionKind::Patch, 2009, NetMode::Any},
    {2010, "[EOF]", SectionKind::Eof, 2010, NetMode::Any},
    {2011, "[UNINSTALLFILE]", SectionKind::Value, 2011, NetMode::Any},
    {2012, "[UNINSTALLDISP]", SectionKind::Value, 2012, NetMode::Any},
    {2013, "[UNINSTALLNAME]", SectionKind::Value, 2013, NetMode::Any},
    {2014, "[UNINSTALLSTRING]", SectionKind::Value, 2014, NetMode::Any},
    {2015, "[UNINSTALLCOMMANDS]", SectionKind::List, 2015, NetMode::Any},
    {2016, "[DEFAULTDIR]", SectionKind::Expanded, 2016, NetMode::PlainOnly},
    {2017, "[READREGISTRY]", SectionKind::List, 2017, NetMode::Any},
    {2018, "[ASKNAME]", SectionKind::List, 2018, NetMode::Any},
    {2019, "[INITTEXT]", SectionKind::ListKeepEmpty, 2019, NetMode::Any},
    {2020, "[PRODUCTNAME]", SectionKind::Value, 2020, NetMode::PlainOnly},
    {2021, "[ALLOWVERSIONUPDATE]", SectionKind::Flag, 2021, NetMode::Any},
    {2022, "[FORCEDELETE]", SectionKind::List, 2022, NetMode::Any},
    {2023, "[DELETE]", SectionKind::List, 2023, NetMode::Any},
    {2024, "[SIZE]", SectionKind::Size, 2024, NetMode::Any},
    {2028, "[OLDDIR]", SectionKind::List, 2028, NetMode::Any},
    {2029, "[FINALCOMMAND]", SectionKind::List, 2029, NetMode::Any},
    {2030, "[STRINGS]", SectionKind::List, 2030, NetMode::PlainOnly},
    {2031, "[SYSSTRINGS]", SectionKind::List, 2031, NetMode::Any},
    {2032, "[REGISTRYUNINSTALL]", SectionKind::List, 2032, NetMode::PlainOnly},
    {2033, "[REGISTRY]", SectionKind::List, 2033, NetMode::PlainOnly},
    {2034, "[STOPNTSERVICES]", SectionKind::List, 2034, NetMode::Any},
    {2035, "[UNINSTALLSTOPNTSERVICES]", SectionKind::List, 2035, NetMode::Any},
    {2036, "[SEARCHINSTALL]", SectionKind::List, 2036, NetMode::Any},
    {2037, "[CREATEFILES]", SectionKind::Fields3, 2037, NetMode::Any},
    {2038, "[FONTS]", SectionKind::List, 2038, NetMode::Any},
    {2039, "[REGRESTART]", SectionKind::List, 2039, NetMode::Any},
    {2040, "[ADMIN]", SectionKind::Flag, 2040, NetMode::Any},
    {2041, "[UNINSTALLMESSAGE]", SectionKind::Text, 2041, NetMode::Any},
    {2042, "[UNINSTALLMESSAGECOND]", SectionKind::ValueOneLine, 2042, NetMode::Any},
    {2043, "[WARNDIR]", SectionKind::Text, 2043, NetMode::Any},
    {2044, "[WARNDIRCOND]", SectionKind::ValueOneLine, 2044, NetMode::Any},
    {2045, "[RESTART]", SectionKind::Flag, 2045, NetMode::Any},
    {2046, "[NTONLY]", SectionKind::Flag, 2046, NetMode::Any},
    {2047, "[NOWIN95]", SectionKind::Flag, 2047, NetMode::Any},
    {2048, "[WORKINGDIR]", SectionKind::List, 2048, NetMode::Any},
    {2050, "[LICENSETEXT]", SectionKind::ListKeepEmpty, 2050, NetMode::Any},
    {2051, "[COLORS]", SectionKind::Colors, 2051, NetMode::Any},
    {2052, "[INSTALLOVER]", SectionKind::Flag, 2052, NetMode::Any},
    {2053, "[WWWINFOTEXT]", SectionKind::Joined, 2053, NetMode::Any},
    {2054, "[EXEMPLES]", SectionKind::Value, 2054, NetMode::Any},
    {2056, "[NOSEARCHPREVIOUS]", SectionKind::Flag, 2056, NetMode::Any},
    {2057, "[AUTOLAUNCH]", SectionKind::List, 2057, NetMode::Any},
    {2058, "[DESKTOPICON]", SectionKind::List, 2058, NetMode::Any},
    {2059, "[SMALLIMAGE]", SectionKind::List, 2059, NetMode::Any},
    {2060, "[BACKGROUNDIMAGE]", SectionKind::List, 2060, NetMode::Any},
    {2061, "[KILLDIRS]", SectionKind::List, 2061, NetMode::Any},
    {2062, "[KILLDIRSTEXT]", SectionKind::Value, 2062, NetMode::Any},
    {2063, "[DIRECTX]", SectionKind::List, 2063, NetMode::Any},
    {2064, "[INSTALLDIRTEXT]", SectionKind::List, 2064, NetMode::Any},
    {2065, "[SUCCESSTEXT]", SectionKind::List, 2065, NetMode::Any},
    {2066, "[PERSONALIZETEXT]", SectionKind::List, 2066, NetMode::Any},
    {2067, "[DIRECTXASK]", SectionKind::TextKeepEmpty, 2067, NetMode::Any},
    {2068, "[WWWLINKID]", SectionKind::ValueFirst, 2068, NetMode::Any},
    {2069, "[WWWLINK]", SectionKind::ValueFirst, 2069, NetMode::Any},
    {2071, "[UNINSTALLCOMMANDSCOND]", SectionKind::List, 2071, NetMode::Any},
    {2072, "[ICONS]", SectionKind::List, 2072, NetMode::Any},
    {2073, "[DELETEOLDGROUPS]", SectionKind::List, 2073, NetMode::Any},
    {2074, "[DELETEOLDITEMS]", SectionKind::List, 2074, NetMode::Any},
    {2077, "[WWWBUTTONTEXT]", SectionKind::Value, 2077, NetMode::Any},
    {2078, "[DESKTOPICONON]", SectionKind::Flag, 2078, NetMode::Any},
    {2080, "[VESKARUPDATE]", SectionKind::FlagList, 2080, NetMode::Any},
    {2081, "[VESKARERRORTEXT]", SectionKind::List, 2081, NetMode::Any},
    {2084, "[NETINSTALL]", SectionKind::Flag, 2084, NetMode::Any},
    {2086, "[TITLENET]", SectionKind::Value, 2003, NetMode::NetOnly},
    {2087, "[PRODUCTNAMENET]", SectionKind::Value, 2020, NetMode::NetOnly},
    {2088, "[STRINGSNET]", SectionKind::List, 2030, NetMode::NetOnly},
    {2089, "[REGISTRYUNINSTALLNET]", SectionKind::List, 2032, NetMode::NetOnly},
    {2090, "[REGISTRYNET]", SectionKind::List, 2033, NetMode::NetOnly},
    {2091, "[DEFAULTDIRNET]", SectionKind::Expanded, 2016, NetMode::NetOnly},
    {2092, "[USERINFONET]", SectionKind::List, 2092, NetMode::Any},
    {2093, "[FINALTEXTNET]", SectionKind::ListKeepEmpty, 2093, NetMode::Any},
    {2094, "[STOPSVCUNINSTALL]", SectionKind::List, 2094, NetMode::Any},
    {2095, "[STOPSVCUPDATE]", SectionKind::List, 2095, NetMode::Any},
    {2096, "[STOPPROGRAM]", SectionKind::List, 2096, NetMode::Any},
    {2098, "[NOVERSIONIDEM]", SectionKind::Flag, 2098, NetMode::Any},
    {2099, "[SPECIAL]", SectionKind::List, 2099, NetMode::Any},
    {2100, "[INCLUDELICENSETEXT]", SectionKind::Include, 2100, NetMode::Any},
    {2101, "[RUNCHECK]", SectionKind::List, 2101, NetMode::Any},
    {2102, "[PUBLICACCESS]", SectionKind::List, 2102, NetMode::Any},
    {2103, "[EXTENSION]", SectionKind::FlagList, 2103, NetMode::Any},
    {2104, "[IMAGE]", SectionKind::Image, 2104, NetMode::Any},
    {2105, "[REGISTEREXT]", SectionKind::Fields7, 2105, NetMode::Any},
    {2106, "[LANGUAGE]", SectionKind::Language, 2106, NetMode::Any},
    {2107, "[EXECUTE]", SectionKind::List, 2107, NetMode::Any},
    {2108, "[LANGUAGELIST]", SectionKind::List, 2108, NetMode::Any},
};

}  // namespace

// The span looks straight into the constant table: nothing is copied and it stays valid for the
// whole run. ParseSectionHeader takes the first row that matches without regard to case, so two
// rows must not differ by case alone. It also swaps the last character of a header for the
// language suffix, "[TITLE]" becoming "[TITLE.F]", so a header in the table has to end with "]". A
// row with a new kind needs its own case in FileLine, or its lines are marked as filed but stored
// nowhere.
std::span<const SectionRow> SectionRows()
{
    return kRows;
}

// A plain search from the top; the pointer leads into the constant table, so callers may keep it
// and must not free it.
const SectionRow* FindSection(int number)
{
    for (const SectionRow& row : kRows) {
        // Compares the section's number, not its store: 2086 finds [TITLENET], whose store is
        // 2003, while 2003 finds [TITLE]. A second row with the same number would not be reached.
        if (row.number == number)
            return &row;
    }
    // FileLine counts on null to drop lines before the first header, below a flag and below a
    // skipped header. The numbers 0 and 2110, which stand for those states, must therefore not be
    // given to a row.
    return nullptr;
}

bool LookupSectionName(int number, std::string& text)
{
    const SectionRow* row = FindSection(number);
    // An unknown number leaves text as the caller had it, so the result has to be tested before
    // text is used.
    if (row == nullptr)
        return false;
    // The header is copied with its brackets and without a language suffix: 2003 gives "[TITLE]"
    // even when the script wrote "[TITLE.F]".
    text = row->header;
    return true;
}
