#include "duzazore/document/ui/CSalaryChangeDlg.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "duzazore/core/CLangState.h"
#include "duzazore/shell/CAppProfile.h"
#include "duzazore/shell/HelpTopics.h"
#include "kestromui/DialogPlacement.h"
#include "platformui/DialogParent.h"
#include "platformui/QtText.h"

namespace {

QString Text(int control)
{
    return platformui::ToQt(LangString(CSalaryChangeDlg::kTemplate * 100000u + unsigned(control)));
}

QPushButton* Button(QDialog* dialog, int id)
{
    auto* button = new QPushButton(Text(id), dialog);
    button->setObjectName(QString::number(id));
    button->setAutoDefault(false);
    return button;
}

}  // namespace

CSalaryChangeDlg::CSalaryChangeDlg(const CSalaryChangeReport::Changes& changes, QWidget* parent)
    : QDialog(parent)
    , m_rows(CSalaryChangeReport::Rows(changes.text))
    , m_list(new QTreeWidget(this))
{
    setObjectName("CSalaryChangeDlg");
    setWindowTitle(Text(0));
    auto* layout = new QVBoxLayout(this);
    auto* caption = new QLabel(platformui::ToQt(CSalaryChangeReport::Caption(changes)), this);
    caption->setObjectName(QString::number(kCaption));
    caption->setWordWrap(true);
    layout->addWidget(caption);

    m_list->setObjectName(QString::number(kList));
    m_list->setRootIsDecorated(false);
    m_list->setHeaderLabels({Text(kNumHeader), Text(kNameHeader), Text(kBeforeHeader), Text(kAfterHeader)});
    for (const CSalaryChangeReport::Row& row : m_rows) {
        auto* item = new QTreeWidgetItem(m_list);
        for (int c = 0; c < 4; ++c) {
            item->setText(c, platformui::ToQt(row.columns[c]));
            QFont font = item->font(c);
            font.setBold(row.bold);
            item->setFont(c, font);
        }
    }
    m_list->header()->setStretchLastSection(false);
    m_list->header()->setSectionResizeMode(QHeaderView::Stretch);
    m_list->header()->setSectionResizeMode(0, QHeaderView::Fixed);
    m_list->setColumnWidth(0, 60);
    m_list->setMinimumSize(640, 200);
    layout->addWidget(m_list, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* copy = Button(this, kCopy);
    connect(copy, &QPushButton::clicked, this, &CSalaryChangeDlg::OnCopy);
    auto* ok = Button(this, kOk);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &CSalaryChangeDlg::accept);
    auto* help = Button(this, kHelp);
    connect(help, &QPushButton::clicked, this, [] { ShowHelp(ProgramHelpFile(), 0x20000 + kTemplate, 1); });
    for (QPushButton* b : {copy, ok, help})
        buttons->addWidget(b);
    layout->addLayout(buttons);
    MakeResizable(this);
    RestoreDlgPlacement(this, CAppProfile::kKey, kTemplate);
}

void CSalaryChangeDlg::done(int result)
{
    SaveDlgPlacement(this, CAppProfile::kKey, kTemplate);
    QDialog::done(result);
}

void CSalaryChangeDlg::OnCopy()
{
    QApplication::clipboard()->setText(platformui::ToQt(CSalaryChangeReport::ClipboardText(m_rows)));
}

void CSalaryChangeDlg::Install()
{
    CSalaryChangeReport::Instance().SetViewer([](const CSalaryChangeReport::Changes& changes) {
        CSalaryChangeDlg dialog(changes, platformui::DialogParent());
        dialog.exec();
    });
}
