// The setup set the build assembles, installed by its own installer into a
// test root: the installed programs run from there with the build folder out
// of reach, an update keeps what the user made, and the removal leaves what
// was there before.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <thread>

#include "install/CInstallContext.h"
#include "install/CInstallMessages.h"
#include "install/CSplitArray.h"
#include "install/ScriptSections.h"
#include "install/UninstallCommand.h"
#include "ilvanter/CodeSignature.h"
#include "ilvanter/net/tests/LoopbackServer.h"
#include "ilvanter/net/tests/TestSigner.h"
#include "kestrom/PasswordHash.h"
#include "platform/NamedMutex.h"
#include "platform/Process.h"
#include "platform/Registry.h"
#include "platform/SpecialFolders.h"
#include "testsupport/TestFiles.h"
#include "testsupport/TestRoot.h"
#include "testsupport/TestUi.h"

namespace {

namespace fs = std::filesystem;
using norvale::testing::MakeTestFolder;
using norvale::testing::PathExists;
using norvale::testing::ReadFileBytes;
using norvale::testing::WriteFileBytes;
using platform::Registry;
using platform::RegRoot;

const std::string kSetup = NORVALE_SETUP_DIR;
const std::string kBin = NORVALE_BIN_DIR;
const char* const kSetupKey = "Software\\Norvale\\Tobrin Rozizuze\\Setup";

// The [FILES] sources of the set's script, as the installer reads them.
std::set<std::string> ScriptSources(const std::string& setup)
{
    CInstallContext context(platform::InstallScope::PerUser);
    context.srcPath = setup + "/";
    EXPECT_EQ(context.LoadScript(), 0);
    std::set<std::string> sources;
    for (const std::string& line : context.script.List(kFiles))
        sources.insert(CSplitArray(line, ",").GetAt(0));
    return sources;
}

// The bracketed values of readelf's dynamic section lines of that kind
// ("Shared library", "Library runpath", "Library rpath").
std::vector<std::string> DynamicEntries(const std::string& path, const std::string& kind)
{
    std::vector<std::string> values;
    FILE* pipe = popen(("readelf -d '" + path + "' 2>/dev/null").c_str(), "r");
    if (!pipe)
        return values;
    const std::string marker = kind + ": [";
    char line[4096];
    while (fgets(line, sizeof line, pipe)) {
        const std::string text = line;
        const size_t open = text.find(marker);
        if (open != std::string::npos)
            values.push_back(text.substr(open + marker.size(), text.find(']', open) - open - marker.size()));
    }
    pclose(pipe);
    return values;
}

std::vector<std::string> NeededLibraries(const std::string& path)
{
    return DynamicEntries(path, "Shared library");
}

bool IsElfFile(const std::string& path)
{
    char magic[4] = {};
    std::ifstream in(path, std::ios::binary);
    return fs::is_regular_file(path) && in.read(magic, sizeof magic) && std::string(magic, 4) == "\177ELF";
}

// The argument vector that runs a program in a private mount namespace with
// an empty folder over the build folder, so that nothing of it can be
// loaded. Unchanged where this machine allows no such namespace.
std::vector<std::string> OutOfReach(const std::vector<std::string>& argv)
{
    const std::string build = fs::path(kBin).parent_path().string();
    const std::vector<std::string> hide = {"sh", "-c", "mount -t tmpfs none \"$0\" && exec \"$@\"", build};
    static const std::vector<std::string> unshare = [&] {
        for (std::vector<std::string> candidate :
             {std::vector<std::string>{"unshare", "--mount"}, {"unshare", "--mount", "--map-root-user"}}) {
            std::vector<std::string> probe = candidate;
            probe.insert(probe.end(), hide.begin(), hide.end());
            probe.push_back("true");
            platform::ProcessRequest request;
            request.argv = probe;
            auto process = platform::Process::Start(request);
            if (process && process->Wait() == 0)
                return candidate;
        }
        std::fprintf(stderr, "No private mount namespace here: the build folder stays in reach\n");
        return std::vector<std::string>();
    }();
    if (unshare.empty())
        return argv;
    std::vector<std::string> wrapped = unshare;
    wrapped.insert(wrapped.end(), hide.begin(), hide.end());
    wrapped.insert(wrapped.end(), argv.begin(), argv.end());
    return wrapped;
}

// Every file and folder below a folder, relative to it.
std::set<std::string> Listing(const std::string& folder)
{
    std::set<std::string> entries;
    std::error_code ec;
    if (!fs::exists(folder, ec))
        return entries;
    for (auto it = fs::recursive_directory_iterator(folder, ec); it != fs::recursive_directory_iterator();
         it.increment(ec))
        entries.insert(fs::relative(it->path(), folder).string());
    return entries;
}

// Runs a program of the set to its end, reading nothing from a terminal.
int RunInstaller(const std::string& program, const std::vector<std::string>& arguments)
{
    platform::ProcessRequest request;
    request.argv = {program};
    request.argv.insert(request.argv.end(), arguments.begin(), arguments.end());
    const int nothing = open("/dev/null", O_RDONLY | O_CLOEXEC);
    request.input = nothing;
    auto process = platform::Process::Start(request);
    close(nothing);
    return process ? process->Wait() : -1;
}

std::string SetupValue(const std::string& name)
{
    return Registry::GetString(RegRoot::LocalMachine, kSetupKey, name).value_or("<none>");
}

// A copy of the set with another version and one changed table.
std::string NextVersionSet(const std::string& version)
{
    const std::string copy = MakeTestFolder("setup-" + version);
    fs::copy(kSetup, copy, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    std::string script = ReadFileBytes(copy + "/Install.ini");
    const size_t at = script.find("7.1.41/F");
    script.replace(at, 8, version + "/F");
    WriteFileBytes(copy + "/Install.ini", script);
    WriteFileBytes(copy + "/resources/install/strings-F.txt",
                   ReadFileBytes(copy + "/resources/install/strings-F.txt") + "# " + version + "\n");
    return copy;
}

TEST(SetupSetTest, ScriptListsWhatTheProgramNeeds)
{
    const std::set<std::string> sources = ScriptSources(kSetup);
    // Every library the programs of the set load from the build's folder.
    for (const std::string program :
         {"salaires", "install", "ilvanter", "libquillfen.so", "libquillfenui.so"}) {
        std::vector<std::string> pending = {program};
        std::set<std::string> seen;
        while (!pending.empty()) {
            const std::string name = pending.back();
            pending.pop_back();
            if (!seen.insert(name).second)
                continue;
            for (const std::string& library : NeededLibraries(kBin + "/" + name)) {
                if (!PathExists(kBin + "/" + library))
                    continue;  // a system library
                EXPECT_TRUE(sources.count(library)) << library << ", needed by " << name;
                pending.push_back(library);
            }
        }
        EXPECT_GE(seen.size(), 2u) << "readelf found no library of " << program;
    }
    for (const char* file : {"salaires", "salaires-vk", "ilvanter", "libquillfen.so", "libquillfenui.so",
                             "MODELE6.SAL6", "MODELE6-VK.SAL6", "salaires.png", "install",
                             "resources/salaires/strings-F.txt", "resources/kestrom/strings-D.txt",
                             "resources/ilvanter/strings.txt", "resources/quillfen/strings.txt"})
        EXPECT_TRUE(sources.count(file)) << file;
    for (const std::string& source : sources)
        EXPECT_EQ(source.find("model/"), std::string::npos) << source;

    CInstallContext context(platform::InstallScope::PerUser);
    context.srcPath = kSetup + "/";
    ASSERT_EQ(context.LoadScript(), 0);
    EXPECT_EQ(context.script.Value(kVersion), "7.1.41/F");
}

// A shipped program looks for its libraries beside itself and in the
// system's folders, never in the folder it was built in.
TEST(SetupSetTest, ShippedFilesSearchBesideThemselvesOnly)
{
    int elfFiles = 0;
    for (const auto& entry : fs::recursive_directory_iterator(kSetup)) {
        if (!IsElfFile(entry.path().string()))
            continue;
        ++elfFiles;
        for (const char* kind : {"Library runpath", "Library rpath"})
            for (const std::string& paths : DynamicEntries(entry.path().string(), kind)) {
                std::stringstream list(paths);
                for (std::string path; std::getline(list, path, ':');)
                    EXPECT_EQ(path.rfind("$ORIGIN", 0), 0u) << entry.path() << ": " << kind << " " << paths;
            }
    }
    EXPECT_GE(elfFiles, 10);
}

// The set built by one user installs as another: each of its files is
// readable by everyone (the example payroll file too, which the program
// would write for its owner only).
TEST(SetupSetTest, EveryFileOfTheSetIsReadableByEveryone)
{
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(kSetup)) {
        const fs::perms perms = entry.status().permissions();
        EXPECT_NE(perms & fs::perms::others_read, fs::perms::none) << entry.path();
        ++files;
    }
    EXPECT_GE(files, 20);
}

// The set holds the program once, without its debug information, which
// stays beside the set, named also by build id where gdb looks with the
// folder as its debug-file-directory; the suite's program is a launcher of
// it.
TEST(SetupSetTest, ProgramsAreStrippedAndHeldOnce)
{
    for (const char* name : {"salaires", "libkestrom.so", "install"}) {
        const std::string path = kSetup + "/" + name;
        FILE* pipe = popen(("readelf -S -W -n '" + path + "' 2>/dev/null").c_str(), "r");
        ASSERT_TRUE(pipe);
        char line[4096];
        std::string sections;
        while (fgets(line, sizeof line, pipe))
            sections += line;
        pclose(pipe);
        EXPECT_NE(sections.find(".gnu_debuglink"), std::string::npos) << name;
        EXPECT_EQ(sections.find(".debug_"), std::string::npos) << name;
        EXPECT_EQ(sections.find(".symtab"), std::string::npos) << name;
        EXPECT_TRUE(PathExists(kSetup + "-debug/" + name + ".debug")) << name;
        const size_t id = sections.find("Build ID: ");
        ASSERT_NE(id, std::string::npos) << name;
        const std::string hex = sections.substr(id + 10, 40);
        const fs::path byId =
            kSetup + "-debug/.build-id/" + hex.substr(0, 2) + "/" + hex.substr(2) + ".debug";
        std::error_code ec;
        EXPECT_TRUE(fs::equivalent(byId, kSetup + "-debug/" + name + ".debug", ec)) << name << " " << byId;
    }
    const std::string launcher = ReadFileBytes(kSetup + "/salaires-vk");
    EXPECT_LT(launcher.size(), 1000u);
    EXPECT_EQ(launcher.rfind("#!", 0), 0u);
}

// The maker's master value is stored as a hash that accepts it; its clear
// text is nowhere in the script.
TEST(SetupSetTest, MasterValueIsWrittenAsAHashOnly)
{
    std::string master = "RAMO-TLU++";  // the program's stored form: each byte XOR 0x1F
    for (char& c : master)
        c = static_cast<char>(c ^ 0x1F);
    const std::string script = ReadFileBytes(kSetup + "/Install.ini");
    EXPECT_EQ(script.find(master), std::string::npos);
    const size_t at = script.find("MasterPassword,,");
    ASSERT_NE(at, std::string::npos);
    const std::string hash = script.substr(at + 16, script.find('\r', at) - at - 16);
    EXPECT_TRUE(IsPasswordHash(hash));
    EXPECT_TRUE(CheckPasswordHash(hash, master));
}

// A copy of the set built for a support server and its key, as a
// distributor's build makes it.
std::string AssistedSet(const std::string& server, const std::string& publicPem)
{
    std::string body;
    std::stringstream lines(publicPem);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("-----", 0) != 0)
            body += line;
    const std::string copy = MakeTestFolder("setup-assisted");
    fs::copy(kSetup, copy, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    std::string script = ReadFileBytes(copy + "/Install.ini");
    for (const auto& [name, value] :
         {std::pair<std::string, std::string>{"Server", server}, {"PublicKey", body}}) {
        const std::string line = "%ILVREG%," + name + ",,";
        const size_t at = script.find(line + "\r\n");
        EXPECT_NE(at, std::string::npos) << name;
        if (at != std::string::npos)
            script.insert(at + line.size(), value);
    }
    WriteFileBytes(copy + "/Install.ini", script);
    return copy;
}

// The support server of the assistance program: a signed configuration
// offering one program, and its welcome page.
void ServeAssistance(ilvanter::testing::LoopbackServer& server, const ilvanter::testing::TestSigner& signer)
{
    const std::string program = "#!/bin/sh\n";
    const std::string welcome = "<html>\n<body>\nBienvenue\n</body>\n</html>\n";
    const std::string config =
        "welcometext=Quarnetixconfig/welcome.htm\r\nwelcomehash=" + ilvanter::Sha256Hex(welcome) +
        "\r\nvaliduntil=2099-12-31\r\ndownloadfile1=prog/one.sh\r\nprogramhash1=" +
        ilvanter::Sha256Hex(program) + "\r\nfilename1=Programme un\r\n";
    server.Serve("/Quarnetixconfig/config-f.txt", {200, config});
    server.Serve("/Quarnetixconfig/config-f.txt.sig",
                 {200, signer.Sign(ilvanter::SignedText("Quarnetixconfig/config-f.txt", config))});
    server.Serve("/Quarnetixconfig/welcome.htm", {200, welcome});
    server.Serve("/prog/one.sh", {200, program});
}

// True when the process holds a file of that path open.
bool HoldsOpen(pid_t pid, const std::string& path)
{
    std::error_code ec;
    for (const auto& fd : fs::directory_iterator("/proc/" + std::to_string(pid) + "/fd", ec)) {
        std::error_code linkError;
        if (fs::read_symlink(fd.path(), linkError).string() == path)
            return true;
    }
    return false;
}

// As a user, the installation is that user's; as root it is for every user
// (the installer's scope follows who runs it).
TEST(SetupSetTest, InstallRunUpdateAndRemove)
{
    const platform::InstallScope scope =
        geteuid() == 0 ? platform::InstallScope::SystemWide : platform::InstallScope::PerUser;
    const bool perUser = scope == platform::InstallScope::PerUser;
    const std::string root = norvale::testing::TestRoot();
    const std::string prefix = root + "/prefix/Salaires";
    const std::string documents = platform::DocumentsFolder() + "/Salaires";
    const std::string desktop = platform::DesktopFolder();
    fs::create_directories(desktop);
    const std::string data = platform::DesktopDataFolder(scope);
    const std::vector<std::string> watched = {root + "/prefix", data + "/applications", desktop,
                                              data + "/mime/packages", data + "/icons"};
    std::vector<std::set<std::string>> before;
    for (const std::string& folder : watched)
        before.push_back(Listing(folder));
    // Programs started below are started without a display.
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    unsetenv("QT_QPA_PLATFORM");

    ilvanter::testing::LoopbackServer assistance;
    ilvanter::testing::TestSigner signer;
    ServeAssistance(assistance, signer);
    const std::string set = AssistedSet(assistance.Address(), signer.PublicPem());
    const std::string answers = MakeTestFolder("answers") + "/setup.ANS";
    WriteFileBytes(answers, "dstpath=" + prefix + "\r\ndocpath=" + documents +
                                "\r\nname=Anne Muller\r\ncompany=Muller SA\r\ndesktopicon=1\r\n");
    ASSERT_EQ(RunInstaller(set + "/install", {"/F", answers}), 0);

    // Installed: the files with their modes, the log, the values, the launchers.
    for (const auto& entry : fs::recursive_directory_iterator(prefix)) {
        struct stat st { };
        ASSERT_EQ(lstat(entry.path().c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 022, 0u) << entry.path();
    }
    struct stat st { };
    ASSERT_EQ(stat((prefix + "/salaires").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0755u);
    ASSERT_EQ(stat((prefix + "/MODELE6.SAL6").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0644u);
    EXPECT_TRUE(PathExists(prefix + "/uninstall"));
    EXPECT_TRUE(PathExists(prefix + "/resources/salaires/icons/salaires.png"));
    // The assistance program reads its texts beside itself.
    EXPECT_TRUE(PathExists(prefix + "/resources/ilvanter/strings.txt"));
    EXPECT_TRUE(PathExists(prefix + "/resources/quillfen/strings.txt"));
    const std::string log = ReadFileBytes(prefix + "/INSTALL.LOG");
    EXPECT_NE(log.find(".D" + prefix + "/salaires\r\n"), std::string::npos);
    EXPECT_NE(log.find(".RTobrin Rozizuze 7\r\n"), std::string::npos);
    EXPECT_EQ(log.find("Exemple.sal6"), std::string::npos);  // the user's, once installed
    EXPECT_EQ(log.find("exemple-2026.sal6-vk"), std::string::npos);
    EXPECT_EQ(SetupValue("InstallDir"), prefix + "/");
    EXPECT_EQ(SetupValue("Language"), "0");
    EXPECT_EQ(SetupValue("Version"), "7.1.41/F");
    EXPECT_EQ(SetupValue("UserName"), "Anne Muller");
    EXPECT_TRUE(IsPasswordHash(SetupValue("MasterPassword")));
    const char* const assistKey = "Software\\Norvale\\Ilvanter";
    EXPECT_EQ(Registry::GetString(RegRoot::LocalMachine, assistKey, "Server"), assistance.Address());
    EXPECT_EQ(Registry::GetString(RegRoot::ClassesRoot, ".sal6", "").value_or(""), "TobrinRozizuze.Salaires");
    const std::string menu = ReadFileBytes(data + "/applications/Norvale/Tobrin Rozizuze 7.desktop");
    EXPECT_NE(menu.find("Exec=" + prefix + "/salaires\n"), std::string::npos);
    EXPECT_NE(menu.find("Icon=" + prefix + "/salaires.png\n"), std::string::npos);
    EXPECT_NE(ReadFileBytes(data + "/mime/packages/norvale-TobrinRozizuze.Salaires.xml").find("*.sal6"),
              std::string::npos);
    // Only a user's own installation has a documents folder with the example
    // and a desktop shortcut.
    EXPECT_EQ(PathExists(documents + "/Exemples/Exemple.sal6"), perUser);
    // The suite's open dialog offers its example from there, by this name.
    EXPECT_EQ(PathExists(documents + "/Exemples/duzazore-exemple-2026.sal6-vk"), perUser);
    EXPECT_EQ(PathExists(desktop + "/Tobrin Rozizuze 7.desktop"), perUser);
    EXPECT_EQ(SetupValue("WorkingDir"), perUser ? documents + "/" : "<none>");
    // The suite's program keeps its year files there too.
    const std::string suiteKey = "Software\\Norvale\\Tobrin Vavizor ED\\Setup";
    EXPECT_EQ(Registry::GetString(RegRoot::LocalMachine, suiteKey, "WorkingDir").value_or("<none>"),
              perUser ? documents + "/" : "<none>");
    // And in the installation's language.
    EXPECT_EQ(Registry::GetString(RegRoot::LocalMachine, suiteKey, "SetupLanguage").value_or("<none>"),
              perUser ? "F" : "<none>");

    // The installed programs run with the installed libraries only: the
    // program on a new file of the installed model (it holds its running
    // marker and the file), the suite's program with its open-document
    // library, and the assistance program up to the support server's
    // welcome page.
    const std::string work = MakeTestFolder("work");
    const std::string document = work + "/Neu.sal6";
    ASSERT_EQ(RunInstaller(kBin + "/make_example", {document, prefix + "/MODELE6.SAL6", "2026"}), 0);
    const struct {
        std::vector<std::string> argv;
        std::function<bool(pid_t)> started;
        std::vector<std::string> libraries;
    } programs[] = {
        {{prefix + "/salaires", document},
         [&](pid_t pid) {
             platform::NamedMutex marker("TobrinDuzazoreMainNv");
             return !marker.TryLockFor(0) && HoldsOpen(pid, document);
         },
         {"libkestrom.so", "libplatform.so"}},
        {{prefix + "/salaires-vk"},
         [](pid_t) {
             platform::NamedMutex marker("TobrinDuzazoreVKMainNv");
             return !marker.TryLockFor(0);
         },
         {"libquillfen.so", "libplatformui.so"}},
        {{prefix + "/ilvanter", "-FRA"},
         [&](pid_t) {
             const std::vector<std::string> asked = assistance.Requests();
             return std::find(asked.begin(), asked.end(), "/Quarnetixconfig/welcome.htm") != asked.end();
         },
         {"libplatform.so"}},
    };
    for (const auto& run : programs) {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        platform::ProcessRequest start;
        start.argv = OutOfReach(run.argv);
        auto program = platform::Process::Start(start);
        unsetenv("QT_QPA_PLATFORM");
        ASSERT_TRUE(program);
        bool started = false;
        for (int i = 0; i < 1200 && !started && !program->Ended(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            started = run.started(program->Id());
        }
        EXPECT_TRUE(started) << run.argv[0] << " ended with " << program->ExitCode();
        const std::string maps = ReadFileBytes("/proc/" + std::to_string(program->Id()) + "/maps");
        for (const std::string& library : run.libraries)
            EXPECT_NE(maps.find(prefix + "/" + library), std::string::npos) << run.argv[0] << ": " << library;
        EXPECT_EQ(maps.find(kBin), std::string::npos) << run.argv[0];
        kill(program->Id(), SIGTERM);
        program->Wait();
    }

    // An update found through the registry keeps the user's file, the
    // edited example and the profile's settings; the program's files are new.
    WriteFileBytes(prefix + "/notes.txt", "mine");
    if (perUser)
        WriteFileBytes(documents + "/Exemples/Exemple.sal6", "edited");
    const std::string settings = "Software\\Norvale\\Tobrin-salaires-6\\Settings";
    Registry::CreateKey(RegRoot::CurrentUser, settings);
    Registry::SetString(RegRoot::CurrentUser, settings, "WindowPos", "1");
    const std::string next = NextVersionSet("7.1.42");
    WriteFileBytes(answers, "name=Anne Muller\r\n");
    ASSERT_EQ(RunInstaller(next + "/install", {"/F", answers}), 0);
    EXPECT_EQ(ReadFileBytes(prefix + "/notes.txt"), "mine");
    if (perUser) {
        EXPECT_EQ(ReadFileBytes(documents + "/Exemples/Exemple.sal6"), "edited");
    }
    EXPECT_EQ(Registry::GetString(RegRoot::CurrentUser, settings, "WindowPos"), "1");
    EXPECT_NE(ReadFileBytes(prefix + "/resources/install/strings-F.txt").find("# 7.1.42"), std::string::npos);
    EXPECT_EQ(SetupValue("Version"), "7.1.42/F");
    EXPECT_EQ(SetupValue("PreviousVersion"), "7.1.41/F");

    // Without a display or terminal the installed remover removes nothing
    // unless confirmed on its command line.
    EXPECT_NE(RunInstaller(prefix + "/uninstall", {}), 0);
    ASSERT_TRUE(PathExists(prefix + "/salaires"));
    EXPECT_EQ(RunInstaller(prefix + "/uninstall", {"/YES"}), 0);
    // What stays: the user's own file in the program folder.
    for (size_t i = 0; i < watched.size(); ++i) {
        std::set<std::string> expected = before[i];
        if (i == 0)
            expected.insert({"Salaires", "Salaires/notes.txt"});
        EXPECT_EQ(Listing(watched[i]), expected) << watched[i];
    }
    if (perUser) {
        EXPECT_EQ(ReadFileBytes(documents + "/Exemples/Exemple.sal6"), "edited");
    }
    EXPECT_FALSE(Registry::KeyExists(RegRoot::LocalMachine, "Software\\Norvale\\Tobrin Rozizuze"));
    EXPECT_FALSE(Registry::KeyExists(RegRoot::LocalMachine, suiteKey));
    EXPECT_FALSE(Registry::KeyExists(RegRoot::ClassesRoot, ".sal6"));
    EXPECT_FALSE(Registry::KeyExists(RegRoot::ClassesRoot, "TobrinRozizuze.Salaires"));
}

}  // namespace
