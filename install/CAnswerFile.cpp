#include "install/CAnswerFile.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

#include "install/CInstallMessages.h"
#include "install/CSplitArray.h"
#include "install/InstallFiles.h"
#include "install/InstallText.h"

bool CAnswerFile::Read(const std::string& path, const CInstallMessages& messages)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        messages.ShowText("Can't open answerfile\n" + path);
        return false;
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    std::string error;
    if (!Parse(bytes.str(), error)) {
        messages.ShowText(error);
        return false;
    }
    return true;
}

bool CAnswerFile::Parse(const std::string& bytes, std::string& error)
{
    for (const std::string& line : SplitScriptLines(bytes)) {
        if (!line.empty() && line[0] == ';')
            continue;
        const CSplitArray tokens(line, "=");
        if (tokens.GetSize() != 2)
            continue;
        std::string key = tokens.GetAt(0);
        std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return std::tolower(c); });
        const std::string& value = tokens.GetAt(1);
        if (key == "installmode")
            installmode = static_cast<long>(ParseLong(value));
        else if (key == "desktopicon")
            desktopicon = static_cast<long>(ParseLong(value));
        else if (key == "dstpath")
            dstpath = value;
        else if (key == "docpath")
            docpath = value;
        else if (key == "name")
            name = value;
        else if (key == "company")
            company = value;
        else {
            error = "Unknown ans keyword: " + key;
            return false;
        }
    }
    return true;
}
