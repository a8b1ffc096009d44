#include "duzazore/app/ui/CFilePropDlg.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "duzazore/app/CFilePropState.h"
#include "duzazore/core/CLangState.h"
#include "platform/UiService.h"
#include "platformui/QtText.h"

namespace {

using State = CFilePropState;

QString Text(int control)
{
    return platformui::ToQt(LangString(unsigned(State::kTemplate * 100000 + control)));
}

}  // namespace

CFilePropDlg::CFilePropDlg(CFilePropState& state, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(Text(0));
    auto* form = new QFormLayout;
    auto addField = [this, form](int id, const std::string& value) {
        auto* field = new QLabel(platformui::ToQt(value), this);
        field->setObjectName(QString::number(id));
        field->setTextInteractionFlags(Qt::TextSelectableByMouse);
        form->addRow(Text(State::kLabelOffset + id), field);
    };
    addField(State::kName, state.NamePart());
    addField(State::kFolder, state.FolderPart());
    addField(State::kDate, state.m_date);
    addField(State::kGeneratedWith, state.m_generatedWith);
    addField(State::kEmployees, std::to_string(state.m_employees));
    addField(State::kSalaries, std::to_string(state.m_salaries));

    auto* buttons = new QHBoxLayout;
    auto* open = new QPushButton(Text(State::kOpenFolder), this);
    open->setObjectName(QString::number(State::kOpenFolder));
    open->setAutoDefault(false);
    buttons->addWidget(open);
    buttons->addStretch();
    auto* ok = new QPushButton(Text(platform::kOk), this);
    ok->setObjectName(QString::number(platform::kOk));
    ok->setDefault(true);
    buttons->addWidget(ok);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    connect(open, &QPushButton::clicked, this, [&state] { state.OpenFolder(); });
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}
