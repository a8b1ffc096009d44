#include "install/CInstallContext.h"

#include <string.h>
#include <strings.h>

#include <optional>

#include "install/CInstallAbort.h"
#include "install/CSplitArray.h"
#include "install/FolderState.h"
#include "install/InstallFiles.h"
#include "install/InstallPaths.h"
#include "install/InstallText.h"
#include "install/RegistryLines.h"
#include "install/ScriptReader.h"

namespace {

struct Definition {
    std::string name;  // with its percent signs
    std::string value;
};

// A definition line "NAME = value": the value without one leading and one
// trailing quote; a value beginning with "$" is read from the registry line
// that follows it. Nothing when the line is not two tokens.
std::optional<Definition> ReadDefinition(const std::string& line, bool readRegistry)
{
    const CSplitArray tokens(line, "=");
    if (tokens.GetSize() != 2)
        return std::nullopt;
    Definition d{"%" + tokens.GetAt(0) + "%", tokens.GetAt(1)};
    StripQuotes(d.value);
    if (readRegistry && !d.value.empty() && d.value[0] == '$') {
        std::string read;
        if (!ReadRegistryLine(d.value.substr(1), read))
            read.clear();
        d.value = read;
    }
    return d;
}

}  // namespace

void ReplaceVariableIn(std::string& text, const std::string& name, const std::string& value, bool path)
{
    const std::string inserted = path ? RemoveBackslash(value) : value;
    size_t pos = 0;
    while ((pos = text.find(name, pos)) != std::string::npos) {
        const size_t after = pos + name.size();
        const bool separatorFollows = after < text.size() && IsSeparator(text[after]);
        const std::string piece = path && !separatorFollows ? inserted + "/" : inserted;
        text.replace(pos, name.size(), piece);
        pos += piece.size();
    }
}

CInstallContext::CInstallContext(platform::InstallScope installScope)
    : scope(installScope)
    , freeDiskKB(GetFreeDiskKB)
{
    messages.Load('F');
}

std::string CInstallContext::CommonFilesFolder() const
{
    return platform::ProgramFilesFolder(scope) + "/Norvale/Common";
}

void CInstallContext::ExpandSystemFolders(std::string& text) const
{
    ReplaceVariableIn(text, "%FONTDIR%", platform::FontsFolder(scope), true);
    ReplaceVariableIn(text, "%COMFILESPATH%", CommonFilesFolder(), false);
}

void CInstallContext::ExpandVariables(std::string& text, std::string* lastValue, int* ok)
{
    ExpandSystemFolders(text);
    for (const std::string& line : script.List(kStrings)) {
        const auto d = ReadDefinition(line, true);
        if (!d)
            continue;
        ReplaceVariableIn(text, d->name, d->value, false);
        if (lastValue)
            *lastValue = d->value;
    }
    const bool systemWide = scope == platform::InstallScope::SystemWide;
    ReplaceVariableIn(text, "%PROGFILES%", platform::ProgramFilesFolder(scope), true);
    ReplaceVariableIn(text, "%ROOTDRIVE%", std::string(), true);
    if (!dstPath.empty())
        ReplaceVariableIn(text, "%DSTPATH%", dstPath, true);
    ReplaceVariableIn(text, "%SRCPATH%", srcPath, true);
    ReplaceVariableIn(text, "%WRKPATH%", wrkPath, true);
    ReplaceVariableIn(text, "%EXEMPLEPATH%", AddBackslash(wrkPath) + script.Value(kExemples), true);
    ReplaceVariableIn(text, "%USER1%", user1, false);
    ReplaceVariableIn(text, "%USER2%", user2, false);
    ReplaceVariableIn(text, "%VERSION%", script.Value(kVersion), false);
    // The desktop's settings are asked only for a text that names the folder.
    if (strcasestr(text.c_str(), "%DOCUMENTS%") != nullptr)
        ReplaceVariableIn(text, "%DOCUMENTS%", systemWide ? std::string() : platform::DocumentsFolder(),
                          true);
    ExpandSystemFolders(text);
    ReplaceVariableIn(text, "%ROOTDRIVE%", std::string(), true);

    if (ok)
        *ok = 1;
    // %DSTPATH% may wait for the destination; any other token is undefined.
    size_t from = 0;
    std::optional<std::string> token;
    while ((token = FindVariableToken(text, from)) && *token == "%DSTPATH%")
        from = text.find(*token, from) + token->size();
    if (!token)
        return;
    if (ok) {
        *ok = 0;
        return;
    }
    messages.ShowText("Fatal error: undefined variable\n" + *token);
    answerMode = false;
    throw CInstallAbort("undefined variable " + *token);
}

std::string CInstallContext::ExpandTitle(const std::string& text) const
{
    std::string out = text;
    ReplaceAll(out, "%VERSION", script.Value(kVersion));
    ReplaceAll(out, "%PATCH", script.Value(kPatch));
    return out;
}

bool CInstallContext::EvalConditionLine(const std::string& line, std::string* lastValue)
{
    if (line.empty())
        return false;
    std::string expanded = line;
    ExpandVariables(expanded, lastValue);
    const CSplitArray fields(expanded, ",");
    const bool same = strcasecmp(fields.GetAt(0).c_str(), fields.GetAt(1).c_str()) == 0;
    if (fields.GetAt(2) == "==")
        return same;
    if (fields.GetAt(2) == "!=")
        return !same;
    return false;
}

std::string CInstallContext::LookupDefinition(const std::vector<std::string>& lines, const std::string& name)
{
    for (const std::string& line : lines) {
        const auto d = ReadDefinition(line, false);
        if (d && d->name == name)
            return d->value;
    }
    return std::string();
}

int CInstallContext::LoadScript()
{
    return CScriptReader(*this).Read();
}
