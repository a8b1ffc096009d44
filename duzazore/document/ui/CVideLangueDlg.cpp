#include "duzazore/document/ui/CVideLangueDlg.h"

#include <QCheckBox>
#include <QVBoxLayout>

#include "duzazore/core/CLangState.h"
#include "duzazore/document/CVideLangueState.h"
#include "duzazore/shell/ui/DlgRows.h"
#include "platformui/QtText.h"

CVideLangueDlg::CVideLangueDlg(CVideLangueState& state, QWidget* parent)
    : QDialog(parent)
    , m_state(state)
{
    constexpr unsigned t = CVideLangueState::kTemplate;
    setObjectName("CVideLangueDlg");
    setWindowTitle(platformui::ToQt(LangString(t * 100000)));
    auto* layout = new QVBoxLayout(this);
    for (int id : {CVideLangueState::kItalian, CVideLangueState::kEnglish}) {
        auto* box = new QCheckBox(platformui::ToQt(LangString(t * 100000 + unsigned(id))), this);
        box->setObjectName(QString::number(id));
        layout->addWidget(box);
    }
    layout->addLayout(OkCancelRow(this, int(t)));
}

void CVideLangueDlg::accept()
{
    m_state.m_italian = findChild<QCheckBox*>(QString::number(CVideLangueState::kItalian))->isChecked();
    m_state.m_english = findChild<QCheckBox*>(QString::number(CVideLangueState::kEnglish))->isChecked();
    QDialog::accept();
}
