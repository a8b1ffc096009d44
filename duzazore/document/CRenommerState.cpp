#include "duzazore/document/CRenommerState.h"

#include "duzazore/core/TextUtil.h"
#include "duzazore/document/ListedName.h"

CRenommerState::CRenommerState(std::string oldName, std::vector<std::string> listed, int message)
    : m_newName(oldName)
    , m_oldName(std::move(oldName))
    , m_listed(std::move(listed))
    , m_message(message)
{
}

bool CRenommerState::CanAccept() const
{
    const std::string name = TrimBlanks(m_newName);
    return !name.empty() && name != TrimBlanks(m_oldName);
}

bool CRenommerState::Accept()
{
    if (!CanAccept())
        return false;
    m_newName = TrimBlanks(m_newName);
    return !RefuseListedName(m_listed, m_newName, m_message);
}
