#include "duzazore/document/ui/CAssurancePage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>

#include "duzazore/core/CLangState.h"
#include "duzazore/core/TextUtil.h"
#include "duzazore/document/CAssuranceEditor.h"
#include "duzazore/document/CAssuranceSheetState.h"
#include "duzazore/document/CNouveauNomState.h"
#include "duzazore/document/CRenommerState.h"
#include "duzazore/shell/ui/DlgHelpers.h"
#include "platform/UiService.h"
#include "duzazore/shell/ui/DlgRows.h"
#include "platformui/QtText.h"

namespace {

using Sheet = CAssuranceSheetState;
// Texts of the page that name no control.
constexpr int kFundLabel = 1135;
constexpr int kMenHeading = 1212;
constexpr int kWomenHeading = 1213;

}  // namespace

CAssurancePage::CAssurancePage(CAssuranceEditor& editor, int templateId, QWidget* parent)
    : QWidget(parent)
    , m_editor(editor)
    , m_template(templateId)
    , m_funds(WithId(new QComboBox(this), Sheet::kFundCombo))
{
    setObjectName(QString::number(templateId));
    auto* create = WithId(new QPushButton(Text(Sheet::kCreate), this), Sheet::kCreate);
    auto* rename = WithId(new QPushButton(Text(Sheet::kRename), this), Sheet::kRename);
    auto* remove = WithId(new QPushButton(Text(Sheet::kDelete), this), Sheet::kDelete);
    auto* top = new QHBoxLayout;
    auto* fundLabel = new QLabel(Text(kFundLabel), this);
    fundLabel->setBuddy(m_funds);
    m_funds->setMinimumWidth(200);
    top->addWidget(fundLabel);
    top->addWidget(m_funds, 1);
    for (QPushButton* button : {create, rename, remove}) {
        button->setAutoDefault(false);
        top->addWidget(button);
    }

    // One row per value: its label, the men's field, the women's field.
    auto* grid = new QGridLayout;
    grid->addWidget(WithId(new QLabel(Text(kMenHeading), this), kMenHeading), 0, 1, Qt::AlignHCenter);
    grid->addWidget(WithId(new QLabel(Text(kWomenHeading), this), kWomenHeading), 0, 2, Qt::AlignHCenter);
    int row = 0;
    for (const CAssuranceEditor::Field& field : editor.Fields()) {
        auto* edit = WithId(new QLineEdit(this), field.id);
        edit->setFixedWidth(110);
        edit->setAlignment(Qt::AlignRight);
        edit->installEventFilter(this);
        connect(edit, &QLineEdit::textEdited, this, [this] { m_changed = true; });
        connect(edit, &QLineEdit::editingFinished, this, &CAssurancePage::StorePending);
        if (field.sex == 0) {
            ++row;
            auto* label = WithId(new QLabel(Text(field.id), this), field.id + 100000);
            label->setBuddy(edit);
            grid->addWidget(label, row, 0);
        }
        grid->addWidget(edit, row, 1 + field.sex);
    }
    grid->setColumnStretch(3, 1);

    auto* body = new QHBoxLayout;
    if (m_template == Sheet::kLppPage) {
        m_brackets = WithId(new QListWidget(this), Sheet::kBrackets);
        for (int bracket = 1; bracket <= CAssurance::kMaxBrackets; ++bracket)
            m_brackets->addItem(QString::number(bracket));
        m_brackets->setFixedWidth(40);
        auto* brackets = new QVBoxLayout;
        brackets->addWidget(new QLabel(Text(Sheet::kBrackets), this));
        brackets->addWidget(m_brackets);
        brackets->addStretch();
        body->addLayout(brackets);
        connect(m_brackets, &QListWidget::currentRowChanged, this, &CAssurancePage::OnBracket);
    }
    body->addLayout(grid, 1);

    auto* monthly = WithId(new QRadioButton(Text(Sheet::kMonthly), this), Sheet::kMonthly);
    auto* annual = WithId(new QRadioButton(Text(Sheet::kAnnual), this), Sheet::kAnnual);
    (editor.GetAmountFactor() == 1 ? monthly : annual)->setChecked(true);
    auto* annualBase = WithId(new QCheckBox(Text(Sheet::kAnnualBase), this), Sheet::kAnnualBase);
    annualBase->setChecked(editor.GetAnnualBase());
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(monthly);
    bottom->addWidget(annual);
    bottom->addStretch();
    bottom->addWidget(annualBase);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(body);
    layout->addStretch();
    layout->addLayout(bottom);

    connect(m_funds, &QComboBox::activated, this, &CAssurancePage::OnFund);
    connect(monthly, &QRadioButton::clicked, this, [this] { OnAmounts(false); });
    connect(annual, &QRadioButton::clicked, this, [this] { OnAmounts(true); });
    connect(annualBase, &QCheckBox::toggled, this, [this](bool on) { m_editor.SetAnnualBase(on); });
    connect(create, &QPushButton::clicked, this, &CAssurancePage::OnCreate);
    connect(rename, &QPushButton::clicked, this, &CAssurancePage::OnRename);
    connect(remove, &QPushButton::clicked, this, &CAssurancePage::OnDelete);
    FillCombo();
    ShowFund();
}

