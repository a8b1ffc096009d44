#pragma once
// Dialog 108 "Nouvelle gestion de salaires": the name of the new payroll
// file and its year. Choosing a year puts it into the name in place of the
// year chosen before; "Créer" is offered only for a name that says
// something and whose file does not exist yet.
#include <string>
#include <vector>

#include "platform/DialogState.h"

class CNewDuzazoreState : public platform::DialogState {
public:
    static constexpr int kTemplate = 108;
    static constexpr int kYearCombo = 1231;
    static constexpr int kFileEdit = 260;
    static constexpr int kBrowse = 1025;
    static constexpr int kCreate = 1;
    static constexpr int kHelp = 57670;
    // The line above the year, numbered just before the year combo.
    static constexpr int kIntro = 1230;
    // "duzazore", the start of every proposed name.
    static constexpr unsigned kStrBaseName = 14;

    // The years offered, from defaultYear - 10 to defaultYear + 1 (only
    // those after 2005); the name proposed is the base name and the default
    // year; relative names are files of folder.
    CNewDuzazoreState(int defaultYear, std::string folder);

    const std::vector<int>& Years() const { return m_years; }
    // The year combo's selection: the default year, else the last year
    // before it.
    int SelectedIndex() const;
    // The year chosen: its digits replace those of the year chosen before,
    // or are appended to a name without them.
    void SelectYear(int year);
    // The name typed by the user.
    void SetFileName(const std::string& name) { m_fileName = name; }

    // The file the name stands for: in the folder unless absolute, ending in
    // ".sal6".
    std::string FilePath() const;
    bool FileExists() const;
    // A name with something before its extension, whose file is not there.
    bool CanCreate() const;
    bool CanBrowse() const { return !FileExists(); }
    // "Parcourir...": the save prompt; true when a file was chosen (it
    // becomes the name).
    bool Browse();

    // A native (UTF-8) path, relative to the folder or absolute.
    std::string m_fileName;
    int m_year = 0;

private:
    std::vector<int> m_years;
    int m_defaultYear;
    std::string m_folder;
};
