/*
 * Edits the print settings of a presentation: paper, sizes, flags, kind, period and a chained
 * presentation. The constructor builds the controls, then ShowPapers() and ShowValues() fill them
 * from the caller's state. Choosing a family or paper changes the state first and then refreshes
 * from it, and a click on a kind or period radio goes to the state at once. Numbers, flags and the
 * chained choice are collected in accept(). Control ids double as object names and as keys for the
 * texts.
 */
#include "duzazore/layout/ui/CImpressionPresentationDlg.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "duzazore/core/CLangState.h"
#include "duzazore/layout/CGraList.h"
#include "duzazore/shell/HelpTopics.h"
#include "duzazore/shell/ui/DlgRows.h"
#include "kestromui/DialogPlacement.h"
#include "platformui/QtText.h"

namespace {

using State = CImpressionPresentationState;
// Texts without a control of their own: the groups and the unit.
constexpr int kPageGroup = 1201;
constexpr int kDefaultGroup = 1202;
constexpr int kFooterGroup = 1203;
constexpr int kKindGroup = 1204;
constexpr int kPeriodGroup = 1205;
constexpr int kSplitGroup = 1206;
constexpr int kMillimetres = 1207;
constexpr int kCentreGroup = 1208;

// A text's key is the template number followed by five digits for the control: template 154 and
// control 1201 give 15401201. Controls must stay below 100000 to keep templates apart.
QString Text(int control)
{
    return platformui::ToQt(LangString(unsigned(State::kTemplate * 100000 + control)));
}

// Returns the widget with its own type, so creating and naming it fit in one expression of the
// member initialiser list.
template <class Widget> Widget* Named(Widget* widget, int id)
{
    widget->setObjectName(QString::number(id));
    return widget;
}

QRadioButton* Radio(QWidget* parent, int id)
{
    return Named(new QRadioButton(Text(id), parent), id);
}

QLabel* Label(QWidget* parent, int id, QWidget* buddy)
{
    auto* label = new QLabel(Text(id), parent);
    label->setBuddy(buddy);
    return label;
}

}  // namespace

