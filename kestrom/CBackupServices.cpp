/*
 * Holds the installed services pointer in one atomic, so threads read and replace it whole.
 */
#include "kestrom/CBackupServices.h"

#include <atomic>

namespace {

std::atomic<CBackupServices*> installed{nullptr};

}  // namespace

CBackupServices* CBackupServices::Installed()
{
    return installed.load();
}

void CBackupServices::Install(CBackupServices* services)
{
    installed.store(services);
}
