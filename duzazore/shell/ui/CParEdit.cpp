#include "duzazore/shell/ui/CParEdit.h"

#include <QApplication>
#include <QKeyEvent>

#include <algorithm>

#include "duzazore/shell/CharFilter.h"
#include "platformui/QtText.h"

CParEdit::CParEdit(int type, QWidget* parent)
    : QLineEdit(parent)
    , m_type(type)
{
}

void CParEdit::SetType(int type, int maxLength, bool newLine)
{
    m_type = type;
    m_maxLength = maxLength;
    m_newLine = newLine;
}

void CParEdit::SetForwardKeys(std::vector<int> keys, KeyHandler handler)
{
    m_forwardKeys = std::move(keys);
    m_onKey = std::move(handler);
}

void CParEdit::keyPressEvent(QKeyEvent* event)
{
    m_forwarded = false;
    const bool forward =
        !(event->modifiers() & Qt::ShiftModifier) &&
        std::find(m_forwardKeys.begin(), m_forwardKeys.end(), event->key()) != m_forwardKeys.end();
    if (forward && m_onKey) {
        m_forwarded = true;
        m_onKey(event->key());
        return;
    }
    const std::string typed = platformui::FromQt(event->text());
    if (typed.size() != 1 || static_cast<unsigned char>(typed[0]) < ' ') {
        QLineEdit::keyPressEvent(event);
        if (event->key() == Qt::Key_Delete)
            OnEditChanged();
        return;
    }
    EditContent before{platformui::FromQt(text()), cursorPosition(), cursorPosition()};
    if (hasSelectedText()) {
        before.selStart = selectionStart();
        before.selEnd = selectionEnd();
    }
    const FilterResult result = FilterChar(m_type, before, typed[0], m_maxLength, m_newLine);
    if (!result.accepted) {
        OnRefuse();
    } else if (result.after == FilterChar(kEditFree, before, typed[0]).after) {
        QLineEdit::keyPressEvent(event);  // typed as it stands
    } else if (result.after.text.size() <= size_t(maxLength())) {
        // Typed elsewhere or as another character (a date's separator).
        setText(platformui::ToQt(result.after.text));
        setCursorPosition(result.after.selEnd);
        emit textEdited(text());
    }
    OnEditChanged();
}

void CParEdit::OnRefuse()
{
    if (!m_onRefuse || m_onRefuse() != -1)
        Beep();
}

void CParEdit::Beep()
{
    QApplication::beep();
}
