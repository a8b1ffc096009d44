#pragma once
// What the payroll documents ask of the application: its default year, the
// document extension, the suite and maker modes, the names that the new-year
// and new-from-file commands leave for the next new document, the
// installation's identification texts, the model document, the working
// folder and the counter that numbers the documents. One per process, kept
// by the application; tests reset it.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "duzazore/document/CPostingLibrary.h"

class CDocumentContext {
public:
    static CDocumentContext& Get();
    // Back to the state of a freshly started program.
    void Reset();

    int defaultYear = 2000;
    std::string extension = ".sal6";
    bool suiteMode = false;
    bool makerMode = false;
    // Set by the new-year and new-from-file commands; OnNewDocument takes and
    // empties them.
    std::string pendingName;
    std::string pendingSource;
    // The year of the document from which the new-year command was given.
    int currentDocumentYear = 0;
    // The installation's three identification texts (written as last-save
    // texts; the first one names the installation in the always-save list).
    std::array<std::string, 3> installation;
    std::string modelPath;
    std::string workingDir;
    // Program folder of OpenInOtherProgram (empty: the running program's).
    std::string programFolder;
    // Keyboard and mouse input events counted by the application, and the
    // count the working-save tick saw last (one for all documents).
    uint32_t inputEvents = 0;
    uint32_t inputSeen = 0;
    // Opens a facade of the posting library for one call; by default the
    // facade of a library that is not loaded.
    std::function<std::unique_ptr<CPostingLibrary>()> postingLibrary = &CPostingLibrary::OpenAbsent;

    // The serial of a new document; the counter moves on.
    int TakeSerial() { return m_nextSerial++; }

private:
    int m_nextSerial = 1;
};
