#include "duzazore/entry/ui/CRubriquePage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFont>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "duzazore/entry/CDefinitionsRubriquesState.h"
#include "platformui/QtText.h"

namespace {

using Model = CRubriquePageModel;
constexpr int kStoreDelayMs = 200;

}  // namespace

CRubriquePage::CRubriquePage(CDefinitionsRubriquesState& state, std::function<void()> changed,
                             QWidget* parent)
    : QWidget(parent)
    , m_state(state)
    , m_changed(std::move(changed))
    , m_pageId(state.Page().PageId())
{
    setObjectName(QString::number(m_pageId));
    Build();
    Sync();
}

void CRubriquePage::Build()
{
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(8, 8, 8, 8);
    for (const Model::Control& c : m_state.Page().Controls()) {
        const int id = c.id;
        QWidget* widget = nullptr;
        switch (c.type) {
        case Model::kLabel:
        case Model::kGroup: {
            auto* label = new QLabel(this);
            if (c.type == Model::kGroup) {
                QFont bold = label->font();
                bold.setBold(true);
                label->setFont(bold);
            }
            widget = label;
            break;
        }
        case Model::kEdit:
        case Model::kReadOnly: {
            auto* edit = new QLineEdit(this);
            edit->setReadOnly(c.type == Model::kReadOnly);
            connect(edit, &QLineEdit::textEdited, this, [this, id](const QString& text) {
                m_state.OnPageText(id, platformui::FromQt(text));
                m_changed();
            });
            edit->installEventFilter(this);
            widget = edit;
            break;
        }
        case Model::kCheck:
        case Model::kCheck3: {
            auto* box = new QCheckBox(this);
            box->setTristate(c.type == Model::kCheck3);
            connect(box, &QCheckBox::clicked, this, [this, id, box] {
                m_state.OnPageCheck(id, int(box->checkState()) == Qt::PartiallyChecked ? 2
                                        : box->isChecked()                             ? 1
                                                                                       : 0);
                m_changed();
            });
            widget = box;
            break;
        }
        case Model::kRadio: {
            auto* radio = new QRadioButton(this);
            radio->setAutoExclusive(false);
            connect(radio, &QRadioButton::clicked, this, [this, id] {
                m_state.OnPageCheck(id, 1);
                m_changed();
            });
            widget = radio;
            break;
        }
        case Model::kCombo: {
            auto* combo = new QComboBox(this);
            connect(combo, &QComboBox::activated, this, [this, id](int index) {
                m_state.OnPageIndex(id, index);
                m_changed();
            });
            widget = combo;
            break;
        }
        case Model::kButton: {
            auto* button = new QPushButton(this);
            button->setAutoDefault(false);
            connect(button, &QPushButton::clicked, this, [this, id] {
                m_state.OnPageButton(id);
                m_changed();
            });
            widget = button;
            break;
        }
        }
        widget->setObjectName(QString::number(id));
        grid->addWidget(widget, c.row, c.column, 1, c.span);
    }
    grid->setRowStretch(grid->rowCount(), 1);
    grid->setColumnStretch(3, 1);
}

void CRubriquePage::Sync()
{
    m_syncing = true;
    for (const Model::Control& c : m_state.Page().Controls()) {
        QWidget* widget = findChild<QWidget*>(QString::number(c.id), Qt::FindDirectChildrenOnly);
        if (widget == nullptr)
            continue;
        const QString text = platformui::ToQt(c.text);
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            label->setText(text);
        } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
            if (edit->text() != text)
                edit->setText(text);
        } else if (auto* box = qobject_cast<QCheckBox*>(widget)) {
            box->setText(text);
            box->setCheckState(c.check == 2 ? Qt::PartiallyChecked : c.check ? Qt::Checked : Qt::Unchecked);
        } else if (auto* radio = qobject_cast<QRadioButton*>(widget)) {
            radio->setText(text);
            radio->setChecked(c.check != 0);
        } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
            if (combo->count() != int(c.entries.size())) {
                combo->clear();
                for (const std::string& entry : c.entries)
                    combo->addItem(platformui::ToQt(entry));
            }
            combo->setCurrentIndex(c.index);
        } else if (auto* button = qobject_cast<QPushButton*>(widget)) {
            button->setText(text);
        }
        widget->setEnabled(c.enabled);
        widget->setVisible(c.visible);
    }
    m_syncing = false;
}

// A name edit left with a changed name starts the store timer.
bool CRubriquePage::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut && !m_syncing) {
        m_state.OnEditFocusLost(watched->objectName().toInt());
        if (m_state.IsStoreTimerRunning()) {
            QTimer::singleShot(kStoreDelayMs, this, [this] {
                m_state.OnStoreTimer();
                m_changed();
            });
        }
    }
    return QWidget::eventFilter(watched, event);
}
