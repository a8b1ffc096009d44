#include "duzazore/app/ui/CSupportMsgDlg.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QVBoxLayout>

#include "duzazore/app/CSupportMsgState.h"
#include "duzazore/core/CLangState.h"
#include "duzazore/shell/CAppProfile.h"
#include "kestromui/DialogPlacement.h"
#include "platformui/QtText.h"

namespace {

using State = CSupportMsgState;

QString Text(int control)
{
    return platformui::ToQt(LangString(unsigned(State::kTemplate * 100000 + control)));
}

QPlainTextEdit* Edit(QWidget* parent, int id, const std::string& text)
{
    auto* edit = new QPlainTextEdit(platformui::ToQt(text), parent);
    edit->setObjectName(QString::number(id));
    return edit;
}

// The edits show Windows line ends as plain line feeds.
std::string FromEdit(const QPlainTextEdit* edit)
{
    std::string text;
    for (char c : platformui::FromQt(edit->toPlainText())) {
        if (c == '\n')
            text += '\r';
        text += c;
    }
    return text;
}

}  // namespace

CSupportMsgDlg::CSupportMsgDlg(CSupportMsgState& state, QWidget* parent)
    : QDialog(parent)
    , m_state(state)
    , m_initials(new QLineEdit(platformui::ToQt(state.m_initials), this))
    , m_internal(Edit(this, State::kInternal, state.m_internal))
    , m_public(Edit(this, State::kPublic, state.m_public))
    , m_history(Edit(this, State::kHistory, state.m_history))
{
    setWindowTitle(Text(0));
    m_initials->setObjectName(QString::number(State::kInitials));
    m_initials->setMaximumWidth(80);
    m_internal->setMaximumHeight(70);
    m_public->setMaximumHeight(70);

    auto* grid = new QGridLayout;
    int row = 0;
    for (QWidget* field : std::initializer_list<QWidget*>{m_initials, m_internal, m_public, m_history}) {
        auto* label = new QLabel(Text(State::kLabelOffset + field->objectName().toInt()), this);
        label->setBuddy(field);
        grid->addWidget(label, row, 0, Qt::AlignTop);
        grid->addWidget(field, row, 1);
        ++row;
    }
    grid->setRowStretch(3, 1);
    grid->setColumnStretch(1, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(new QLabel(Text(State::kModeLabel), this));
    auto* norvale = new QPushButton(Text(State::kNorvale), this);
    norvale->setObjectName(QString::number(State::kNorvale));
    norvale->setEnabled(state.MakerAllowed());
    auto* user = new QPushButton(Text(State::kUser), this);
    user->setObjectName(QString::number(State::kUser));
    buttons->addWidget(norvale);
    buttons->addWidget(user);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid, 1);
    layout->addLayout(buttons);
    connect(norvale, &QPushButton::clicked, this, [this] { End(State::kNorvale); });
    connect(user, &QPushButton::clicked, this, [this] { End(State::kUser); });
    MakeResizable(this);
    RestoreDlgPlacement(this, CAppProfile::kKey, State::kTemplate);
    (state.MakerAllowed() ? norvale : user)->setFocus();
}

void CSupportMsgDlg::End(int answer)
{
    m_state.m_initials = platformui::FromQt(m_initials->text());
    m_state.m_internal = FromEdit(m_internal);
    m_state.m_public = FromEdit(m_public);
    m_state.m_history = FromEdit(m_history);
    if (!m_state.Save(KestromClock::Now())) {
        m_public->setFocus();
        m_public->moveCursor(QTextCursor::Start);
        return;
    }
    done(answer == State::kNorvale ? Accepted : Rejected);
}

void CSupportMsgDlg::reject()
{
    End(State::kUser);
}

void CSupportMsgDlg::done(int result)
{
    SaveDlgPlacement(this, CAppProfile::kKey, State::kTemplate);
    QDialog::done(result);
}
