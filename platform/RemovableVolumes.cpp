/*
 * Lists the mount points whose disk the kernel marks as removable, by matching /proc/mounts
 * against the flags under /sys/block. A list function set beforehand takes the place of this
 * search entirely; it is kept in one static that both public functions reach through the same
 * accessor.
 */
#include "platform/RemovableVolumes.h"

#include <fstream>
#include <sstream>

namespace platform {

namespace {

    std::function<std::vector<std::string>()>& Source()
    {
        static std::function<std::vector<std::string>()> source;
        return source;
    }

    // "/dev/sdb1" -> "sdb": the block device whose "removable" flag tells.
    std::string DiskOf(const std::string& device)
    {
        const size_t slash = device.rfind('/');
        std::string name = device.substr(slash == std::string::npos ? 0 : slash + 1);
        // These disk names end in a digit themselves, so only the part from the last 'p' goes:
        // nvme0n1p2 gives nvme0n1, where cutting digits would leave nvme0n1p.
        if (name.compare(0, 4, "nvme") == 0 || name.compare(0, 6, "mmcblk") == 0) {
            const size_t p = name.rfind('p');
            return p != std::string::npos && p > 4 ? name.substr(0, p) : name;
        }
        while (!name.empty() && name.back() >= '0' && name.back() <= '9')
            name.pop_back();
        return name;
    }

    // /sys/block lists whole disks, not partitions, hence DiskOf. A flag that cannot be read
    // counts as not removable.
    bool Removable(const std::string& device)
    {
        if (device.compare(0, 5, "/dev/") != 0)
            return false;
        std::ifstream flag("/sys/block/" + DiskOf(device) + "/removable");
        char c = '0';
        return flag.get(c) && c == '1';
    }

    // "\040" and the like in /proc/mounts stand for blanks and tabs.
    std::string Unescape(const std::string& text)
    {
        std::string out;
        for (size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '\\' && i + 3 < text.size()) {
                const std::string octal = text.substr(i + 1, 3);
                if (octal.find_first_not_of("01234567") == std::string::npos) {
                    out += char(std::stoi(octal, nullptr, 8));
                    i += 3;
                    continue;
                }
            }
            out += text[i];
        }
        return out;
    }

    std::vector<std::string> MountedRemovable()
    {
        std::vector<std::string> volumes;
        std::ifstream mounts("/proc/mounts");
        std::string line;
        while (std::getline(mounts, line)) {
            std::istringstream fields(line);
            std::string device, mountPoint;
            // The fields are split at blanks first and decoded after: /media/MY\040STICK, where
            // octal 040 is 32, a blank, would otherwise break in two.
            if (fields >> device >> mountPoint && Removable(device))
                volumes.push_back(Unescape(mountPoint));
        }
        return volumes;
    }

}  // namespace

std::vector<std::string> RemovableVolumes()
{
    return Source() ? Source()() : MountedRemovable();
}

void SetRemovableVolumes(std::function<std::vector<std::string>()> source)
{
    Source() = std::move(source);
}

}  // namespace platform