CImpressionPresentationDlg::CImpressionPresentationDlg(CImpressionPresentationState& state, QWidget* parent)
    : QDialog(parent)
    , m_state(state)
    , m_family(Named(new QComboBox(this), State::kFamily))
    , m_paper(Named(new QComboBox(this), State::kPaper))
    , m_current(Radio(this, State::kCurrentOnly))
    , m_all(Radio(this, State::kAllEmployees))
    , m_chained(Named(new QComboBox(this), State::kChained))
    , m_company(Radio(this, State::kForCompany))
    , m_each(Radio(this, State::kForEachEmployee))
    , m_list(Radio(this, State::kEmployeeList))
    , m_month(Radio(this, State::kMonth))
    , m_quarter(Radio(this, State::kQuarter))
    , m_year(Radio(this, State::kYear))
    , m_split(Named(new QPushButton(Text(State::kSplitCalc), this), State::kSplitCalc))
{
    setObjectName("CImpressionPresentationDlg");
    setWindowTitle(Text(0));
    for (int i = 0; i < State::kNumbers; ++i) {
        m_numbers[size_t(i)] = Named(new QLineEdit(this), State::kFirstNumber + i);
        m_numbers[size_t(i)]->setFixedWidth(60);
    }
    // Box i stands for bit i of the state's flags; ShowValues() and FlagsShown() both rely on this
    // order.
    for (int i = 0; i < State::kFlagBoxes; ++i)
        m_flags[size_t(i)] = Named(new QCheckBox(Text(State::kFirstFlag + i), this), State::kFirstFlag + i);
    auto* init = Named(new QPushButton(Text(State::kInitCalc), this), State::kInitCalc);
    // Without this, Qt would make these buttons auto-default in a dialog, and Enter could open a
    // calculation instead of confirming.
    for (QPushButton* button : {m_split, init})
        button->setAutoDefault(false);
    for (const auto& family : state.Families())
        m_family->addItem(platformui::ToQt(family.name));
    for (const auto& chained : state.ChainedList())
        m_chained->addItem(platformui::ToQt(chained.text));
    m_chained->setCurrentIndex(state.ChainedIndex());

    auto* paper = new QGridLayout;
    paper->addWidget(Label(this, State::kFamily, m_family), 0, 0);
    paper->addWidget(m_family, 0, 1);
    paper->addWidget(Label(this, State::kPaper, m_paper), 1, 0);
    paper->addWidget(m_paper, 1, 1);
    paper->setColumnStretch(1, 1);
    auto* page = new QGroupBox(Text(kPageGroup), this);
    auto* sizes = new QGridLayout(page);
    // Two numbers share a row, each taking three columns for label, edit and unit. Number 3 goes
    // to row 1 with its label in column 3, edit in column 4 and unit in column 5.
    for (int i = 0; i < State::kNumbers; ++i) {
        const int row = i / 2;
        const int column = (i % 2) * 3;
        sizes->addWidget(Label(page, State::kFirstNumber + i, m_numbers[size_t(i)]), row, column);
        sizes->addWidget(m_numbers[size_t(i)], row, column + 1);
        // The last number is shown without a unit.
        if (i + 1 < State::kNumbers)
            sizes->addWidget(new QLabel(Text(kMillimetres), page), row, column + 2);
    }
    auto* defaults = new QGroupBox(Text(kDefaultGroup), this);
    auto* defaultRows = new QVBoxLayout(defaults);
    defaultRows->addWidget(m_current);
    defaultRows->addWidget(m_all);
    // Stored only: the body's extensible height is not offered.
    auto* centre = new QGroupBox(Text(kCentreGroup), this);
    (new QVBoxLayout(centre))->addWidget(m_flags[4]);
    // The hidden box still takes part in ShowValues() and FlagsShown(), so its bit survives a
    // round trip through the dialog unchanged.
    centre->hide();
    auto* footer = new QGroupBox(Text(kFooterGroup), this);
    auto* footerRows = new QVBoxLayout(footer);
    // Boxes 1 to 3 belong to the footer; box 0 stands alone above it in the main layout, and box 4
    // is in the hidden group.
    for (int i = 1; i < 4; ++i)
        footerRows->addWidget(m_flags[size_t(i)]);
    auto* chained = new QHBoxLayout;
    chained->addWidget(Label(this, State::kChained, m_chained));
    chained->addWidget(m_chained, 1);
    chained->addWidget(init);
    auto* kind = new QGroupBox(Text(kKindGroup), this);
    auto* kindRows = new QVBoxLayout(kind);
    for (QRadioButton* radio : {m_company, m_each, m_list})
        kindRows->addWidget(radio);
    auto* period = new QGroupBox(Text(kPeriodGroup), this);
    auto* periodRows = new QVBoxLayout(period);
    for (QRadioButton* radio : {m_month, m_quarter, m_year})
        periodRows->addWidget(radio);
    auto* split = new QGroupBox(Text(kSplitGroup), this);
    (new QVBoxLayout(split))->addWidget(m_split);
    auto* kinds = new QHBoxLayout;
    kinds->addWidget(kind);
    kinds->addWidget(period);
    kinds->addWidget(split);
    auto* buttons = OkCancelRow(this, State::kTemplate);
    auto* help = Named(new QPushButton(Text(kHelp), this), kHelp);
    help->setAutoDefault(false);
    buttons->addWidget(help);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(paper);
    layout->addWidget(page);
    layout->addWidget(defaults);
    layout->addWidget(m_flags[0]);
    layout->addWidget(centre);
    layout->addWidget(footer);
    layout->addLayout(chained);
    layout->addLayout(kinds);
    layout->addLayout(buttons);
    // m_all appears twice only to give the first array three entries, since all the arrays in the
    // list must have one type.
    for (auto group : {std::array{m_current, m_all, m_all}, std::array{m_company, m_each, m_list},
                       std::array{m_month, m_quarter, m_year}}) {
        auto* exclusive = new QButtonGroup(this);
        for (QRadioButton* radio : group)
            exclusive->addButton(radio);
    }

    connect(help, &QPushButton::clicked, this,
            [] { ShowHelp(ProgramHelpFile(), 0x20000 + State::kTemplate, 1); });
    // The state must know the new family before ShowPapers() lists its papers. The list then opens
    // by itself so that the user goes on to pick a paper.
    connect(m_family, &QComboBox::activated, this, [this](int index) {
        m_state.ChooseFamily(index);
        ShowPapers();
        m_paper->setFocus();
        m_paper->showPopup();
    });
    // A paper can bring its own numbers, so they are shown again from the state.
    connect(m_paper, &QComboBox::activated, this, [this](int index) {
        m_state.ChoosePaper(index);
        ShowValues();
    });
    // clicked comes from the user only, so the setChecked() calls in ShowValues() do not write
    // back to the state. The radio group is already up to date when it arrives.
    for (QRadioButton* radio : {m_company, m_each, m_list, m_month, m_quarter, m_year})
        connect(radio, &QRadioButton::clicked, this, [this] { ReadKindAndPeriod(); });
    connect(m_split, &QPushButton::clicked, this, [this] { m_state.EditSplitCalc(m_state.calcEditor); });
    connect(init, &QPushButton::clicked, this, [this] { m_state.EditInitCalc(m_state.calcEditor); });
    // The family and paper lists are selected here for the first time, once the handlers are
    // connected; activated is not emitted for changes made by code.
    ShowPapers();
    ShowValues();
    CentreOnOwner(this);
}

