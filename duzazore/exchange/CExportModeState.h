#pragma once
// The export mode dialog (1658): the heading (names, names with their
// prefix), the quotes around texts and the field separator of a model.
#include <string>
#include <vector>

#include "platform/DialogState.h"

class CExportModeState : public platform::DialogState {
public:
    static constexpr int kTemplate = 1658;
    static constexpr int kNames = 920;
    static constexpr int kQuotes = 921;
    static constexpr int kPrefix = 922;
    static constexpr int kSeparator = 351;

    // The separators a model offers, in the order of the combo boxes.
    static constexpr char kSeparators[] = "\t;,\\";
    static const std::vector<std::string>& SeparatorLabels();
    // The index of a separator; any other character shows tab (0).
    static int SeparatorIndex(char separator);
    static char SeparatorOf(int index);

    CExportModeState(int namesMode, bool quotes, int separatorIndex)
        : m_namesMode(namesMode)
        , m_quotes(quotes)
        , m_separator(separatorIndex)
    {
    }

    bool NamesChecked() const { return m_namesMode > 0; }
    bool PrefixChecked() const { return m_namesMode > 1; }
    // OK: no names without 920, names with 920, names with their prefix
    // with 920 and 922.
    void SetNames(bool names, bool prefix) { m_namesMode = !names ? 0 : prefix ? 2 : 1; }

    int m_namesMode;
    bool m_quotes;
    int m_separator;
};
