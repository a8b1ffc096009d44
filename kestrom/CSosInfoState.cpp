/*
 * Builds the two texts that depend on the opened file's path, its name set into a template string
 * and its folder.
 */
#include "kestrom/CSosInfoState.h"

#include "kestrom/CKestromApp.h"
#include "kestrom/FileHelpers.h"
#include "kestrom/TextFunctions.h"
#include "platform/Cp1252.h"

CSosInfoState::CSosInfoState(std::string file, std::string dataFolder, std::string dataFiles)
    : m_file(std::move(file))
    , m_dataFolder(std::move(dataFolder))
    , m_dataFiles(std::move(dataFiles))
{
}

std::string CSosInfoState::NameText() const
{
    // Template number times 100000 plus the control number: 410100202 here.
    std::string text = KestromString(kTemplate * 100000 + 202);
    ReplaceParam(text, platform::Utf8ToCp1252(WithoutDir(m_file.c_str()).str()), 1);  // a UTF-8 path
    return text;
}

std::string CSosInfoState::FolderText() const
{
    return OnlyDir(m_file.c_str()).str();
}
