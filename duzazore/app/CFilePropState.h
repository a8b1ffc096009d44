#pragma once
// Dialog 187 "Propriétés du fichier": the payroll file's name and folder,
// when it was last changed, the program that wrote it, and the employees
// and salaries the general table counted last.
#include <ctime>
#include <string>

#include "platform/DialogState.h"

class CFilePropState : public platform::DialogState {
public:
    static constexpr int kTemplate = 187;
    static constexpr int kName = 1215;
    static constexpr int kDate = 1217;
    static constexpr int kFolder = 1218;
    static constexpr int kOpenFolder = 1025;
    static constexpr int kGeneratedWith = 155;
    static constexpr int kEmployees = 1221;
    static constexpr int kSalaries = 1222;
    // The label of a field: template x 100000 + this + the field's id.
    static constexpr int kLabelOffset = 10000;
    static constexpr unsigned kStrDatePattern = 1217;  // "%s, le %d. %s %d %02d:%02d:%02d"
    static constexpr unsigned kStrProgram = 11;        // "Tobrin Rozizuze"
    static constexpr unsigned kStrOld = 42061;         // " ( ancien )"

    // The file's date is read from the file itself.
    CFilePropState(std::string path, std::string generatedWith, int employees, int salaries);

    // The path cut after its last separator.
    std::string NamePart() const;
    std::string FolderPart() const;
    // "Tobrin Rozizuze 7.1.069": the build on 3 digits from version 4 on,
    // before only when it is a letter; older than 7.1.41 is marked old.
    static std::string GeneratedWith(int major, int minor, int build);
    // "Ouvrir dossier": the folder in the desktop's file manager.
    void OpenFolder() const;

    std::string m_path;
    std::string m_date;
    std::string m_generatedWith;
    int m_employees;
    int m_salaries;
};
