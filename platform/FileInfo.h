#pragma once
// File facts the libraries ask the system for: free space and file times.
#include <cstdint>
#include <optional>
#include <string>

namespace platform {

// Bytes available to the calling user on the file system holding path.
std::optional<uint64_t> FreeDiskBytes(const std::string& path);

// Times in seconds since 1970 (UTC). The creation time is the birth time
// where the file system keeps one, else the last-write time.
struct FileTimes {
    int64_t creation = 0;
    int64_t lastWrite = 0;
};

bool GetFileTimes(const std::string& path, FileTimes& times);

// Sets the last-write (and access) time; the creation time cannot be set here.
bool SetLastWriteTime(const std::string& path, int64_t lastWrite);

}  // namespace platform
