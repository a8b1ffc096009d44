#pragma once
// One [FILES] entry taken apart: where the file comes from, where it goes and
// how. Paths are written with '/'.
#include <cstdint>
#include <string>

struct CFileEntry {
    bool diskMarker = false;  // "#<disk>": not a file
    std::string source;       // the source file's path
    std::string name;         // its name
    std::string destination;  // the destination file's path
    std::string destFolder;   // the folder of that path
    std::string options;      // the option letters
    int attributes = 0;       // R 1, H 2, S 4
    int64_t size = 0;         // bytes; 0: the source is measured

    bool Has(char option) const { return options.find(option) != std::string::npos; }
};
