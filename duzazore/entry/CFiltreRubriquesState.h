#pragma once
// Dialog 227 "Filtre" of the definitions editor: which items its list shows
// (value types, sub-fields used, name patterns) and how it sorts them. Both
// ways of closing hand back what the controls hold.
#include <cstdint>
#include <string>

#include "platform/DialogState.h"

class CFiltreRubriquesState : public platform::DialogState {
public:
    static constexpr int kTemplate = 227;
    static constexpr int kInclude = 260;
    static constexpr int kExclude = 261;
    static constexpr int kByName = 400;
    static constexpr int kByNumber = 401;
    static constexpr int kUnsorted = 402;

    // The boxes and the bits they stand for.
    struct Box {
        int id;
        uint32_t bit;
    };
    static const Box kBoxes[10];

    CFiltreRubriquesState(uint32_t word, const std::string& include, const std::string& exclude);

    // The sort radio the word gives.
    int SortRadio() const;
    bool IsChecked(int box) const;

    // Closing, by "Appliquer" or "Annuler": the word becomes exactly the
    // boxes checked and the radio chosen; a pattern without "?" or "*" is
    // wrapped in "*".
    void Close(const std::string& include, const std::string& exclude, uint32_t checkedBits, int sortRadio);

    uint32_t m_word;
    std::string m_include;
    std::string m_exclude;
};
