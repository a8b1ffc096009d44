#include "kestrom/CSosInfoState.h"

#include "kestrom/CKestromApp.h"
#include "kestrom/FileHelpers.h"
#include "kestrom/TextFunctions.h"

CSosInfoState::CSosInfoState(std::string file, std::string dataFolder, std::string dataFiles)
    : m_file(std::move(file))
    , m_dataFolder(std::move(dataFolder))
    , m_dataFiles(std::move(dataFiles))
{
}

std::string CSosInfoState::NameText() const
{
    std::string text = KestromString(kTemplate * 100000 + 202);
    ReplaceParam(text, WithoutDir(m_file.c_str()).str(), 1);
    return text;
}

std::string CSosInfoState::FolderText() const
{
    return OnlyDir(m_file.c_str()).str();
}
