#pragma once
// A shared library loaded at run time by absolute path (never through the
// library search path) and kept loaded until the process ends.
#include <string>

namespace platform {

class SharedLibrary {
public:
    // Loads the file; false when the path is not absolute or the file is
    // missing or no loadable library.
    bool Load(const std::string& path);
    bool Loaded() const { return m_handle != nullptr; }
    // The address of an exported symbol, nullptr when it is missing.
    void* Symbol(const char* name) const;
    // Forgets the library, which stays loaded (tests load another one).
    void Forget() { m_handle = nullptr; }

private:
    void* m_handle = nullptr;
};

}  // namespace platform