QString CAssurancePage::Text(int control) const
{
    return platformui::ToQt(LangString(unsigned(m_template * 100000 + control)));
}

bool CAssurancePage::eventFilter(QObject* watched, QEvent* event)
{
    // A field entered shows its whole text selected.
    if (event->type() == QEvent::FocusIn) {
        if (auto* edit = qobject_cast<QLineEdit*>(watched))
            QTimer::singleShot(0, edit, &QLineEdit::selectAll);
    }
    return QWidget::eventFilter(watched, event);
}

void CAssurancePage::FillCombo()
{
    const QSignalBlocker blocker(m_funds);
    m_funds->clear();
    for (CAssurance* fund : m_editor.SortedFunds()) {
        m_funds->addItem(platformui::ToQt(fund->GetName()), QVariant::fromValue(static_cast<void*>(fund)));
        if (fund == m_editor.GetSelected())
            m_funds->setCurrentIndex(m_funds->count() - 1);
    }
}

void CAssurancePage::ShowFund()
{
    const bool any = m_editor.ControlsEnabled();
    const bool fundWide = m_editor.FundFieldsEditable();
    for (const CAssuranceEditor::Field& field : m_editor.Fields()) {
        WriteDlgItemFract64(this, field.id, m_editor.FieldValue(field), field.shown);
        auto* edit = findChild<QLineEdit*>(QString::number(field.id));
        edit->setEnabled(any);
        edit->setReadOnly(field.fundWide && !fundWide);
        if (QWidget* label = findChild<QLabel*>(QString::number(field.id + 100000)))
            label->setEnabled(any);
    }
    EnableDlgControls(this,
                      {Sheet::kMonthly, Sheet::kAnnual, Sheet::kAnnualBase, Sheet::kFundCombo, Sheet::kRename,
                       Sheet::kDelete, Sheet::kBrackets, kMenHeading, kWomenHeading},
                      any);
    if (m_brackets) {
        const QSignalBlocker blocker(m_brackets);
        m_brackets->setCurrentRow(m_editor.GetBracket());
    }
    m_changed = false;
}

void CAssurancePage::StorePending()
{
    if (!m_changed)
        return;
    for (const CAssuranceEditor::Field& field : m_editor.Fields()) {
        auto* edit = findChild<QLineEdit*>(QString::number(field.id));
        m_editor.StoreField(field, platformui::FromQt(edit->text()));
    }
    ShowFund();
}

void CAssurancePage::OnFund(int index)
{
    StorePending();
    m_editor.Select(static_cast<CAssurance*>(m_funds->itemData(index).value<void*>()));
    ShowFund();
}

void CAssurancePage::OnBracket(int row)
{
    StorePending();
    m_editor.SelectBracket(row);
    ShowFund();
}

void CAssurancePage::OnAmounts(bool annual)
{
    StorePending();
    m_editor.SetAnnualAmounts(annual);
    ShowFund();
}

void CAssurancePage::OnCreate()
{
    StorePending();
    CNouveauNomState state(m_template == Sheet::kLppPage ? CNouveauNomState::kLppFund
                                                         : CNouveauNomState::kSicknessFund,
                           m_editor.ListedNames());
    if (platform::Ui().RunDialog(CNouveauNomState::kTemplate, state) != platform::kOk ||
        !m_editor.Create(state.m_name))
        return;
    FillCombo();
    ShowFund();
}

void CAssurancePage::OnRename()
{
    StorePending();
    const std::string old = TrimBlanks(platformui::FromQt(m_funds->currentText()));
    CRenommerState state(old, m_editor.ListedNames(),
                         m_template == Sheet::kLppPage ? CNouveauNomState::kLppFundExists
                                                       : CNouveauNomState::kSicknessFundExists);
    if (platform::Ui().RunDialog(CRenommerState::kTemplate, state) != platform::kOk ||
        !m_editor.Rename(state.m_newName))
        return;
    FillCombo();
    ShowFund();
}

void CAssurancePage::OnDelete()
{
    if (!m_editor.Delete())
        return;
    FillCombo();
    ShowFund();
}
