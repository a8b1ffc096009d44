#pragma once
// The bridge's process-wide state: the outside library, not tried yet,
// failed, or loaded. It is set by the user-interface thread only. One per
// process, with a reset for tests.
#include <string>

namespace zav {

class CZavLibrary {
public:
    static CZavLibrary& Get();

    // Tests: unloads the library and forgets every injected failure.
    void Reset();

    // Loads the library at the first call that finds the installation folder;
    // true when it is loaded. A failed load is not tried again until Release.
    bool Installed();
    // Unloads the library; the next Installed loads it again.
    void Release();
    // True when the library is loaded (without trying to load it).
    bool Loaded() const { return m_state == State::Loaded; }
    // The address of an outside function, nullptr when it is missing or the
    // library is not loaded.
    void* Lookup(const char* name) const;

    // Tests: worker threads fail to start.
    void SetThreadsFail(bool fail) { m_threadsFail = fail; }
    bool ThreadsFail() const { return m_threadsFail; }

    // The library's file in an installation folder (a leading '/' required):
    // empty for a relative or empty folder.
    static std::string LibraryPath(const std::string& installDir);

private:
    CZavLibrary() = default;
    ~CZavLibrary();

    enum class State { NotTried, Failed, Loaded };
    State m_state = State::NotTried;
    void* m_handle = nullptr;
    bool m_threadsFail = false;
};

// 1 when the outside library is loaded, else 0.
int ZavInstalled();
void ReleaseZavDll();

}  // namespace zav
