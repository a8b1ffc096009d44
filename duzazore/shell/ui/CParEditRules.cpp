#include "duzazore/shell/ui/CParEditRules.h"

#include <QApplication>

void CParEditRules::SetType(int type, int maxLength, bool newLine)
{
    m_type = type;
    m_maxLength = maxLength;
    m_newLine = newLine;
}

FilterResult CParEditRules::Filter(const EditContent& before, char typed) const
{
    return FilterChar(m_type, before, typed, m_maxLength, m_newLine);
}

void CParEditRules::OnRefuse()
{
    if (!m_onRefuse || m_onRefuse() != -1)
        Beep();
}

void CParEditRules::Beep()
{
    QApplication::beep();
}
