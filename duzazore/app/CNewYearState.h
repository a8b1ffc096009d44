#pragma once
// Dialog 179 "Nouvelle gestion de salaires": the next year's file made from
// the file open, its name, its year and whether the year's data are kept.
#include <string>

#include "platform/DialogState.h"

class CNewYearState : public platform::DialogState {
public:
    static constexpr int kTemplate = 179;
    static constexpr int kFileEdit = 260;
    static constexpr int kYearEdit = 1171;
    static constexpr int kKeepData = 901;
    static constexpr int kBrowse = 1025;
    static constexpr int kCreate = 1;
    // The labels of the name and of the year, numbered just before them.
    static constexpr int kFileLabel = 259;
    static constexpr int kYearLabel = 1170;

    CNewYearState(std::string path, int year, bool keepData)
        : m_path(std::move(path))
        , m_year(year)
        , m_keepData(keepData)
    {
    }

    // The path's file name, before its extension, says something.
    bool CanCreate() const;
    // "Parcourir...": the save prompt in the path's folder; true when a
    // file was chosen (it becomes the path).
    bool Browse();

    std::string m_path;
    int m_year;
    bool m_keepData;
};
