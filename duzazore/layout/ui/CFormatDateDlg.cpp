/*
 * Edits a date format through three part combos with a separator edit between neighbours, plus a
 * group of mode radios. Each user change of a part or separator runs OnChange(), which sends all
 * five values to the state, takes back the separators as the state keeps them and redraws the
 * example. The mode takes another path: it is read once, in accept().
 */
#include "duzazore/layout/ui/CFormatDateDlg.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "duzazore/layout/ui/DesignerDialogKit.h"
#include "platformui/QtText.h"

namespace {

using State = CFormatDateState;
constexpr int kModes = 3;

}  // namespace

CFormatDateDlg::CFormatDateDlg(CFormatDateState& state, QWidget* parent)
    : QDialog(parent)
    , m_state(state)
    , m_modes(new QButtonGroup(this))
    , m_example(new QLabel(this))
{
    const designerkit::Texts text(State::kTemplate);
    setObjectName("CFormatDateDlg");
    setWindowTitle(text(0));
    auto* row = new QHBoxLayout;
    for (size_t i = 0; i < m_parts.size(); ++i) {
        m_parts[i] = new QComboBox(this);
        m_parts[i]->setObjectName(QString::number(State::kFirstPart + int(i)));
        // Items are added in code order, so a combo's index is the part code itself and can be
        // passed to and from the state without a table.
        for (int code = 0; code < State::kPartCount; ++code)
            m_parts[i]->addItem(text(State::kPartItems + code));
        m_parts[i]->setCurrentIndex(state.Parts()[i]);
        // activated and textEdited fire for user input only, so filling the controls here or in
        // OnChange() does not call OnChange() again.
        connect(m_parts[i], &QComboBox::activated, this, [this] { OnChange(); });
        row->addWidget(m_parts[i]);
        // With three parts and two separators, the edits follow parts 0 and 1 and none follows
        // part 2.
        if (i < m_separators.size()) {
            m_separators[i] = new QLineEdit(platformui::ToQt(state.SeparatorText(int(i))), this);
            m_separators[i]->setObjectName(QString::number(State::kFirstSeparator + int(i)));
            m_separators[i]->setFixedWidth(30);
            connect(m_separators[i], &QLineEdit::textEdited, this, [this] { OnChange(); });
            row->addWidget(m_separators[i]);
        }
    }
    auto* modes = new QVBoxLayout;
    for (int mode = 0; mode < kModes; ++mode) {
        auto* radio = new QRadioButton(text(State::kFirstMode + mode), this);
        radio->setObjectName(QString::number(State::kFirstMode + mode));
        m_modes->addButton(radio, mode);
        modes->addWidget(radio);
    }
    // button() gives null for an id outside 0 to 2, and then no radio is checked.
    if (QAbstractButton* mode = m_modes->button(state.Aspect().limit))
        mode->setChecked(true);
    m_example->setObjectName(QString::number(State::kExample));
    m_example->setFrameShape(QFrame::StyledPanel);
    m_example->setAlignment(Qt::AlignCenter);
    m_example->setMinimumHeight(28);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addLayout(modes);
    layout->addWidget(m_example);
    layout->addLayout(designerkit::ButtonRow(this, text, State::kTemplate));
    m_example->setText(platformui::ToQt(state.Example()));
    designerkit::Centre(this);
}

void CFormatDateDlg::OnChange()
{
    std::array<std::string, 2> texts;
    for (size_t i = 0; i < texts.size(); ++i)
        texts[i] = platformui::FromQt(m_separators[i]->text());
    const auto cut = m_state.Change(
        {m_parts[0]->currentIndex(), m_parts[1]->currentIndex(), m_parts[2]->currentIndex()}, texts);
    // Only an edit whose text came back different is rewritten, so the cursor is left alone while
    // ordinary typing goes on. The rewritten text is selected so that the next key replaces it.
    for (size_t i = 0; i < cut.size(); ++i) {
        if (cut[i] != texts[i]) {
            m_separators[i]->setText(platformui::ToQt(cut[i]));
            m_separators[i]->selectAll();
        }
    }
    m_example->setText(platformui::ToQt(m_state.Example()));
}

void CFormatDateDlg::accept()
{
    // checkedId() is -1 when no radio is checked, which is stored as mode 0.
    m_state.SetMode(m_modes->checkedId() >= 0 ? m_modes->checkedId() : 0);
    QDialog::accept();
}
