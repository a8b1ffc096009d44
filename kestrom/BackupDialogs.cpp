#include "kestrom/BackupDialogs.h"

#include <algorithm>
#include <cctype>

#include "kestrom/CKestromApp.h"
#include "platform/Cp1252.h"

namespace {

std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

void AddUniquePath(std::vector<std::string>& list, const std::string& path)
{
    if (path.empty())
        return;
    const std::string lower = Lower(path);
    for (const std::string& entry : list) {
        if (Lower(entry) == lower)
            return;
    }
    list.push_back(path);
}

bool ContainsNoCase(const std::string& text, const std::string& part)
{
    return Lower(text).find(Lower(part)) != std::string::npos;
}

std::string FolderPart(const std::string& path)
{
    const size_t cut = path.find_last_of("\\/");
    return cut == std::string::npos ? std::string() : path.substr(0, cut + 1);
}

std::string ShownPath(const std::string& path)
{
    return platform::Utf8ToCp1252(path);
}

platform::FileChoiceRequest ChooserFor(const std::string& text, int title, const std::string& filter,
                                       const std::string& defaultExtension)
{
    platform::FileChoiceRequest request;
    request.title = KestromString(title);
    request.filter = filter;
    request.defaultExtension = defaultExtension;
    request.initialFolder = FolderPart(text);
    request.initialFile = text.substr(request.initialFolder.size());
    return request;
}
