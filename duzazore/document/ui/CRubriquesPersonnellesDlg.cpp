#include "duzazore/document/ui/CRubriquesPersonnellesDlg.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "duzazore/core/CLangState.h"
#include "duzazore/document/CRubriquesPersonnellesState.h"
#include "duzazore/shell/ui/CClipboardText.h"
#include "kestromui/CLinkStatic.h"
#include "platform/UiService.h"
#include "platformui/QtText.h"

namespace {

using State = CRubriquesPersonnellesState;

QString Text(unsigned number)
{
    return platformui::ToQt(LangString(number));
}

QLabel* Note(QWidget* parent, unsigned number, int id)
{
    auto* label = new QLabel(Text(number), parent);
    label->setObjectName(QString::number(id));
    label->setWordWrap(true);
    label->setVisible(!label->text().isEmpty());
    return label;
}

}  // namespace

CRubriquesPersonnellesDlg::CRubriquesPersonnellesDlg(CRubriquesPersonnellesState& state, QWidget* parent)
    : QDialog(parent)
{
    setObjectName("CRubriquesPersonnellesDlg");
    setWindowTitle(Text(State::kTemplate * 100000));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Note(this, State::kStrTextTop, State::kTextTop));
    // The tab stop of the list: the number, then the name in a column.
    auto* list = new QTreeWidget(this);
    list->setObjectName(QString::number(State::kList));
    list->setHeaderHidden(true);
    list->setColumnCount(2);
    list->setRootIsDecorated(false);
    list->setColumnWidth(0, 80);
    for (const std::string& line : state.GetLines()) {
        const size_t tab = line.find('\t');
        list->addTopLevelItem(new QTreeWidgetItem(
            {platformui::ToQt(line.substr(0, tab)),
             platformui::ToQt(tab == std::string::npos ? std::string() : line.substr(tab + 1))}));
    }
    list->setMinimumSize(420, 220);
    layout->addWidget(list);
    layout->addWidget(Note(this, State::kStrTextBottom, State::kTextBottom));
    auto* link = new CLinkStatic(this);
    link->setObjectName(QString::number(State::kLink));
    link->SetURL(LangString(State::kStrSupportLink));
    link->Prepare();
    layout->addWidget(link);
    auto* row = new QHBoxLayout;
    auto* copy = new QPushButton(Text(State::kTemplate * 100000 + State::kCopy), this);
    copy->setObjectName(QString::number(State::kCopy));
    copy->setAutoDefault(false);
    auto* ok = new QPushButton(Text(platform::kOk), this);
    ok->setObjectName(QString::number(platform::kOk));
    ok->setDefault(true);
    row->addWidget(copy);
    row->addStretch();
    row->addWidget(ok);
    layout->addLayout(row);
    connect(copy, &QPushButton::clicked, this, [&state] {
        CClipboardText clipboard;
        for (const std::string& line : state.GetLines())
            clipboard.AddLine(line);
        clipboard.CopyToClipboard();
    });
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}
