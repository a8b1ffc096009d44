#pragma once
// The mail dialog (105): the sender's company, contact and phone, and the
// correspondent the backup goes to, chosen from the maker's support
// correspondents (each with its colour) or "(autre adresse...)".
#include <cstdint>
#include <string>
#include <vector>

#include "platform/DialogState.h"

class CSendMailState : public platform::DialogState {
public:
    static constexpr int kTemplate = 105;
    enum Control {
        kOk = 1,
        kCompany = 1003,
        kContact = 1004,
        kPhone = 1005,
        kCorrespondents = 1017,
        kIcon = 201,
        kChoose = 206,
    };
    struct Line {
        std::string text;
        int correspondent;  // -1 for the first line
    };

    std::string m_company;
    std::string m_contact;
    std::string m_phone;
    int m_correspondent = -1;

    std::vector<Line> m_lines;
    int m_selection = 0;

    // "Veuillez choisir...", then the correspondents whose display text is
    // not empty; the first line selected.
    void Init();
    bool OkEnabled() const { return m_selection > 0; }
    void Ok();
    // The swatch colour of a line as 0xRRGGBB; nothing for lines 0 and 1.
    static bool SwatchColour(int line, uint32_t& rgb);
};
