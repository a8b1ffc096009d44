#pragma once
// Reading back what a test's code wrote.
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

}  // namespace norvale::testing
