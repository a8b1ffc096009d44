/*
 * Reads an install script into the context's script model and decides whether the installation may
 * go on. Read finds the bytes; ReadText sends each cleaned line through Preprocess,
 * ParseSectionHeader and FileLine in that order, and CheckSections judges the result. The current
 * section, the "#if" state and the end mark live in members that ReadText resets first. Filing
 * depends on the language and flags read so far, so the order of sections in a script matters. A
 * result of 1 from Read, ReadText or the closing checks stops the installation.
 */
#include "install/ScriptReader.h"

#include <strings.h>
#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "install/CInstallContext.h"
#include "install/CSplitArray.h"
#include "install/FolderState.h"
#include "install/InstallFiles.h"
#include "install/InstallPaths.h"
#include "install/InstallText.h"
#include "install/RegistryLines.h"

namespace {

bool ReadBytes(const std::string& path, std::string& bytes)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream s;
    s << in.rdbuf();
    bytes = s.str();
    return true;
}

bool SameNoCase(const std::string& a, const std::string& b)
{
    return a.size() == b.size() && strcasecmp(a.c_str(), b.c_str()) == 0;
}

bool KeepsEmptyLines(SectionKind kind)
{
    return kind == SectionKind::ListKeepEmpty || kind == SectionKind::TextKeepEmpty ||
           kind == SectionKind::Joined;
}

int Clamped(int64_t value, int64_t low, int64_t high)
{
    // Limited while still 64 bits wide, so a huge number cannot wrap when it is narrowed.
    return static_cast<int>(std::clamp(value, low, high));
}

}  // namespace

std::string CleanScriptLine(const std::string& line)
{
    // Without a ";" find gives npos and the whole line is kept; "  a b ; c" gives "a b".
    std::string out = line.substr(0, line.find(';'));
    const size_t first = out.find_first_not_of(' ');
    if (first == std::string::npos)
        return std::string();
    return out.substr(first, out.find_last_not_of(' ') - first + 1);
}

CScriptReader::CScriptReader(CInstallContext& context)
    : m_context(context)
{
}

int CScriptReader::Read()
{
    CInstallScript& script = m_context.script;
    std::string bytes;
    if (script.scriptPath.empty()) {
        // srcPath must end with a separator, as the name is simply appended. scriptPath keeps the
        // last path tried, which the message below names.
        script.scriptPath = m_context.srcPath + "Install.ini";
        if (!ReadBytes(script.scriptPath, bytes))
            script.scriptPath = m_context.srcPath + "32/Install.ini";
    }
    if (bytes.empty() && !ReadBytes(script.scriptPath, bytes)) {
        m_context.messages.Show(41015, {script.scriptPath});
        m_context.debugLines.push_back(script.scriptPath + " :file not found\n");
        return 1;
    }
    return ReadText(bytes);
}

int CScriptReader::ReadText(const std::string& bytes)
{
    m_context.script.BeginReading();
    m_section = 0;
    m_state = 2;
    m_eof = false;
    for (const std::string& raw : SplitScriptLines(bytes)) {
        const std::string line = CleanScriptLine(raw);
        // Tested before the header, so a header in a switched-off branch leaves m_section alone.
        if (!Preprocess(line))
            continue;
        const int header = ParseSectionHeader(line, m_section);
        if (header == 1)
            return 1;
        if (header == 0 || header == 2)
            continue;
        if (!FileLine(line))
            return 1;
        if (m_eof)
            break;
    }
    return CheckSections();
}

bool CScriptReader::Preprocess(const std::string& line)
{
    // One state and no stack: conditions do not nest, and the first "#endif" switches lines on
    // again. A true "#if" leaves the state as it is.
    if (line.compare(0, 3, "#if") == 0) {
        if (!EvalCondition(line))
            m_state = 0;
        return false;
    }
    if (line.compare(0, 5, "#else") == 0) {
        // After a false "#if" (0) the "#else" lines count (2); after a true one (2) they are
        // passed over (1) until "#endif".
        m_state = m_state == 0 ? 2 : 1;
        return false;
    }
    if (line.compare(0, 6, "#endif") == 0) {
        m_state = 2;
        return false;
    }
    return m_state == 2;
}

bool CScriptReader::EvalCondition(const std::string& line)
{
    const size_t blank = line.find(' ');
    if (blank == std::string::npos)
        return true;
    const std::string expression = CleanScriptLine(line.substr(blank + 1));
    // An expression starting with "_WIN32" is true before its symbols are checked, whatever
    // follows.
    if (expression.compare(0, 6, "_WIN32") == 0)
        return true;
    const bool systemWide = m_context.scope == platform::InstallScope::SystemWide;
    const std::vector<std::string> active = {"_WIN32", "LINUX", systemWide ? "SYSTEMWIDE" : "PERUSER"};
    const std::vector<std::string> known = {"_WIN32", "LINUX", "PERUSER", "SYSTEMWIDE"};
    bool result = false;
    const CSplitArray symbols(expression, "|");
    for (const std::string& symbol : symbols.Tokens()) {
        // An unknown symbol makes the condition false even after an active one, and the button
        // pressed is not looked at.
        if (std::find(known.begin(), known.end(), symbol) == known.end()) {
            m_context.messages.ShowText("Expression incorrecte:\n" + line, platform::Buttons::OkCancel);
            return false;
        }
        result = result || std::find(active.begin(), active.end(), symbol) != active.end();
    }
    return result;
}

