/*
 * Builds the path of a new payment file from its texts and the clock, moving the stamp on a minute
 * at a time until the name is free. The name is put together and cleaned in Windows-1252, then
 * converted and joined to the folder, so the cleaning leaves the folder's slashes alone.
 */
#include "zavbridge/PaymentFileName.h"

#include "kestrom/FileHelpers.h"
#include "platform/Cp1252.h"
#include "platform/SpecialFolders.h"
#include "zavbridge/ZavChanel.h"
#include "zavbridge/ZavFolders.h"
#include "zavbridge/ZavTime.h"

namespace zav {

std::string PlainFileName(std::string name)
{
    for (char& c : name) {
        if (std::string("/\"\\?!<>*|").find(c) != std::string::npos)
            c = ' ';
    }
    return name;
}

bool NameTaken(const std::string& path)
{
    // A free ".old" name lets MarkOld rename the file later, and a free ".info" keeps it from
    // inheriting another file's note.
    return FileExist(path.c_str()) || FileExist((path + ".old").c_str()) ||
           FileExist((path + ".info").c_str());
}

int ZavGetNewFile(std::string& out, ZavChanel* channel, const char* name, const char* kind,
                  const char* extension)
{
    out.clear();
    if (!channel || !IsAbsolutePath(channel->paymentsDir))
        return 0;
    platform::MakeFolders(channel->paymentsDir);
    const std::string text = name ? name : "";
    const std::string kindText = kind ? kind : "";
    const std::string extensionText = extension ? extension : "";
    LocalTime time = KestromClock::Now();
    for (int i = 0; i < kMaxNameTries; ++i, time = AddMinute(time)) {
        const std::string file = text + "[" + kindText + "](" + StampText(time) + ")" + extensionText;
        const std::string path = channel->paymentsDir + "/" + platform::Cp1252ToUtf8(PlainFileName(file));
        if (!NameTaken(path)) {
            out = path;
            return 1;
        }
    }
    return 0;
}

}  // namespace zav
