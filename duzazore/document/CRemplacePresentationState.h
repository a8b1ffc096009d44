#pragma once
// Dialog 262: during an import, whether the user's presentation is to be
// replaced by the one imported. The two versions are written as listings
// into a private temporary folder of their own, which the outside compare
// program may show side by side; the folder goes when the question ends.
#include <string>

#include "duzazore/core/CCompareFolder.h"
#include "platform/DialogState.h"

class CGraList;

class CRemplacePresentationState : public platform::DialogState {
public:
    static constexpr int kTemplate = 262;
    static constexpr int kYes = 6;
    static constexpr int kNo = 7;
    static constexpr int kCompare = 1025;
    static constexpr int kQuestion = 1215;

    CRemplacePresentationState(const std::string& name, const CGraList& old, const CGraList& imported);

    // "Remplace la présentation\n<name> ?"
    std::string Question() const;
    // The listings are written and the compare program is found.
    bool CanCompare() const { return m_versions.IsWritten() && !m_program.empty(); }
    // Starts the compare program on the two listings; false when it could not start.
    bool Compare() const;
    const std::string& Folder() const { return m_versions.Folder(); }
    std::string OldPath() const { return m_versions.OldPath(); }
    std::string NewPath() const { return m_versions.NewPath(); }

    // platform::kYes or platform::kNo (also for a closed question).
    static int Ask(const std::string& name, const CGraList& old, const CGraList& imported);

private:
    std::string m_name;
    CCompareFolder m_versions;
    std::string m_program;
};
