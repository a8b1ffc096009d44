/*
 * Loads the outside library on demand and keeps its handle together with a state that tells an
 * untried load from a failed one. Installed does the loading, Lookup works only on the handle it
 * left, and Release puts both back to the start.
 */
#include "zavbridge/CZavLibrary.h"

#include <dlfcn.h>

#include "zavbridge/ZavSettings.h"

namespace zav {

CZavLibrary& CZavLibrary::Get()
{
    static CZavLibrary library;
    return library;
}

CZavLibrary::~CZavLibrary()
{
    Release();
}

void CZavLibrary::Reset()
{
    Release();
    m_threadsFail = false;
}

std::string CZavLibrary::LibraryPath(const std::string& installDir)
{
    if (installDir.empty() || installDir.front() != '/')
        return std::string();
    return installDir + (installDir.back() == '/' ? "" : "/") + "libtrel.so";
}

bool CZavLibrary::Installed()
{
    if (m_state != State::NotTried)
        return m_state == State::Loaded;
    const std::string installDir = ReadMachineSetting(kInstallDir);
    if (installDir.empty())
        return false;  // read again at the next call
    // A relative folder gives an empty path here and then counts as a failed load.
    const std::string path = LibraryPath(installDir);
    // A relative folder would be looked for wherever the program runs.
    m_handle = path.empty() ? nullptr : dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    m_state = m_handle ? State::Loaded : State::Failed;
    return m_handle != nullptr;
}

void CZavLibrary::Release()
{
    if (m_handle)
        dlclose(m_handle);
    // Addresses got from Lookup must not be used after this.
    m_handle = nullptr;
    m_state = State::NotTried;
}

void* CZavLibrary::Lookup(const char* name) const
{
    // With a null handle glibc's dlsym would search the whole process instead.
    return m_handle ? dlsym(m_handle, name) : nullptr;
}

int ZavInstalled()
{
    return CZavLibrary::Get().Installed() ? 1 : 0;
}

void ReleaseZavDll()
{
    CZavLibrary::Get().Release();
}

}  // namespace zav
