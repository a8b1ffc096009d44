#pragma once
// The running program's version as chunk archives know it: written into the
// header of every archive, and compared with the header of an archive being
// read so that files of a newer program are refused. Without a version (all
// zero) archives are written without version words.
//
// One per process (Instance); tests call Reset.
#include <array>
#include <cstdint>

class CArchiveVersionState {
public:
    using Version = std::array<int16_t, 3>;  // major, minor, build

    static CArchiveVersionState& Instance();

    // No version.
    void Reset() { m_version = {}; }
    void Set(int16_t major, int16_t minor, int16_t build) { m_version = {major, minor, build}; }
    const Version& Get() const { return m_version; }
    bool IsSet() const { return m_version[0] != 0; }

private:
    CArchiveVersionState() = default;

    Version m_version{};
};
