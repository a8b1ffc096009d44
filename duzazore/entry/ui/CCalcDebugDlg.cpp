/*
 * Shows a calculation trace, its formula and a stop box in a dialog. The texts are taken from the
 * CCalcDebugState once, at construction; the state of the box goes back to it in done(). The
 * dialog keeps a reference, so the state must outlive it. Window placement is restored last in the
 * constructor and saved in done() under the same key.
 */
#include "duzazore/entry/ui/CCalcDebugDlg.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "duzazore/calc/CCalcDebugState.h"
#include "duzazore/core/CLangState.h"
#include "duzazore/shell/CAppProfile.h"
#include "kestromui/DialogPlacement.h"
#include "platformui/QtText.h"

namespace {

constexpr int t = CCalcDebugState::kTemplate;

// String ids are the dialog number times 100000 plus the control id: for dialog 243, control 1
// asks for 24300001.
QString Text(int id)
{
    return platformui::ToQt(LangString(unsigned(t) * 100000 + unsigned(id)));
}

// Lines are not wrapped, so each trace line keeps to one row and its columns stay aligned.
QPlainTextEdit* ReadOnlyText(QWidget* parent, int id, const std::string& text)
{
    auto* edit = new QPlainTextEdit(platformui::ToQt(text), parent);
    edit->setObjectName(QString::number(id));
    edit->setReadOnly(true);
    edit->setLineWrapMode(QPlainTextEdit::NoWrap);
    edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont courier("Courier");
    // If there is no Courier, the hint makes Qt choose another typewriter font.
    courier.setStyleHint(QFont::TypeWriter);
    courier.setPointSize(10);
    edit->setFont(courier);
    return edit;
}

}  // namespace

CCalcDebugDlg::CCalcDebugDlg(CCalcDebugState& state, QWidget* parent)
    : QDialog(parent)
    , m_state(state)
    , m_stop(new QCheckBox(Text(CCalcDebugState::kStop), this))
{
    setObjectName("CCalcDebugDlg");
    setWindowTitle(platformui::ToQt(state.Caption()));
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(platformui::ToQt(state.Label()), this);
    label->setObjectName(QString::number(CCalcDebugState::kLabel));
    layout->addWidget(label);
    QPlainTextEdit* trace = ReadOnlyText(this, CCalcDebugState::kTrace, state.m_text);
    trace->setMinimumSize(480, 200);
    // Scrolls to the end, where the latest trace lines are.
    trace->moveCursor(QTextCursor::End);
    layout->addWidget(trace, 1);
    auto* formulaLabel = new QLabel(Text(CCalcDebugState::kFormulaLabel), this);
    formulaLabel->setObjectName(QString::number(CCalcDebugState::kFormulaLabel));
    layout->addWidget(formulaLabel);
    QPlainTextEdit* formula = ReadOnlyText(this, CCalcDebugState::kFormula, state.m_formula);
    formula->setFixedHeight(80);
    layout->addWidget(formula);
    auto* row = new QHBoxLayout;
    m_stop->setObjectName(QString::number(CCalcDebugState::kStop));
    row->addWidget(m_stop, 1);
    auto* ok = new QPushButton(Text(1), this);
    ok->setObjectName("1");
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &CCalcDebugDlg::accept);
    row->addWidget(ok);
    layout->addLayout(row);
    MakeResizable(this);
    RestoreDlgPlacement(this, CAppProfile::kKey, t);
}

// accept() and reject() both end here, so the box is stored however the dialog is closed. It is
// stored before the base call, which ends a modal run and hands control back to the caller.
void CCalcDebugDlg::done(int result)
{
    m_state.m_stop = m_stop->isChecked();
    SaveDlgPlacement(this, CAppProfile::kKey, t);
    QDialog::done(result);
}
