/*
 * Checks the typed password against the stored hash and keeps the latest answer for Granted.
 */
#include "zavbridge/CZavPasswordState.h"

#include "kestrom/PasswordHash.h"
#include "zavbridge/CZavApp.h"

namespace zav {

bool CZavPasswordState::OnOk()
{
    m_granted = CheckPasswordHash(m_stored, typed);
    if (!m_granted)
        ZavMessage(kWrongPassword, {}, platform::Buttons::Ok, platform::Icon::Error);
    return m_granted;
}

}  // namespace zav
