#include "duzazore/shell/ui/CParTextEdit.h"

#include <QKeyEvent>
#include <QTextCursor>

#include "platformui/QtText.h"

CParTextEdit::CParTextEdit(int type, QWidget* parent)
    : QPlainTextEdit(parent)
    , CParEditRules(type)
{
}

void CParTextEdit::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Enter starts a line (a carriage return, always taken); Ctrl+Enter is
    // the line feed that only some fields take.
    const char typed = enter ? ((event->modifiers() & Qt::ControlModifier) ? '\n' : '\r')
                             : (event->text().size() == 1 ? platformui::FromQt(event->text())[0] : '\0');
    if (typed == '\0' || (static_cast<unsigned char>(typed) < ' ' && typed != '\n')) {
        QPlainTextEdit::keyPressEvent(event);
        return;
    }
    const QTextCursor cursor = textCursor();
    const EditContent before{platformui::FromQt(toPlainText()), cursor.selectionStart(),
                             cursor.selectionEnd()};
    if (!Filter(before, typed).accepted) {
        OnRefuse();
        return;
    }
    if (typed == '\n')
        insertPlainText("\n");
    else
        QPlainTextEdit::keyPressEvent(event);
}
