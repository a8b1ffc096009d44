#include "zavbridge/BvrReception.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <sstream>

#include "platform/FileWrite.h"
#include "platform/SpecialFolders.h"
#include "zavbridge/BvrSplitPlan.h"
#include "zavbridge/CZavApp.h"
#include "zavbridge/ContractFile.h"
#include "zavbridge/PaymentFileName.h"
#include "zavbridge/ZavChanel.h"
#include "zavbridge/ZavClearing.h"
#include "zavbridge/ZavFolders.h"
#include "zavbridge/ZavOutside.h"
#include "zavbridge/ZavSettings.h"
#include "zavbridge/ZavTime.h"

namespace zav {

namespace {

    constexpr int kNote = 7;
    constexpr uint32_t kBvrType = 200;

    std::string ReadBytes(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }

    // The note in Windows-1252 with CR LF line ends.
    std::string NoteText(const BvrFile& file)
    {
        const std::string text = platform::FillArguments(
            ZavString(kNote), {std::to_string(file.payments), FormatCents(file.cents)});
        std::string note;
        for (char c : text) {
            if (c == '\n')
                note += '\r';
            note += c;
        }
        return note;
    }

    // A new file holding the bytes, never one that exists or a link.
    bool CreateNew(const std::string& path, const std::string& bytes)
    {
        const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0)
            return false;
        const bool written = platform::WriteAll(fd, bytes);
        return close(fd) == 0 && written;
    }

    bool WriteFile(const std::string& folder, const BvrFile& file)
    {
        std::string working = folder + "/__temp__XXXXXX";
        const int fd = mkstemp(working.data());
        if (fd < 0)
            return false;
        // The usual permissions of a new file, not mkstemp's private ones.
        const bool written = fchmod(fd, 0644) == 0 && platform::WriteAll(fd, file.content);
        close(fd);
        const std::string target = folder + "/" + file.name;
        // link() never replaces the target, as rename() would.
        const bool moved = written && CreateNew(target + ".info", NoteText(file)) &&
                           link(working.c_str(), target.c_str()) == 0;
        unlink(working.c_str());
        return moved;
    }

    // "zav-received(<stamp>).v11.save" in the folder, free with its ".old"
    // and ".info"; empty when none is.
    std::string SaveName(const std::string& folder)
    {
        LocalTime time = KestromClock::Now();
        for (int i = 0; i < kMaxNameTries; ++i, time = AddMinute(time)) {
            const std::string path = folder + "/zav-received(" + StampText(time) + ").v11.save";
            if (!NameTaken(path))
                return path;
        }
        return std::string();
    }

    // Asks the outside product for the contract's records; true when it was asked.
    bool Receive(ZavChanel& channel, const std::string& contract, bool oncePerDay)
    {
        const std::string text = ContractText(contract);
        const std::string today = DateText(KestromClock::Now());
        if (oncePerDay && ReadReceptionDate(text) == today)
            return false;
        const std::string save = SaveName(channel.bvrDir);
        char buffer[kZavBufferSize] = {};
        if (save.empty() || save.size() >= sizeof buffer)
            return false;
        std::memcpy(buffer, save.c_str(), save.size());
        const int result =
            ZavReceiveFile(&channel, ContractNumber(contract), kBvrType, buffer, sizeof buffer);
        WriteReceptionDate(text, today);
        if (result == 0)
            SplitReceivedFile(buffer, channel.bvrDir);
        return true;
    }

}  // namespace

int SplitReceivedFile(const std::string& received, const std::string& folder)
{
    const std::string bytes = ReadBytes(received);
    const auto taken = [&folder](const std::string& name) { return NameTaken(folder + "/" + name); };
    int written = 0;
    for (const BvrFile& file : PlanBvrSplit(bytes, taken))
        written += WriteFile(folder, file) ? 1 : 0;
    return written;
}

int ZavReceiveBVRFiles(ZavChanel* channel, int oncePerDay)
{
    if (!channel || !IsAbsolutePath(channel->bvrDir))
        return 0;
    platform::MakeFolders(channel->bvrDir);
    ReadContractFile(*channel);
    int result = 0;
    for (size_t i = 0; i < channel->contracts.size(); ++i) {
        if (IsBvrContractEnabled(*channel, i) && Receive(*channel, channel->contracts[i], oncePerDay != 0))
            result = 1;
    }
    return result;
}

}  // namespace zav
