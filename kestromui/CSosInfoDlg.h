#pragma once
// The information on an access file (4101): the file is only an access to
// the data, with its own folder and where the data lie; shows a
// CSosInfoState.
#include "kestromui/CKestromDialog.h"

class CSosInfoState;

class CSosInfoDlg : public CKestromDialog {
public:
    explicit CSosInfoDlg(const CSosInfoState& state, QWidget* parent = nullptr);
};
