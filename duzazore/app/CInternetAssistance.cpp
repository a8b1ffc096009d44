#include "duzazore/app/CInternetAssistance.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <openssl/evp.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <memory>

#include "duzazore/app/StartupRules.h"
#include "duzazore/core/CLangState.h"
#include "duzazore/shell/CAppProfile.h"
#include "platform/NamedMutex.h"
#include "platform/Process.h"
#include "platform/SpecialFolders.h"
#include "platform/UiService.h"

namespace {

// The SHA-256 of a file; empty when it cannot be read.
std::string FileDigest(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return {};
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    if (!ctx || EVP_DigestInit_ex(ctx.get(), EVP_sha256(), nullptr) != 1)
        return {};
    char buffer[65536];
    while (in) {
        in.read(buffer, sizeof buffer);
        if (in.gcount() > 0)
            EVP_DigestUpdate(ctx.get(), buffer, size_t(in.gcount()));
    }
    if (in.bad())
        return {};
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    EVP_DigestFinal_ex(ctx.get(), digest, &size);
    return std::string(reinterpret_cast<char*>(digest), size);
}

// Copies source into a new file of mode 0700 that no one else made.
bool CopyExclusively(const std::string& source, const std::string& target)
{
    std::ifstream in(source, std::ios::binary);
    if (!in)
        return false;
    const int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0700);
    if (fd < 0)
        return false;
    bool ok = true;
    char buffer[65536];
    while (ok && in) {
        in.read(buffer, sizeof buffer);
        for (const char* p = buffer; ok && p < buffer + in.gcount();) {
            const ssize_t written = ::write(fd, p, size_t(buffer + in.gcount() - p));
            ok = written > 0;
            p += written > 0 ? written : 0;
        }
    }
    ok = ::close(fd) == 0 && ok && !in.bad();
    return ok;
}

}  // namespace

bool CInternetAssistance::IsRunning()
{
    platform::NamedMutex marker(kSemaphore);
    return !marker.TryLockFor(0);
}

std::string CInternetAssistance::LanguageSwitch(int language)
{
    switch (language) {
    case 1:
        return "-DEU";
    case 2:
        return "-ENG";
    default:
        return "-FRA";
    }
}

std::string CInternetAssistance::SourcePath()
{
    return platform::ProgramFolder() + "/" + kProgram;
}

std::string CInternetAssistance::CopyPath()
{
    return platform::PrivateTempFolder() + "/" + kProgram + "_" + std::to_string(::getpid());
}

std::string CInternetAssistance::PrepareCopy(const std::string& source)
{
    const std::string copy = CopyPath();
    const std::string expected = FileDigest(source);
    if (expected.empty())
        return source;
    const std::string remembered = CAppProfile::GetString(CAppProfile::kSettings, kCopySetting);
    if (remembered == copy && FileDigest(copy) == expected)
        return copy;
    // A copy elsewhere, or one that changed, is not run.
    std::error_code ec;
    std::filesystem::remove(copy, ec);
    CAppProfile::DeleteEntry(CAppProfile::kSettings, kCopySetting);
    if (!CopyExclusively(source, copy) || FileDigest(copy) != expected) {
        std::filesystem::remove(copy, ec);
        return source;
    }
    CAppProfile::WriteString(CAppProfile::kSettings, kCopySetting, copy);
    return copy;
}

void CInternetAssistance::Launch(int language, const std::string& source)
{
    if (IsRunning())
        return;
    platform::ProcessRequest request;
    request.argv = {PrepareCopy(source), LanguageSwitch(language)};
    errno = 0;
    if (platform::Ui().StartProcess(request))
        return;
    const int error = errno != 0 ? errno : ENOENT;
    platform::MessageBoxNumber(LangActiveTable(), int(kMsgCannotStart), {std::to_string(error)},
                               platform::Buttons::Ok, platform::Icon::Error);
}

void CInternetAssistance::DeleteCopy()
{
    const std::string remembered = CAppProfile::GetString(CAppProfile::kSettings, kCopySetting);
    if (remembered.empty() || !startup::MayDeleteTemporaryCopy(remembered, platform::PrivateTempFolder()))
        return;
    std::error_code ec;
    std::filesystem::remove(remembered, ec);
    if (!std::filesystem::exists(remembered, ec))
        CAppProfile::DeleteEntry(CAppProfile::kSettings, kCopySetting);
}
