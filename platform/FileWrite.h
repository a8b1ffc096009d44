#pragma once
// Writing a whole buffer to an open file descriptor.
#include <cstddef>
#include <string>

namespace platform {

// Writes size bytes from data to fd, going on after interruptions and short
// writes. False when the system refused; errno then tells why (ENOSPC when a
// write took nothing).
bool WriteAll(int fd, const void* data, size_t size);

inline bool WriteAll(int fd, const std::string& data)
{
    return WriteAll(fd, data.data(), data.size());
}

}  // namespace platform
