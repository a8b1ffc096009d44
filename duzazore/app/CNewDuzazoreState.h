#pragma once
// Dialog 108 "Nouvelle gestion de salaires" (1608 in the suite mode): the
// name of the new payroll file, its year and its division into periods.
// Choosing a year puts it into the name in place of the year chosen before;
// "Créer" is offered only for a name that says something and whose file
// does not exist yet. In the suite mode the name follows the year alone and
// the years whose file exists already are not offered.
#include <string>
#include <vector>

#include "platform/DialogState.h"

class CNewDuzazoreState : public platform::DialogState {
public:
    static constexpr int kTemplate = 108;
    static constexpr int kSuiteTemplate = 1608;
    static constexpr int kYearCombo = 1231;
    static constexpr int kPeriodCombo = 350;
    static constexpr int kFileEdit = 260;
    static constexpr int kBrowse = 1025;
    static constexpr int kCreate = 1;
    static constexpr int kHelp = 57670;
    // The line above the year, numbered just before the year combo, and the
    // label of the periods, numbered just before their combo.
    static constexpr int kIntro = 1230;
    static constexpr int kPeriodLabel = 349;
    // The combo's entries: the model's own periods (template x 100000 +
    // 3500), then the divisions (3501, 3502...).
    static constexpr int kModelPeriodsText = 3500;
    static constexpr int kFirstDivisionText = 3501;
    // "Salaires", the start of every proposed name; the suite's files all
    // start with the suite's name.
    static constexpr unsigned kStrBaseName = 14;
    static constexpr const char* kSuiteBaseName = "Rozizuze";

    // The years offered, from defaultYear - 10 to defaultYear + 1 (only
    // those after 2005); the name proposed is the base name and the default
    // year; relative names are files of folder, extension the document
    // extension the new file gets.
    CNewDuzazoreState(int defaultYear, std::string folder, bool suiteMode = false,
                      std::string extension = ".sal6");

    int Template() const { return m_suite ? kSuiteTemplate : kTemplate; }
    bool SuiteMode() const { return m_suite; }
    const std::vector<int>& Years() const { return m_years; }
    // The year combo's selection: the default year, else the last year
    // before it.
    int SelectedIndex() const;
    // The divisions of the year offered: the suite keeps the months.
    int DivisionCount() const;
    // The year chosen: its digits replace those of the year chosen before
    // in the name's file part, or are appended to a name without them.
    void SelectYear(int year);
    // The name typed by the user.
    void SetFileName(const std::string& name) { m_fileName = name; }

    // The file the name stands for, as the new document names it: in the
    // folder unless absolute, with the document extension.
    std::string FilePath() const;
    bool FileExists() const;
    // A name with something before its extension, whose file is not there.
    bool CanCreate() const;
    bool CanBrowse() const { return !FileExists(); }
    // The suite's name is the year's own while its file does not exist.
    bool NameReadOnly() const { return m_suite && !FileExists(); }
    // "Parcourir...": the save prompt; true when a file was chosen (it
    // becomes the name).
    bool Browse();

    // A native (UTF-8) path, relative to the folder or absolute.
    std::string m_fileName;
    int m_year = 0;
    // The division chosen (CPeriodTable::Division), -1 for none: the
    // source's periods are moved to the year.
    int m_periodLayout = -1;

private:
    std::string BaseName() const;

    std::vector<int> m_years;
    int m_defaultYear;
    std::string m_folder;
    bool m_suite;
    std::string m_extension;
};
