#include "duzazore/shell/ui/CMyToolBar.h"

#include <QAction>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QToolButton>

#include <algorithm>

#include "platformui/WindowHelp.h"

namespace {

// A palette's caption: its title, the place by which it is dragged.
class CPaletteCaption : public QLabel {
public:
    CPaletteCaption(const QString& title, QWidget* parent)
        : QLabel(title, parent)
    {
        setAlignment(Qt::AlignCenter);
        setAutoFillBackground(true);
        setBackgroundRole(QPalette::Highlight);
        setForegroundRole(QPalette::HighlightedText);
        QFont small = font();
        small.setPointSizeF(small.pointSizeF() * 0.85);
        setFont(small);
        setContentsMargins(2, 1, 2, 1);
        setCursor(Qt::SizeAllCursor);
    }

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton)
            m_grip = event->globalPosition().toPoint() - window()->pos();
    }
    void mouseMoveEvent(QMouseEvent* event) override
    {
        if (event->buttons() & Qt::LeftButton)
            window()->move(event->globalPosition().toPoint() - m_grip);
    }

private:
    QPoint m_grip;
};

}  // namespace

CMyToolBar::CMyToolBar(const QString& title, QWidget* parent)
    : QToolBar(title, parent)
    , m_area(new QWidget(this))
    , m_grid(new QGridLayout(m_area))
{
    setContentsMargins(1, 1, 1, 1);
    m_grid->setContentsMargins(0, 0, 0, 0);
    m_grid->setSpacing(1);
    addWidget(m_area);
}

QToolButton* CMyToolBar::AddButton(QAction* action)
{
    // The check mark is the bar's own (one tool at a time), so the button
    // only follows the action's text, picture and enabled state.
    auto* button = new QToolButton(m_area);
    button->setAutoRaise(true);
    button->setCheckable(true);
    button->setIconSize(iconSize());
    button->setObjectName(action->objectName());
    platformui::SetButtonCommand(button, action->objectName().toInt());
    const auto follow = [button, action] {
        button->setText(action->text());
        button->setIcon(action->icon());
        button->setToolTip(action->toolTip());
        button->setEnabled(action->isEnabled());
    };
    follow();
    connect(action, &QAction::changed, button, follow);
    connect(button, &QToolButton::clicked, action, [this, button, action] {
        SetCheckedButton(int(std::find(m_buttons.begin(), m_buttons.end(), button) - m_buttons.begin()));
        action->trigger();
    });
    m_buttons.push_back(button);
    Place();
    return button;
}

void CMyToolBar::SetColumns(int columns)
{
    m_columns = columns > 0 ? columns : 1;
    Place();
}

void CMyToolBar::SetCheckedButton(int index)
{
    m_checked = index;
    for (int i = 0; i < ButtonCount(); ++i) {
        if (m_buttons[size_t(i)]->isChecked() != (i == index))
            m_buttons[size_t(i)]->setChecked(i == index);
    }
}

void CMyToolBar::MakePalette(QWidget* owner, const QPoint& at)
{
    // Its own caption moves it with or without a window manager; it never
    // takes the focus, so the designer's window stays the active one.
    setParent(owner, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
    setMovable(false);
    setOrientation(Qt::Vertical);
    if (m_caption == nullptr) {
        m_caption = new CPaletteCaption(windowTitle(), this);
        insertWidget(actions().constFirst(), m_caption);
    }
    setStyleSheet("QToolBar { border: 1px solid palette(dark); }");
    move(at);
    adjustSize();
}

void CMyToolBar::SetTitle(const QString& title)
{
    setWindowTitle(title);
    if (m_caption != nullptr)
        m_caption->setText(title);
}

void CMyToolBar::Place()
{
    for (QToolButton* button : m_buttons)
        m_grid->removeWidget(button);
    for (int i = 0; i < ButtonCount(); ++i)
        m_grid->addWidget(m_buttons[size_t(i)], i / m_columns, i % m_columns);
    m_area->adjustSize();
    adjustSize();
}
