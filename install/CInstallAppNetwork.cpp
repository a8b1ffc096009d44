// The network installation: the whole setup set copied into a server folder,
// its script rewritten into an ordinary one for the workstations, and the
// registry and file-type steps.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "install/CInstallApp.h"
#include "install/CUninstallLog.h"
#include "install/DesktopEntry.h"
#include "install/FolderState.h"
#include "install/InstallFiles.h"
#include "install/InstallPaths.h"
#include "install/InstallText.h"
#include "install/ScriptSections.h"
#include "install/pages/CInfoPageState.h"
#include "platform/FileWrite.h"
#include "platform/UiService.h"

namespace {

constexpr int kSourceMissing = 41001;  // "Le fichier %1 \nne peut pas être trouvé."
constexpr int kTargetNotMade = 41033;  // "Erreur fatale: le fichier temporaire\n%1 ne peut pas être crée."
constexpr int kNoSpace = 41037;
constexpr int kCopyingFile = 40021;
const std::string kNetInstallHeader = "[NETINSTALL]";

// The set's root: the source folder, or the folder above its "32" sub-folder.
std::string SetRoot(const std::string& sourceFolder)
{
    const std::string folder = AddBackslash(sourceFolder);
    if (folder.size() >= 4 && folder.compare(folder.size() - 4, 4, "/32/") == 0)
        return folder.substr(0, folder.size() - 3);
    return folder;
}

// Writes the source's bytes into a new file beside the destination and
// renames it into place; execute bits are kept, nothing else.
int CopyPlainFile(const std::string& source, const std::string& destination, std::string& failing,
                  int64_t& size)
{
    const int in = open(source.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st { };
    if (in < 0 || fstat(in, &st) != 0 || !S_ISREG(st.st_mode)) {
        if (in >= 0)
            close(in);
        failing = source;
        return kSourceMissing;
    }
    size = st.st_size;
    std::string temporary = destination + ".XXXXXX";
    const int out = mkstemp(temporary.data());
    bool ok = out >= 0;
    char buffer[65536];
    while (ok) {
        const ssize_t n = read(in, buffer, sizeof buffer);
        if (n <= 0) {
            ok = n == 0;
            break;
        }
        ok = platform::WriteAll(out, buffer, static_cast<size_t>(n));
    }
    const mode_t mode = (st.st_mode & 0111) ? 0755 : 0644;
    ok = ok && fchmod(out, mode) == 0 && fsync(out) == 0;
    if (out >= 0)
        ok = close(out) == 0 && ok;
    close(in);
    ok = ok && rename(temporary.c_str(), destination.c_str()) == 0;
    if (!ok) {
        if (out >= 0)
            unlink(temporary.c_str());
        failing = destination;
        return kTargetNotMade;
    }
    return 0;
}

bool ReadFileBytes(const std::string& path, std::string& bytes)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream s;
    s << in.rdbuf();
    bytes = s.str();
    return !in.bad();
}

}  // namespace

std::string MakeRelativePath(const std::string& path, const std::string& folder)
{
    const std::string root = SetRoot(folder);
    return path.compare(0, root.size(), root) == 0 ? path.substr(root.size()) : path;
}

int CInstallApp::CopySetupSet(const std::vector<std::string>& files)
{
    platform::Ui().SetBusyCursor(true);
    int64_t total = 0;
    for (const std::string& file : files) {
        struct stat st { };
        if (stat(file.c_str(), &st) == 0)
            total += st.st_size;
    }
    std::string name = context.script.Value(kUninstallFile);
    context.ExpandVariables(name);
    name = context.ExpandTitle(name);
    if (!name.empty()) {
        m_log = std::make_unique<CUninstallLog>(name, AddBackslash(context.dstPath));
        m_log->AddFolder(context.script.Value(kDefaultDir));
    }
    if (total > 0) {
        const int64_t neededKB = (total / 4 * 5 + total % 4 * 5 / 4) / 1024;
        if (neededKB > context.freeDiskKB(NearestExistingFolder(context.dstPath))) {
            const CInstallMessages& m = context.messages;
            context.messages.Show(kNoSpace, {NearestExistingFolder(context.dstPath),
                                             FormatSize(static_cast<uint64_t>(neededKB) * 1024, m.Text(30003),
                                                        m.Text(30002), m.Text(30001), m.Text(30000))});
            return 0;
        }
    }
    const std::string destination = AddBackslash(context.dstPath);
    int64_t copied = 0;
    bool failed = false;
    for (const std::string& file : files) {
        context.debugLines.push_back("Transfer file: " + file + "\n");
        const std::string relative = MakeRelativePath(file, context.srcPath);
        std::vector<std::string> targets = {destination + relative};
        // The installer in a sub-folder of the set also starts the set from its top.
        if (FileNamePart(file) == "install" && relative.find('/') != std::string::npos)
            targets.push_back(destination + "install");
        int64_t size = 0;
        for (const std::string& target : targets) {
            progress.SetFile(file, kCopyingFile);
            progress.SetFolder(FolderPart(target));
            MakeFolderTree(FolderPart(target), &context.createdFolders);
            std::string failing;
            const int result = CopyPlainFile(file, target, failing, size);
            if (result != 0) {
                context.messages.Show(result, {failing});
                failed = true;
            } else if (m_log) {
                m_log->LogPath(target);
            }
        }
        copied += size;
        if (total > 0)
            progress.SetPercent(static_cast<int>(copied * 100 / total));
    }
    if (failed)
        return 3;
    RewriteNetworkScript();
    progress.SetPercent(100);
    return 1;
}

bool CInstallApp::RewriteNetworkScript()
{
    const std::string script =
        AddBackslash(context.dstPath) + MakeRelativePath(context.script.scriptPath, context.srcPath);
    std::string bytes;
    if (!ReadFileBytes(script, bytes)) {
        context.debugLines.push_back(script + " :not rewritten\n");
        return false;
    }
    std::string text;
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find('\n', start);
        end = end == std::string::npos ? bytes.size() : end + 1;
        if (bytes.compare(start, kNetInstallHeader.size(), kNetInstallHeader) != 0)
            text += bytes.substr(start, end - start);
        start = end;
    }
    return WriteFileAtomically(script, text, 0644);
}

int CInstallApp::CopyNetwork()
{
    const std::vector<std::string>& user = context.script.List(kUserInfoNet);
    context.user1 = user.size() > 1 ? user[1] : std::string();
    context.user2 = user.size() > 2 ? user[2] : std::string();
    progress.caption = Caption();
    progress.Show();
    std::vector<std::string> files;
    ListFilesRecursive(RemoveBackslash(SetRoot(context.srcPath)), files);
    const int result = CopySetupSet(files);
    if (result == 1)
        return result;
    progress.Hide();
    return AskRetry();
}

bool CInstallApp::InstallNetwork()
{
    context.RegisterExtensions(m_log.get());
    context.WriteRegistry();
    if (m_log) {
        for (std::string line : context.script.List(kRegistryUninstall)) {
            context.ExpandVariables(line);
            m_log->LogRegistry(line);
        }
        m_log->LogProduct(context.ExpandTitle(context.script.Value(kProductName)));
    }
    progress.Hide();
    if (!context.answerMode) {
        CInfoPageState page(context.messages);
        page.caption = Caption();
        for (std::string line : context.script.List(kFinalTextNet)) {
            context.ExpandVariables(line);
            page.lines.push_back(line);
        }
        platform::Ui().RunDialog(CInfoPageState::kTemplate, page);
    }
    return true;
}
