#include "duzazore/document/ui/CDonneesEntrepriseDlg.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "duzazore/core/CLangState.h"
#include "duzazore/document/CDonneesEntrepriseState.h"
#include "duzazore/shell/HelpTopics.h"
#include "platform/UiService.h"
#include "platformui/QtText.h"

namespace {

using State = CDonneesEntrepriseState;
constexpr int kHelp = 57670;

QString Text(int control)
{
    return platformui::ToQt(LangString(unsigned(State::kTemplate * 100000 + control)));
}

QPushButton* Button(QWidget* parent, int id)
{
    auto* button = new QPushButton(Text(id), parent);
    button->setObjectName(QString::number(id));
    button->setAutoDefault(false);
    return button;
}

}  // namespace

CDonneesEntrepriseDlg::CDonneesEntrepriseDlg(CDonneesEntrepriseState& state, QWidget* parent)
    : QDialog(parent)
    , m_state(state)
    , m_text(new QPlainTextEdit(platformui::ToQt(state.EditText()), this))
{
    setObjectName("CDonneesEntrepriseDlg");
    setWindowTitle(Text(0));
    m_text->setObjectName(QString::number(State::kText));
    m_text->setMinimumSize(360, 200);
    m_text->setTabChangesFocus(true);
    auto* frame = new QGroupBox(Text(State::kFrame), this);
    auto* inside = new QVBoxLayout(frame);
    inside->addWidget(m_text);
    auto* row = new QHBoxLayout;
    QPushButton* help = Button(this, kHelp);
    connect(help, &QPushButton::clicked, this,
            [] { ShowHelp(ProgramHelpFile(), 0x20000 + State::kTemplate, 1); });
    row->addWidget(help);
    row->addStretch();
    QPushButton* ok = Button(this, platform::kOk);
    QPushButton* cancel = Button(this, platform::kCancel);
    row->addWidget(ok);
    row->addWidget(cancel);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(row);
    m_text->setFocus();
}

void CDonneesEntrepriseDlg::accept()
{
    m_state.SetEditText(platformui::FromQt(m_text->toPlainText()));
    QDialog::accept();
}
