#include "duzazore/document/ui/CMotsDePasseDlg.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "duzazore/core/CLangState.h"
#include "duzazore/document/CMotsDePasseState.h"
#include "duzazore/shell/ui/DlgRows.h"
#include "platformui/QtText.h"

namespace {

// Shown in the edit of a level that has a password: never the password.
constexpr const char* kIsSet = "********";

}  // namespace

CMotsDePasseDlg::CMotsDePasseDlg(CMotsDePasseState& state, QWidget* parent)
    : QDialog(parent)
    , m_state(state)
{
    constexpr int t = CMotsDePasseState::kTemplate;
    setObjectName("CMotsDePasseDlg");
    setWindowTitle(platformui::ToQt(LangString(t * 100000)));
    auto* layout = new QVBoxLayout(this);
    for (int i = 0; i < 3; ++i) {
        const int id = CMotsDePasseState::kFirstEntry + i;
        auto* label = new QLabel(platformui::ToQt(LangString(t * 100000 + 250 + i)), this);
        layout->addWidget(label);
        auto* edit = AddMaskedEdit(this, layout, id);
        label->setBuddy(edit);
        if (state.m_isSet[i])
            edit->setPlaceholderText(kIsSet);
        connect(edit, &QLineEdit::textEdited, this, [this, i] { m_state.m_changed[i] = true; });
    }
    layout->addLayout(OkCancelRow(this, t));
}

void CMotsDePasseDlg::accept()
{
    for (int i = 0; i < 3; ++i) {
        const auto* edit = findChild<QLineEdit*>(QString::number(CMotsDePasseState::kFirstEntry + i));
        m_state.m_entries[i] = platformui::FromQt(edit->text());
    }
    QDialog::accept();
}