int CScriptReader::ParseSectionHeader(const std::string& line, int& section)
{
    if (line.empty() || line[0] != '[')
        return -1;
    CInstallScript& script = m_context.script;
    // With language 'F', "[TITLE.F]" matches the row "[TITLE]". Built per header, because a
    // [LANGUAGE] line may have changed the letter since the last one.
    const std::string languageSuffix = std::string(".") + script.language + "]";
    for (const SectionRow& row : SectionRows()) {
        const std::string header = row.header;
        if (!SameNoCase(line, header) &&
            !SameNoCase(line, header.substr(0, header.size() - 1) + languageSuffix))
            continue;
        if (row.kind == SectionKind::Flag) {
            script.SetFlag(row.number, true);
            if (row.number == kInstallOver)
                script.installOver = true;
            // A flag has no lines of its own: FindSection has no row for this section, so FileLine
            // drops what follows.
            section = kNoSection;
        } else {
            if (row.kind == SectionKind::FlagList)
                script.SetFlag(row.number, true);
            section = row.number;
        }
        return 0;
    }
    // Reached when no row matched. A header for another language is skipped with its lines; one
    // for the current language must be known, or the script is refused.
    if (line.size() >= 3 && line[line.size() - 3] == '.') {
        if (line[line.size() - 2] == script.language) {
            m_context.messages.Show(41028, {line});
            return 1;
        }
        section = kSkippedSection;
        return 2;
    }
    m_context.messages.ShowText("Unknown command " + line);
    // Without this, the lines of the unknown section would be filed under the one before it.
    section = kSkippedSection;
    return 2;
}

void CScriptReader::ExpandWildcardEntry(const std::string& line, std::vector<std::string>& list)
{
    const CSplitArray fields(line, ",");
    const std::string& first = fields.GetAt(0);
    if (first.find('*') == std::string::npos) {
        list.push_back(line);
        return;
    }
    // The entry keeps the folder as the script wrote it; the pattern is the
    // name part only, so that "x*.txt" gives "x1.txt", not "xx1.txt".
    const size_t sep = LastSeparator(first);
    const std::string prefix = sep == std::string::npos ? std::string() : first.substr(0, sep + 1);
    const std::string pattern = SlashPath(JoinPath(m_context.srcPath, first));
    const std::string folder = FolderPart(pattern);
    for (const std::string& name : MatchingFiles(folder, FileNamePart(pattern))) {
        struct stat st { };
        if (stat((folder + "/" + name).c_str(), &st) != 0)
            continue;
        std::string entry = prefix + name;
        for (int i = 1; i + 1 < fields.GetSize(); ++i)
            entry += "," + fields.GetAt(i);
        entry += "," + std::to_string(static_cast<long long>(st.st_size));
        list.push_back(entry);
    }
}

