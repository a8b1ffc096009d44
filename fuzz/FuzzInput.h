#pragma once
// What every file-reading fuzz target does first: a private temporary file of
// its own, and the input written into it, whole or in parts; and reading back
// what it wrote.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace fuzzinput {

// Removes the files made by TempPath when the fuzzer ends, so that runs do not
// fill the temporary folder.
struct TempFiles {
    std::vector<std::string> paths;
    ~TempFiles()
    {
        for (const std::string& p : paths)
            std::remove(p.c_str());
    }
};

// A new empty file named fuzz-<name>-XXXXXX in TMPDIR (or /tmp), removed at
// exit; aborts when none can be made.
inline std::string TempPath(const std::string& name)
{
    static TempFiles made;
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/fuzz-" + name + "-XXXXXX";
    const int fd = mkstemp(pattern.data());
    if (fd < 0)
        std::abort();
    close(fd);
    made.paths.push_back(pattern);
    return pattern;
}

// A new empty folder named fuzz-<name>-XXXXXX in TMPDIR (or /tmp), left in
// place; aborts when none can be made.
inline std::string TempFolder(const std::string& name)
{
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/fuzz-" + name + "-XXXXXX";
    if (!mkdtemp(pattern.data()))
        std::abort();
    return pattern;
}

// Replaces the file's content with the input; false when it could not be
// written whole.
inline bool WriteInput(const std::string& path, const uint8_t* data, size_t size)
{
    FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr)
        return false;
    const bool written = size == 0 || std::fwrite(data, 1, size, f) == size;
    std::fclose(f);
    return written;
}

// Replaces the file's content with the bytes; false when it could not be
// written whole.
inline bool WriteInput(const std::string& path, const std::string& bytes)
{
    return WriteInput(path, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

// The part at index of an input whose parts are separated by zero bytes (or
// by the separator given); empty past the last.
inline std::string Part(const std::string& text, int index, char separator = '\0')
{
    size_t start = 0;
    for (int i = 0; i < index; ++i) {
        start = text.find(separator, start);
        if (start == std::string::npos)
            return std::string();
        ++start;
    }
    const size_t end = text.find(separator, start);
    return text.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

// The whole content of a file; empty when it cannot be read.
inline std::string ReadFile(const std::string& path)
{
    std::string bytes;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr)
        return bytes;
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;)
        bytes.append(buffer, n);
    std::fclose(f);
    return bytes;
}

}  // namespace fuzzinput
