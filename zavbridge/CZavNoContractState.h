#pragma once
// Dialog 131 without its window: a payment file was just written but no
// contract can send it. Its path is put on the clipboard; the user may mark
// it as sent (".old") and may open the contracts dialog.
#include <string>

#include "platform/DialogState.h"

namespace zav {

class CZavNoContractState : public platform::DialogState {
public:
    static constexpr int kTemplate = 131;
    static constexpr int kDialogId = 0x30000 + kTemplate;
    static constexpr int kMarkBox = 1012;
    // The answers: "Fermer" (also Escape), "Liste des contrats".
    static constexpr int kClose = 1;
    static constexpr int kContracts = 2;

    explicit CZavNoContractState(std::string path)
        : m_path(std::move(path))
    {
    }

    // The clipboard's text on opening: the path and a line end.
    std::string ClipboardText() const { return m_path + "\r\n"; }
    // Check box 1012.
    bool mark = false;
    // Either button: with 1012 ticked the file is marked; the new clipboard
    // text, or empty when it stays as it was (a file that could not be
    // marked is named to the user).
    std::string End();
    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
};

}  // namespace zav
