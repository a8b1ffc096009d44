#include "kestrom/MailAttachment.h"

#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <system_error>

#include "platform/SpecialFolders.h"

namespace {

namespace fs = std::filesystem;

constexpr std::chrono::hours kKept{7 * 24};

void RemoveOldMails(const fs::path& folder)
{
    const fs::file_time_type oldest = fs::file_time_type::clock::now() - kKept;
    std::error_code error;
    for (const fs::directory_entry& mail : fs::directory_iterator(folder, error)) {
        std::error_code ignored;
        if (mail.is_directory(ignored) && !mail.is_symlink(ignored) && mail.last_write_time(ignored) < oldest)
            fs::remove_all(mail.path(), ignored);
    }
}

}  // namespace

std::string KeepMailAttachment(const std::string& archive)
{
    const std::string temp = platform::PrivateTempFolder();
    if (temp.empty())
        return archive;
    const fs::path mails = fs::path(temp) / "mail";
    std::error_code error;
    fs::create_directory(mails, error);
    if (error)
        return archive;
    RemoveOldMails(mails);
    std::string folder = (mails / "XXXXXX").string();
    if (!mkdtemp(folder.data()))
        return archive;
    const fs::path kept = fs::path(folder) / fs::path(archive).filename();
    fs::rename(archive, kept, error);
    if (error) {
        fs::remove(folder, error);
        return archive;
    }
    return kept.string();
}
