// The allowance filter of a presentation's field.
#include "duzazore/layout/CFiltreIndemnitesState.h"

#include "duzazore/calc/CalcFilter.h"
#include "duzazore/core/CLangState.h"
#include "platform/UiService.h"

namespace {

// Text already between quotes is left alone. The size test catches a lone quote, which is both
// first and last character and still has to be wrapped.
std::string Quoted(std::string text)
{
    if (text.empty())
        return "\"\"";
    if (text.front() != '"' || text.back() != '"' || text.size() < 2)
        text = "\"" + text + "\"";
    return text;
}

}  // namespace

// The reasons and the table are kept as pointers for Accept, so both must outlive this state.
CFiltreIndemnitesState::CFiltreIndemnitesState(const std::vector<std::string>* reasons,
                                               const CRubriqueTable* table, const std::string& filter)
    : m_reasons(reasons)
    , m_table(table)
    , m_filter(filter)
{
    const std::string tokens = Quoted(filter);
    size_t pos = 0;
    std::string readable;
    DecompileCalcFilter(reasons, table, tokens, pos, readable);
    // Strips the quotes around the readable form; anything shorter than two characters leaves the
    // text empty.
    if (readable.size() >= 2)
        m_text = readable.substr(1, readable.size() - 2);
}

bool CFiltreIndemnitesState::Accept(const std::string& text)
{
    if (text.empty() || text == "\"\"") {
        m_filter.clear();
        return true;
    }
    size_t pos = 0;
    std::string compiled;
    int errorPos = -1;
    // Compiles into a local string, so a refused text leaves the previous filter in place.
    if (CompileCalcFilter(m_reasons, m_table, Quoted(text), pos, compiled, errorPos) != 1) {
        platform::MessageBox(LangString(kStrWrong));
        return false;
    }
    m_filter = compiled;
    return true;
}