bool CScriptReader::FileLine(const std::string& line)
{
    const SectionRow* row = FindSection(m_section);
    if (row == nullptr || (line.empty() && !KeepsEmptyLines(row->kind)))
        return true;
    CInstallScript& script = m_context.script;
    // Taken from the script read so far: [NETINSTALL] must stand before the sections that differ
    // by mode.
    const bool network = script.Flag(kNetInstall);
    if ((row->net == NetMode::PlainOnly && network) || (row->net == NetMode::NetOnly && !network))
        return true;
    const int store = row->store;
    // Read before MarkFiled, so that Joined can tell its first line from a later one even when the
    // first is empty.
    const bool earlier = script.Filed(store);
    script.MarkFiled(store);
    std::string& value = script.Value(store);
    switch (row->kind) {
    case SectionKind::List:
    case SectionKind::ListKeepEmpty:
    case SectionKind::FlagList:
        script.List(store).push_back(line);
        break;
    case SectionKind::Value:
        value = line;
        break;
    case SectionKind::ValueFirst:
        // The first line wins here, while Value keeps the last.
        if (value.empty())
            value = line;
        break;
    case SectionKind::ValueOneLine:
        value = line;
        m_section = kNoSection;
        break;
    case SectionKind::Text:
    case SectionKind::TextKeepEmpty:
        value += line + "\n";
        break;
    case SectionKind::Joined:
        value = earlier ? value + "\n" + line : line;
        break;
    case SectionKind::Size:
        script.size = std::max<int64_t>(0, ParseLong(line));
        break;
    case SectionKind::Image: {
        const int64_t image = ParseLong(line);
        script.image = image < 0 ? 143 : Clamped(image, 0, INT32_MAX);
        break;
    }
    case SectionKind::Colors: {
        const CSplitArray fields(line, ",");
        int* colours[] = {&script.red, &script.green, &script.blue};
        for (int i = 0; i < 3 && i < fields.GetSize(); ++i)
            *colours[i] = Clamped(ParseLong(fields.GetAt(i)), 0, 255);
        break;
    }
    case SectionKind::Language:
        // line[0] exists: empty lines are dropped above for this kind.
        script.language = line[0];
        break;
    case SectionKind::Flag:
        break;
    case SectionKind::Eof:
        // Set by a non-empty line under [EOF], not by the header; ReadText then stops, and
        // CheckSections requires it.
        m_eof = true;
        break;
    case SectionKind::Include: {
        const std::string path = SlashPath(JoinPath(m_context.srcPath, line));
        // The file's lines join those of [LICENSETEXT] without CleanScriptLine or Preprocess, so a
        // ";" in them stays.
        if (!ReadTextLines(path, script.List(kLicenseText))) {
            m_context.messages.ShowText("Erreur fatale: le fichier\n" + path + "\nne peut pas être lu");
            return false;
        }
        break;
    }
    case SectionKind::Expanded:
        value = line;
        m_context.ExpandVariables(value);
        break;
    case SectionKind::Files:
        ExpandWildcardEntry(line, script.List(store));
        break;
    case SectionKind::Patch:
        if (line.size() != 100) {
            value = line;
            // Frees the script from [SIZE], [DBOX], [DEFAULTDIR] and [UNINSTALLFILE] in
            // CheckSections.
            script.patch = true;
        }
        break;
    case SectionKind::Fields7:
        script.List(store).push_back(line);
        // A wrong count is only reported and the line is kept, whereas Fields3 refuses the script.
        if (CSplitArray(line, ",").GetSize() != 7)
            m_context.messages.ShowText("[REGISTEREXT]: nb. de paramètres != 7");
        break;
    case SectionKind::Fields3:
        if (CSplitArray(line, ",").GetSize() != 3) {
            m_context.messages.ShowText("[CREATEFILES]: nb. de paramètres != 3\n" + line);
            return false;
        }
        script.List(store).push_back(line);
        break;
    }
    return true;
}

int CScriptReader::CheckSections()
{
    const CInstallScript& script = m_context.script;
    std::string missing;
    // Gathers the missing names, so one message shows them together. A required section whose
    // header has no filed line counts as missing.
    auto require = [&](bool present, const char* name) {
        if (!present)
            missing += std::string(name) + "\n";
    };
    if (!script.patch) {
        require(script.Filed(kSize), "[SIZE]");
    }
    require(script.Filed(kTitle), "[TITLE]");
    require(script.Filed(kDiskId), "[DISKID]");
    if (!script.patch) {
        require(script.Filed(kInstallDirText) || script.Filed(kSuccessText) || script.Filed(kPersonalizeText),
                "[DBOX]");
        require(script.Filed(kDefaultDir), "[DEFAULTDIR]");
        require(script.Filed(kUninstallFile), "[UNINSTALLFILE]");
    }
    require(m_eof, "[EOF]");
    if (!missing.empty()) {
        m_context.messages.Show(41018, {}, platform::Buttons::Ok, platform::Icon::Error, 0, missing);
        return 1;
    }
    const size_t icons = script.List(kDesktopIcon).size();
    // One line plus groups of three: 7 passes as 6 % 3 is 0, 5 fails as 4 % 3 is 1.
    if (icons != 0 && (icons - 1) % 3 != 0) {
        m_context.messages.ShowText("Nombre d'entrée dans [DESKTOPICON] != 4|7|10|...");
        return 1;
    }
    // Comes last because it may create a folder, so a script that failed the checks above leaves
    // none.
    return ReadWorkingDir();
}

int CScriptReader::ReadWorkingDir()
{
    std::vector<std::string>& lines = m_context.script.List(kWorkingDir);
    if (lines.empty())
        return 0;
    if (lines.size() != 2) {
        m_context.messages.ShowText("Nombre d'entrée dans [WORKINGDIR] != 2");
        return 1;
    }
    m_context.ExpandVariables(lines[0]);
    // A copy is expanded, so the script keeps the registry line as written, while lines[0] above
    // is expanded in place.
    std::string registryLine = lines[1];
    m_context.ExpandVariables(registryLine);
    std::string earlier;
    // A non-empty folder from the registry wins over the script's first line.
    if (ReadRegistryLine(registryLine, earlier) && !earlier.empty()) {
        MakeFolderTree(earlier);
        m_context.wrkPath = AddBackslash(earlier);
    } else {
        m_context.wrkPath = lines[0];
    }
    return 0;
}
