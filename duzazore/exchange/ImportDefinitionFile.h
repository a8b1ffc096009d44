#pragma once
// The salary import definition on its own in a definition file (".ifs6"),
// to carry it from one payroll file to another; or taken from a payroll
// file (".sal6") that holds one.
#include <cstdint>
#include <string>
#include <vector>

// What a definition file carries: the rename flag stays with the document.
struct ImportDefinition {
    int32_t separator = 0;
    int32_t firstLine = 1;
    std::vector<std::string> columns;
};

// Writes the definition (compressed chunk stream); false when the file could
// not be written whole, and then an earlier file stays as it was.
bool WriteImportDefinitionFile(const std::string& path, const ImportDefinition& definition);

enum class ImportDefinitionRead { Read, Damaged, NoDefinition };
// Reads a definition file, or the definition a payroll file keeps with its
// own data. A separator outside the four known ones counts as damage.
ImportDefinitionRead ReadImportDefinitionFile(const std::string& path, ImportDefinition& definition);
