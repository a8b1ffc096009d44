#pragma once
// The information dialog (4101) without its window: the file just opened is
// only an access file; the texts say where the real data lie.
#include <string>

#include "platform/DialogState.h"

class CSosInfoState : public platform::DialogState {
public:
    static constexpr int kTemplate = 4101;

    CSosInfoState(std::string file, std::string dataFolder, std::string dataFiles);

    // "Votre fichier <name> est enregistré dans le dossier :" (control 202).
    std::string NameText() const;
    // The folder of the file (control 203), the data folder (204), the data files (206).
    std::string FolderText() const;
    const std::string& DataFolder() const { return m_dataFolder; }
    const std::string& DataFiles() const { return m_dataFiles; }

private:
    std::string m_file;
    std::string m_dataFolder;
    std::string m_dataFiles;
};
