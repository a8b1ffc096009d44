#pragma once
// Dialog 100 "A propos de Tobrin Rozizuze": the program's name, its
// version, the file version it stays compatible with and the maker's web
// site.
#include <string>

#include "platform/DialogState.h"

class CAboutState : public platform::DialogState {
public:
    static constexpr int kTemplate = 100;
    static constexpr int kProduct = 1232;
    static constexpr int kVersion = 155;
    static constexpr int kCompatible = 138;
    static constexpr int kLink = 1218;
    static constexpr int kIcon = 128;
    static constexpr int kFrame = 127;
    static constexpr unsigned kStrTitle = 10;       // "Tobrin Rozizuze 7"
    static constexpr unsigned kStrVersion = 40005;  // "Version"
    static constexpr unsigned kStrWebSite = 7;      // the maker's address
    static constexpr const char* kProgramVersion = "7.1.069";
    static constexpr const char* kFileVersion = "7.1.41";

    std::string ProductName() const;
    std::string VersionText() const;
    // The compatible file version in the template's text.
    std::string CompatibleText() const;
    std::string WebSite() const;
};