// Refills the paper list for the state's family and selects its paper. With no family, index -1,
// the list stays empty, and the test also keeps the negative index from being used on Families().
void CImpressionPresentationDlg::ShowPapers()
{
    // Clearing and refilling changes the current index several times; the blocker keeps these
    // passing values from being signalled.
    const QSignalBlocker blocker(m_paper);
    m_family->setCurrentIndex(m_state.FamilyIndex());
    m_paper->clear();
    if (m_state.FamilyIndex() >= 0) {
        for (const auto& paper : m_state.Families()[size_t(m_state.FamilyIndex())].papers)
            m_paper->addItem(platformui::ToQt(paper.name));
    }
    m_paper->setCurrentIndex(m_state.PaperIndex());
}

void CImpressionPresentationDlg::ShowValues()
{
    for (size_t i = 0; i < m_numbers.size(); ++i)
        m_numbers[i]->setText(QString::number(m_state.Numbers()[i]));
    // Bit i decides box i, so box 3 is checked when the flags contain 8.
    for (size_t i = 0; i < m_flags.size(); ++i)
        m_flags[i]->setChecked((m_state.Flags() & (1 << i)) != 0);
    (m_state.Flags() & CGraList::kAllEmployees ? m_all : m_current)->setChecked(true);
    // A kind that is neither company nor each employee shows as the employee list, so one radio of
    // the group is checked whatever the value.
    const int32_t kind = m_state.Kind();
    (kind == CGraList::kCompany        ? m_company
     : kind == CGraList::kEachEmployee ? m_each
                                       : m_list)
        ->setChecked(true);
    // In the same way, a period that is neither year nor quarter shows as month.
    const int32_t period = m_state.Period();
    (period == CGraList::kYear      ? m_year
     : period == CGraList::kQuarter ? m_quarter
                                    : m_month)
        ->setChecked(true);
    m_split->setEnabled(m_state.CalcEnabled());
}

// Rebuilds the flags from zero out of the controls: boxes 0 and 2 alone add 1 and 4, giving 5, and
// the all-employees radio adds its own bit. Bits without a control here are not carried over.
int32_t CImpressionPresentationDlg::FlagsShown() const
{
    int32_t flags = m_all->isChecked() ? CGraList::kAllEmployees : 0;
    for (size_t i = 0; i < m_flags.size(); ++i)
        flags |= m_flags[i]->isChecked() ? (1 << i) : 0;
    return flags;
}

// The last choice in each group is the fallback, matching what ShowValues() does with other
// values. Whether the split calculation is available is asked again afterwards, because it depends
// on the state.
void CImpressionPresentationDlg::ReadKindAndPeriod()
{
    m_state.SetKind(m_company->isChecked() ? CGraList::kCompany
                    : m_each->isChecked()  ? CGraList::kEachEmployee
                                           : CGraList::kEmployeeList);
    m_state.SetPeriod(m_year->isChecked()      ? CGraList::kYear
                      : m_quarter->isChecked() ? CGraList::kQuarter
                                               : CGraList::kMonth);
    m_split->setEnabled(m_state.CalcEnabled());
}

void CImpressionPresentationDlg::accept()
{
    m_state.SetFlags(FlagsShown());
    ReadKindAndPeriod();
    std::array<std::string, State::kNumbers> texts;
    // The texts keep the order of the edits, which is also the order of the state's Numbers().
    for (size_t i = 0; i < texts.size(); ++i)
        texts[i] = platformui::FromQt(m_numbers[i]->text());
    m_state.Accept(texts);
    // A combo without a selection reports -1, which is passed on as entry 0.
    m_state.ChooseChained(std::max(0, m_chained->currentIndex()));
    QDialog::accept();
}
