#pragma once
// Dialog 1646 "Filtre sur les indemnités": the quoted filter of a field,
// edited in its readable form and compiled back on OK.
#include <string>
#include <vector>

#include "platform/DialogState.h"

class CRubriqueTable;

class CFiltreIndemnitesState : public platform::DialogState {
public:
    static constexpr int kTemplate = 1646;
    static constexpr int kEdit = 261;
    static constexpr int kPrompt = 1215;
    // "faux": the filter does not compile.
    static constexpr unsigned kStrWrong = kTemplate * 100000u + 1001;

    // filter: the compiled filter with its quotes, or empty.
    CFiltreIndemnitesState(const std::vector<std::string>* reasons, const CRubriqueTable* table,
                           const std::string& filter);

    // The readable filter without its quotes.
    const std::string& Text() const { return m_text; }
    // OK: an empty text (or two quotes) empties the filter; otherwise the
    // text is compiled. False, with the message shown, when it does not compile.
    bool Accept(const std::string& text);
    const std::string& Filter() const { return m_filter; }

private:
    const std::vector<std::string>* m_reasons;
    const CRubriqueTable* m_table;
    std::string m_filter;
    std::string m_text;
};
