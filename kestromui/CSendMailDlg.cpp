#include "kestromui/CSendMailDlg.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include "kestrom/CSendMailState.h"
#include "kestromui/WindowHelpers.h"

namespace {

constexpr int kIntroduction = 202;
constexpr int kRecipientLabel = 203;

// A square of the colour, one pixel inside the line's height.
QIcon Swatch(uint32_t rgb, int height)
{
    QPixmap pixmap(height, height);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.fillRect(1, 1, height - 2, height - 2, QColor(QRgb(rgb)));
    return QIcon(pixmap);
}

}  // namespace

CSendMailDlg::CSendMailDlg(CSendMailState& state, QWidget* parent)
    : CKestromDialog(CSendMailState::kTemplate, parent)
    , m_state(state)
{
    auto* icon = new QLabel(this);
    icon->setObjectName(QString::number(CSendMailState::kIcon));
    QLabel* introduction = Label(kIntroduction);
    introduction->setWordWrap(true);
    m_company = Edit(CSendMailState::kCompany, FromText(state.m_company), false);
    m_contact = Edit(CSendMailState::kContact, FromText(state.m_contact), false);
    m_phone = Edit(CSendMailState::kPhone, FromText(state.m_phone), false);
    m_correspondents = new QComboBox(this);
    m_correspondents->setObjectName(QString::number(CSendMailState::kCorrespondents));
    const int height = m_correspondents->fontMetrics().height();
    m_correspondents->setIconSize(QSize(height, height));
    for (size_t line = 0; line < state.m_lines.size(); ++line) {
        uint32_t rgb = 0;
        if (CSendMailState::SwatchColour(static_cast<int>(line), rgb))
            m_correspondents->addItem(Swatch(rgb, height), FromText(state.m_lines[line].text));
        else
            m_correspondents->addItem(FromText(state.m_lines[line].text));
    }
    m_correspondents->setCurrentIndex(state.m_selection);

    auto* form = new QFormLayout;
    form->addRow(Text(CSendMailState::kCompany), m_company);
    form->addRow(Text(CSendMailState::kContact), m_contact);
    form->addRow(Text(CSendMailState::kPhone), m_phone);
    form->addRow(Text(kRecipientLabel), m_correspondents);
    auto* top = new QHBoxLayout;
    top->addWidget(icon, 0, Qt::AlignTop);
    top->addWidget(introduction, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(form);
    layout->addLayout(ButtonRow({}, 0));
    SetStdIcon(this, CSendMailState::kIcon, QStyle::SP_MessageBoxQuestion);

    OkButton()->setEnabled(state.OkEnabled());
    connect(m_correspondents, &QComboBox::currentIndexChanged, this, [this](int index) {
        m_state.m_selection = index;
        OkButton()->setEnabled(m_state.OkEnabled());
    });
    if (state.m_phone.empty())
        m_phone->setFocus();
}

void CSendMailDlg::accept()
{
    if (!m_state.OkEnabled())
        return;
    m_state.Ok();
    m_state.m_company = ReadText(m_company);
    m_state.m_contact = ReadText(m_contact);
    m_state.m_phone = ReadText(m_phone);
    QDialog::accept();
}
