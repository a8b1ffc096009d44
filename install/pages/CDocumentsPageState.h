#pragma once
// The documents-folder page (template 126): the folder new documents go to.
#include <string>

#include "install/pages/CInstallPageState.h"
#include "install/pages/CPersonalData.h"

class CDocumentsPageState : public CInstallPageState {
public:
    static constexpr int kTemplate = 126;
    static constexpr int kMaxFolder = 100;

    using CInstallPageState::CInstallPageState;

    std::string folder;
    CPersonalData personal;
};
