#include "duzazore/calc/CCalcContext.h"

#include <bit>

void CCalcContext::ResetUnnamedTemps()
{
    // Every evaluation starts here, most of them having written no
    // temporary: only the marked ones are emptied, in place, as Clear would.
    const Fract64 empty = CalcEmptyNumber();
    for (size_t word = 0; word < m_written.size(); ++word) {
        for (uint64_t bits = m_written[word]; bits != 0; bits &= bits - 1) {
            CalcTempVar& t = m_temps[word * 64 + size_t(std::countr_zero(bits))];
            if (!t.name.empty())
                continue;
            t.type = kCalcTypeList;
            t.number = empty;
            t.text.clear();
        }
        m_written[word] = 0;
    }
}

void CCalcContext::ClearTemps()
{
    for (CalcTempVar& t : m_temps)
        t.Clear();
    m_written.fill(0);
}
