/*
 * Builds the text of desktop launchers and MIME packages, and maintains the files and databases
 * around them. DesktopEntry::Text assembles a launcher, passing each program argument through
 * QuoteExecArgument, while MimePackageText escapes its values for XML. WriteFileAtomically puts a
 * text on disk in one step. RefreshDesktopDatabases runs the desktop's own tools over a scope's
 * folders, and RemoveEmptyMimeDatabase clears what is left once no package remains.
 */
#include "install/DesktopEntry.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <set>

#include "install/UninstallRecords.h"
#include "platform/FileWrite.h"
#include "platform/Process.h"

// Two layers are applied in order, the Exec quoting and then the escapes of the file's string
// values, which a reader undoes in reverse. So a$b becomes "a\$b" and is written "a\\$b", and one
// backslash ends up as four. An empty argument becomes a pair of quotes, or it would vanish from
// the line.
std::string QuoteExecArgument(const std::string& argument)
{
    static const std::string reserved = " \t\n\"'\\><~|&;$*?#()`";
    std::string text;
    bool quote = argument.empty();
    for (const char c : argument) {
        if (c == '%') {
            text += "%%";
            continue;
        }
        quote = quote || reserved.find(c) != std::string::npos;
        text += c;
    }
    if (quote) {
        std::string quoted = "\"";
        for (const char c : text) {
            if (c == '"' || c == '`' || c == '$' || c == '\\')
                quoted += '\\';
            quoted += c;
        }
        text = quoted + "\"";
    }
    std::string escaped;
    for (const char c : text) {
        if (c == '\\')
            escaped += "\\\\";
        else if (c == '\n')
            escaped += "\\n";
        else
            escaped += c;
    }
    return escaped;
}

namespace {

// Works character by character, so the ampersand of an entity just written is not escaped again.
// Apostrophes can stay, as the attributes here stand in double quotes.
std::string XmlText(const std::string& text)
{
    std::string out;
    for (const char c : text) {
        if (c == '&')
            out += "&amp;";
        else if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else if (c == '"')
            out += "&quot;";
        else
            out += c;
    }
    return out;
}

}  // namespace

std::string DesktopEntry::Text() const
{
    std::string exec;
    for (const std::string& arg : this->exec)
        exec += (exec.empty() ? "" : " ") + QuoteExecArgument(arg);
    // Added unquoted: QuoteExecArgument would double the percent sign and turn the field code %f
    // into literal text.
    if (!execSuffix.empty())
        exec += " " + execSuffix;
    std::string text =
        "[Desktop Entry]\nType=Application\nName=" + EscapeRecordText(name) + "\nExec=" + exec + "\n";
    if (!path.empty())
        text += "Path=" + EscapeRecordText(path) + "\n";
    if (!icon.empty())
        text += "Icon=" + EscapeRecordText(icon) + "\n";
    if (!categories.empty())
        text += "Categories=" + EscapeRecordText(categories) + "\n";
    if (!mimeType.empty())
        text += "MimeType=" + EscapeRecordText(mimeType) + ";\n";
    if (noDisplay)
        text += "NoDisplay=true\n";
    return text;
}

std::string MimePackageText(const std::string& mimeType, const std::string& comment, const std::string& glob)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
           "  <mime-type type=\"" +
           XmlText(mimeType) + "\">\n    <comment>" + XmlText(comment) + "</comment>\n    <glob pattern=\"" +
           XmlText(glob) + "\"/>\n  </mime-type>\n</mime-info>\n";
}

namespace {

// Runs a desktop tool on a folder when both exist; its failure changes nothing.
void RunTool(const char* tool, const std::string& folder)
{
    const std::string program = platform::Process::FindProgram(tool);
    struct stat st { };
    if (program.empty() || stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        return;
    // Waits for the tool to end, so that a caller may remove the folder afterwards without the
    // tool still writing into it.
    if (auto process = platform::Process::Start(platform::ProcessRequest{{program, folder}, {}, 0}))
        process->Wait();
}

}  // namespace

void RefreshDesktopDatabases(platform::InstallScope scope)
{
    RunTool("update-mime-database", platform::MimeFolder(scope));
    RunTool("update-desktop-database", platform::ApplicationsFolder(scope));
}

void RemoveEmptyMimeDatabase(const std::string& mimeFolder)
{
    std::error_code error;
    // A missing or unreadable packages folder sets error and also ends here, so nothing is deleted
    // on doubt.
    if (!std::filesystem::is_empty(mimeFolder + "/packages", error) || error)
        return;
    static const std::set<std::string> generated = {
        "aliases",    "generic-icons", "globs",     "globs2", "icons",   "magic",
        "mime.cache", "subclasses",    "treemagic", "types",  "version", "XMLnamespaces"};
    for (const auto& item : std::filesystem::directory_iterator(mimeFolder, error)) {
        const std::string name = item.path().filename().string();
        // Must come before the type tests below, which follow links and would take a link for its
        // target.
        if (item.is_symlink(error))
            continue;
        if (item.is_regular_file(error) && generated.contains(name)) {
            std::filesystem::remove(item.path(), error);
        } else if (item.is_directory(error) && name != "packages") {
            // A media-type folder holds the generated description of each type.
            for (const auto& file : std::filesystem::directory_iterator(item.path(), error)) {
                if (file.path().extension() == ".xml" && file.is_regular_file(error) &&
                    !file.is_symlink(error))
                    std::filesystem::remove(file.path(), error);
            }
            // Removes the folder only if it is empty now; one still holding anything but the
            // deleted .xml files stays.
            std::filesystem::remove(item.path(), error);
        }
    }
}

bool WriteFileAtomically(const std::string& path, const std::string& text, unsigned mode)
{
    // Beside the target, so that rename stays within one file system, where it replaces an
    // existing file in one step.
    std::string temp = path + ".XXXXXX";
    const int fd = mkstemp(temp.data());
    if (fd < 0)
        return false;
    // mkstemp creates the file with mode 0600, and fchmod is not subject to the umask. fsync comes
    // before the rename so that the final name does not appear ahead of its data after a crash.
    bool ok = fchmod(fd, static_cast<mode_t>(mode)) == 0 && platform::WriteAll(fd, text) && fsync(fd) == 0;
    // close stands first so that it runs even when an earlier step failed.
    ok = close(fd) == 0 && ok;
    ok = ok && rename(temp.c_str(), path.c_str()) == 0;
    if (!ok)
        unlink(temp.c_str());
    return ok;
}
