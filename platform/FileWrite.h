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

// A new empty file under a unique temporary name beside the path (returned
// in temporary), with the default permissions, open for writing; -1 when
// none could be made.
int CreateTemporaryBeside(const std::string& path, std::string& temporary);

// Replaces the file's content in one step: the text is written under a
// unique temporary name beside it and renamed into place, so the path holds
// the old or the complete new text. New files get the default permissions.
bool ReplaceFileText(const std::string& path, const std::string& text);

}  // namespace platform
