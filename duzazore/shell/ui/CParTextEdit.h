#pragma once
// The multi-line form of the filtered edit field: a long text of at most a
// set length, which takes a line feed (Ctrl+Enter) only when allowed; Enter
// always starts a new line. Refused characters are told to the owner and
// beeped, as in CParEdit.
#include <QPlainTextEdit>

#include "duzazore/shell/ui/CParEditRules.h"

class CParTextEdit : public QPlainTextEdit, public CParEditRules {
public:
    explicit CParTextEdit(int type = kEditLongText, QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
