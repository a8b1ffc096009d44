#pragma once
// A context reading a script written by the test into its own source folder.
#include <string>

#include "install/CInstallContext.h"
#include "platform/SpecialFolders.h"
#include "testsupport/TestFiles.h"
#include "testsupport/TestRoot.h"

namespace installtest {

// The sections every plain script needs, then [EOF] and its line.
inline std::string MinimalSections()
{
    return "[SIZE]\r\n1000\r\n[TITLE]\r\nSalaires %VERSION\r\n[DISKID]\r\nDisk %s\r\n"
           "[INSTALLDIRTEXT]\r\nChoisissez\r\n[DEFAULTDIR]\r\n%PROGFILES%Norvale\r\n"
           "[UNINSTALLFILE]\r\nINSTALL.LOG\r\n";
}

inline std::string WithEof(const std::string& body)
{
    return body + "[EOF]\r\nend\r\n";
}

struct ScriptFixture {
    explicit ScriptFixture(platform::InstallScope scope = platform::InstallScope::PerUser)
        : context(scope)
    {
        source = norvale::testing::MakeTestFolder("source");
        context.srcPath = source + "/";
    }
    // Writes Install.ini (Windows-1252 bytes as given) and reads it.
    int Load(const std::string& bytes)
    {
        norvale::testing::WriteFileBytes(source + "/Install.ini", bytes);
        return context.LoadScript();
    }

    std::string source;
    CInstallContext context;
};

}  // namespace installtest
