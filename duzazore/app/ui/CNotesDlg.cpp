#include "duzazore/app/ui/CNotesDlg.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "duzazore/core/CLangState.h"
#include "duzazore/core/CNotesState.h"
#include "duzazore/shell/CAppProfile.h"
#include "duzazore/shell/ui/CClipboardText.h"
#include "kestromui/DialogPlacement.h"
#include "platform/UiService.h"
#include "platformui/QtText.h"

namespace {

using State = CNotesState;

QString Text(int control)
{
    return platformui::ToQt(LangString(unsigned(State::kTemplate * 100000 + control)));
}

}  // namespace

CNotesDlg::CNotesDlg(CNotesState& state, QWidget* parent)
    : QDialog(parent)
    , m_state(state)
    , m_readMark(new QCheckBox(Text(State::kReadMark), this))
{
    setWindowTitle(Text(0));
    auto* layout = new QVBoxLayout(this);
    auto* label =
        new QLabel(state.m_label.empty() ? Text(State::kLabel) : platformui::ToQt(state.m_label), this);
    label->setObjectName(QString::number(State::kLabel));
    layout->addWidget(label);
    auto* text = new QPlainTextEdit(platformui::ToQt(state.DisplayText()), this);
    text->setObjectName(QString::number(State::kText));
    text->setReadOnly(true);
    text->setMinimumSize(480, 260);
    layout->addWidget(text, 1);

    m_readMark->setObjectName(QString::number(State::kReadMark));
    m_readMark->setChecked(state.m_readMark > 0);
    m_readMark->setVisible(state.m_readMark >= 0);
    auto* row = new QHBoxLayout;
    row->addWidget(m_readMark);
    row->addStretch();
    auto* compare = new QPushButton(Text(State::kCompare), this);
    compare->setObjectName(QString::number(State::kCompare));
    compare->setAutoDefault(false);
    compare->setVisible(state.CanCompare());
    row->addWidget(compare);
    auto* copy = new QPushButton(Text(State::kCopy), this);
    copy->setObjectName(QString::number(State::kCopy));
    copy->setAutoDefault(false);
    row->addWidget(copy);
    auto* ok = new QPushButton(Text(platform::kOk), this);
    ok->setObjectName(QString::number(platform::kOk));
    ok->setDefault(true);
    row->addWidget(ok);
    layout->addLayout(row);
    connect(compare, &QPushButton::clicked, this, [this] { m_state.Compare(); });
    connect(copy, &QPushButton::clicked, this, &CNotesDlg::OnCopy);
    connect(ok, &QPushButton::clicked, this, &CNotesDlg::OnOk);
    MakeResizable(this);
    RestoreDlgPlacement(this, CAppProfile::kKey, State::kTemplate);
}

void CNotesDlg::done(int result)
{
    SaveDlgPlacement(this, CAppProfile::kKey, State::kTemplate);
    QDialog::done(result);
}

void CNotesDlg::OnCopy()
{
    CClipboardText clipboard;
    for (const std::string& line : m_state.Lines())
        clipboard.AddLine(line);
    clipboard.CopyToClipboard();
}

void CNotesDlg::OnOk()
{
    if (m_state.m_readMark >= 0)
        m_state.m_readMark = m_readMark->isChecked() ? 1 : 0;
    accept();
}
