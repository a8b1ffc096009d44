#pragma once
// The model choice dialog (1653): a file read holds several export models;
// the user takes one of them, or none.
#include <string>
#include <vector>

#include "platform/DialogState.h"

class CExportModelChoiceState : public platform::DialogState {
public:
    static constexpr int kTemplate = 1653;
    static constexpr int kList = 1003;

    explicit CExportModelChoiceState(std::vector<std::string> names)
        : m_names(std::move(names))
    {
    }

    // The models' names in the current language, in the file's order.
    std::vector<std::string> m_names;
    // The model taken on OK; -1 for none.
    int m_selected = -1;
};
