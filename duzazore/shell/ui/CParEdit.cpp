#include "duzazore/shell/ui/CParEdit.h"

#include <QKeyEvent>
#include <QWheelEvent>

#include <algorithm>

#include "duzazore/shell/CharFilter.h"
#include "platformui/QtText.h"

namespace {

constexpr int kMaxStepped = 0x7FFF;

}  // namespace

CParEdit::CParEdit(int type, QWidget* parent)
    : QLineEdit(parent)
    , CParEditRules(type)
{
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
    if ((event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) &&
        event->modifiers() == Qt::NoModifier) {
        StepValue(event->key() == Qt::Key_Up ? 1 : -1);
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
    const FilterResult result = Filter(before, typed[0]);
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

void CParEdit::wheelEvent(QWheelEvent* event)
{
    if (event->angleDelta().y() == 0)
        return QLineEdit::wheelEvent(event);
    StepValue(event->angleDelta().y() > 0 ? 1 : -1);
    event->accept();
}

void CParEdit::StepValue(int step)
{
    setFocus();
    bool isNumber = false;
    const int value = text().trimmed().toInt(&isNumber) + step;
    if (!isNumber || value < 0 || value > kMaxStepped)
        OnRefuse();
    else
        setText(QString::number(value));
    selectAll();
}
