#include "kestrom/BackupPrograms.h"

#include <cctype>

#include "kestrom/CKestromApp.h"
#include "kestrom/RegistryStrings.h"

namespace {

struct Program {
    char letter;
    int userFolder;  // registry strings of the "WorkingDir" values
    int setupFolder;
    int version;  // registry string of the "Version" value
    int product;  // messages of the names
    int word;
};

constexpr Program kPrograms[] = {
    {'f', 2003, 2000, 4003, 9, 6},   {'s', 2004, 2001, 4004, 10, 7}, {'c', 2005, 2002, 4005, 11, 8},
    {'n', 2011, 2010, 4009, 13, 12}, {'v', 0, 2007, 0, 0, 0},
};
constexpr int kUserFolder5 = 2009;
constexpr int kSetupFolder5 = 2008;

const Program* Find(char letter)
{
    for (const Program& program : kPrograms) {
        if (program.letter == letter)
            return &program;
    }
    return nullptr;
}

std::string Read(int registryString)
{
    if (registryString == 0)
        return {};
    CDllString value;
    if (!GetRegistryKey(KestromString(registryString).c_str(), value))
        return {};
    return value.str();
}

std::string Folder(int registryString)
{
    std::string folder = Read(registryString);
    if (!folder.empty() && folder.back() != '\\' && folder.back() != '/')
        folder += '/';
    return folder;
}

std::string Message(int number)
{
    return number ? KestromString(number) : std::string();
}

}  // namespace

char ProgramLetter(const std::string& path)
{
    const size_t cut = path.find_last_of("\\/");
    const std::string name = cut == std::string::npos ? path : path.substr(cut + 1);
    if (name.size() >= 2 && std::tolower(static_cast<unsigned char>(name[name.size() - 2])) == 'v' &&
        std::tolower(static_cast<unsigned char>(name.back())) == 'k')
        return 'v';
    const size_t dot = name.rfind('.');
    if (dot == std::string::npos || dot + 1 >= name.size())
        return 0;
    return static_cast<char>(std::tolower(static_cast<unsigned char>(name[dot + 1])));
}

std::string UserWorkingFolder(char letter, bool version5)
{
    if (version5)
        return letter == 'f' ? Folder(kUserFolder5) : std::string();
    const Program* program = Find(letter);
    return program ? Folder(program->userFolder) : std::string();
}

std::string SetupWorkingFolder(char letter, bool version5)
{
    if (version5)
        return letter == 'f' ? Folder(kSetupFolder5) : std::string();
    const Program* program = Find(letter);
    return program ? Folder(program->setupFolder) : std::string();
}

std::string ProgramVersion(char letter)
{
    const Program* program = Find(letter);
    return program ? Read(program->version) : std::string();
}

std::string ProductName(char letter)
{
    const Program* program = Find(letter);
    return program ? Message(program->product) : std::string();
}

std::string ProgramWord(char letter)
{
    const Program* program = Find(letter);
    return program ? Message(program->word) : std::string();
}

std::string ArchivePattern(char letter)
{
    return std::string("fscn").find(letter) != std::string::npos && letter ? std::string("*.") + letter + "k1"
                                                                           : std::string();
}
