#pragma once
// The support server of a test: a loopback server with a signed
// configuration, the welcome page it names by its digest and programs, and
// the settings that point the program at it with the test's own key.
#include <QCoreApplication>

#include <map>
#include <string>

#include "ilvanter/AssistSettings.h"
#include "ilvanter/CAssistTexts.h"
#include "ilvanter/CodeSignature.h"
#include "ilvanter/net/tests/LoopbackServer.h"
#include "ilvanter/net/tests/TestSigner.h"
#include "platform/Registry.h"

namespace ilvanter::testing {

// Qt's sockets want an application object.
inline void EnsureQtApplication()
{
    static int argc = 1;
    static char name[] = "ilvanter_tests";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance())
        new QCoreApplication(argc, argv);
}

struct Program {
    std::string path;  // on the server
    std::string name;  // in the list
    std::string body;
    bool present = true;
};

class AssistSite {
public:
    static constexpr const char* kWelcomePage =
        "<html>\n<body>\n<B>Bienvenue</B> chez Norvale.\n</body>\n</html>\n";

    AssistSite()
    {
        EnsureQtApplication();
        using platform::Registry;
        using platform::RegRoot;
        Registry::CreateKey(RegRoot::LocalMachine, kSettingsKey);
        Registry::SetString(RegRoot::LocalMachine, kSettingsKey, "Server", server.Address());
        Registry::SetString(RegRoot::LocalMachine, kSettingsKey, "PublicKey", signer.PublicPem());
        AssistTexts().Load();
        AssistTexts().SetLanguage('F');
        AssistTexts().SetServer("127.0.0.1");
    }

    // The configuration text of the programs and welcome page, with the
    // extra lines.
    static std::string ConfigFor(const std::map<int, Program>& programs,
                                 const std::string& extra = std::string(),
                                 const std::string& welcome = kWelcomePage)
    {
        std::string text =
            "// support configuration\r\nwelcometext=Quarnetixconfig/welcome.htm\r\nwelcomehash=" +
            Sha256Hex(welcome) + "\r\nvaliduntil=2099-12-31\r\n" + extra;
        for (const auto& [slot, program] : programs) {
            const std::string n = std::to_string(slot);
            text += "downloadfile" + n + "=" + program.path + "\r\nprogramhash" + n + "=" +
                    Sha256Hex(program.body) + "\r\nfilename" + n + "=" + program.name + "\r\nwindowname" + n +
                    "=" + program.name + "\r\n";
        }
        return text;
    }

    // Serves a configuration and its signature at the path of a language.
    void ServeConfig(const std::string& text, const std::string& path = "/Quarnetixconfig/config-f.txt")
    {
        server.Serve(path, {200, text});
        server.Serve(path + ".sig", {200, signer.Sign(SignedText(path.substr(1), text))});
    }

    void ServeWelcome(const std::string& page = kWelcomePage)
    {
        server.Serve("/Quarnetixconfig/welcome.htm", {200, page});
    }

    // Serves the configuration of the programs, the welcome page and every
    // program that is present.
    void ServeAll(const std::map<int, Program>& programs, const std::string& extra = std::string(),
                  const std::string& welcome = kWelcomePage)
    {
        ServeConfig(ConfigFor(programs, extra, welcome));
        ServeWelcome(welcome);
        for (const auto& [slot, program] : programs)
            if (program.present)
                server.Serve("/" + program.path, {200, program.body});
    }

    LoopbackServer server;
    TestSigner signer;
};

}  // namespace ilvanter::testing
