#include "duzazore/entry/ui/CRaisonSalaireDlg.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "duzazore/core/CLangState.h"
#include "duzazore/entry/CRaisonSalaireState.h"
#include "duzazore/shell/ui/DlgRows.h"
#include "platformui/QtText.h"

namespace {

using S = CRaisonSalaireState;
constexpr int t = S::kTemplate;

QString Text(int id)
{
    return platformui::ToQt(LangString(unsigned(t) * 100000 + unsigned(id)));
}

}  // namespace

CRaisonSalaireDlg::CRaisonSalaireDlg(CRaisonSalaireState& state, QWidget* parent)
    : QDialog(parent)
    , m_state(state)
    , m_list(new QListWidget(this))
    , m_edit(new QLineEdit(this))
{
    setObjectName("CRaisonSalaireDlg");
    setWindowTitle(Text(0));
    auto* layout = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    m_list->setObjectName(QString::number(S::kList));
    m_list->setMinimumSize(300, 260);
    m_edit->setObjectName(QString::number(S::kEdit));
    left->addWidget(m_list, 1);
    left->addWidget(m_edit);
    layout->addLayout(left, 1);
    auto* right = new QVBoxLayout;
    for (int id : {S::kAdd, S::kDelete}) {
        auto* button = new QPushButton(Text(id), this);
        button->setObjectName(QString::number(id));
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, [this, id] {
            if (id == S::kAdd)
                m_state.OnAdd();
            else
                m_state.OnDelete();
            Refresh();
            m_edit->setFocus();
            m_edit->selectAll();
        });
        right->addWidget(button);
    }
    right->addStretch();
    QHBoxLayout* okCancel = OkCancelRow(this, t);
    okCancel->setDirection(QBoxLayout::TopToBottom);
    right->addLayout(okCancel);
    layout->addLayout(right);
    connect(m_list, &QListWidget::currentRowChanged, this, [this](int row) {
        if (m_refreshing)
            return;
        m_state.SelectRow(row);
        Refresh();
        m_edit->setFocus();
    });
    connect(m_edit, &QLineEdit::textEdited, this, [this](const QString& text) {
        m_state.SetEditText(platformui::FromQt(text));
        Refresh();
    });
    m_state.Open();
    Refresh();
    m_edit->setFocus();
    m_edit->selectAll();
}

void CRaisonSalaireDlg::Refresh()
{
    m_refreshing = true;
    const std::vector<std::string> texts = m_state.RowTexts();
    if (m_list->count() != int(texts.size())) {
        m_list->clear();
        for (const std::string& text : texts)
            m_list->addItem(platformui::ToQt(text));
    } else {
        for (size_t i = 0; i < texts.size(); ++i)
            m_list->item(int(i))->setText(platformui::ToQt(texts[i]));
    }
    m_list->setCurrentRow(m_state.SelectedRow());
    const QString edit = platformui::ToQt(m_state.EditText());
    if (m_edit->text() != edit)
        m_edit->setText(edit);
    findChild<QPushButton*>(QString::number(S::kAdd))->setEnabled(m_state.IsAddEnabled());
    findChild<QPushButton*>(QString::number(S::kDelete))->setEnabled(m_state.IsDeleteEnabled());
    m_refreshing = false;
}

void CRaisonSalaireDlg::accept()
{
    m_state.OnOK();
    QDialog::accept();
}
