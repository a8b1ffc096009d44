#pragma once
// What the program's command line asks at start-up. Switches are whole
// arguments in any case; everything else names a document, whose path keeps
// its case.
#include <string>
#include <vector>

struct StartupCommandLine {
    // "/link": the program ends right after its main window was created.
    bool link = false;
    // "/vkopen": the arguments before it name the document, and no other
    // processing of the command line follows.
    bool vkOpen = false;
    // The document to open; empty when none was named.
    std::string document;
    // No argument at all: the last document is reopened.
    bool empty = true;

    static StartupCommandLine Parse(const std::vector<std::string>& args);
};
