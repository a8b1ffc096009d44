#pragma once
// Reading back what a test's code wrote.
#include <sys/stat.h>

#include <fstream>
#include <sstream>
#include <string>

namespace norvale::testing {

// The whole content of a file, byte for byte; empty when it cannot be read.
inline std::string ReadFileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Replaces the file's content with the bytes.
inline void WriteFileBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

// True when something of that name exists (a link is not followed).
inline bool PathExists(const std::string& path)
{
    struct stat st { };
    return lstat(path.c_str(), &st) == 0;
}

}  // namespace norvale::testing
