#include "duzazore/exchange/ui/CAvsExportDlg.h"

#include <algorithm>

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "duzazore/core/CLangState.h"
#include "duzazore/exchange/CAvsExportState.h"
#include "duzazore/exchange/ui/ExportDialogText.h"
#include "platform/UiService.h"
#include "platformui/QtText.h"

namespace {

QString Text(int control)
{
    return ExportText(CAvsExportState::kTemplate, control);
}

}  // namespace

CAvsExportDlg::CAvsExportDlg(CAvsExportState& state, QWidget* parent)
    : QDialog(parent)
    , m_state(state)
    , m_category(new QComboBox(this))
    , m_description(new QLabel(this))
{
    setObjectName("CAvsExportDlg");
    setWindowTitle(Text(0));
    m_category->setObjectName(QString::number(CAvsExportState::kCategory));
    m_description->setObjectName(QString::number(CAvsExportState::kDescription));
    for (const std::string& code : m_state.CategoryCodes())
        m_category->addItem(platformui::ToQt(code));
    m_category->setCurrentIndex(m_state.m_category);
    m_description->setWordWrap(true);
    m_description->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_description->setMinimumHeight(3 * fontMetrics().lineSpacing());
    m_description->setFixedWidth(fontMetrics().averageCharWidth() * 60);

    auto* form = new QFormLayout;
    form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    form->addRow(Text(CAvsExportState::kNumber),
                 Edit(CAvsExportState::kNumber, m_state.m_number, CAvsExportState::kNumberWidth));
    form->addRow(Text(CAvsExportState::kName),
                 Edit(CAvsExportState::kName, m_state.m_name, CAvsExportState::kNameWidth, false));
    form->addRow(Text(CAvsExportState::kAddress),
                 Edit(CAvsExportState::kAddress, m_state.m_address, CAvsExportState::kAddressWidth, false));
    auto* town = new QHBoxLayout;
    town->addWidget(
        Edit(CAvsExportState::kPostalCode, m_state.m_postalCode, CAvsExportState::kPostalCodeWidth));
    town->addWidget(Edit(CAvsExportState::kTown, m_state.m_town, CAvsExportState::kTownWidth, false));
    town->addStretch();
    form->addRow(Text(CAvsExportState::kPostalCode), town);
    // A longer code stored in the file is shown whole, for OK to refuse.
    const int ventilationWidth =
        std::max(CAvsExportState::kVentilationWidth, int(m_state.m_ventilation.size()));
    form->addRow(Text(CAvsExportState::kVentilation),
                 Edit(CAvsExportState::kVentilation, m_state.m_ventilation, ventilationWidth));
    form->addRow(Text(CAvsExportState::kCategory), m_category);
    form->addRow(QString(), m_description);
    auto* explanation = new QLabel(Text(CAvsExportState::kExplanation), this);
    explanation->setObjectName(QString::number(CAvsExportState::kExplanation));
    explanation->setWordWrap(true);
    explanation->setFixedWidth(m_description->width());

    QDialogButtonBox* buttons = ExportOkCancel(*this);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(explanation);
    layout->addWidget(buttons);

    const auto describe = [this](int index) {
        m_state.m_category = index;
        m_description->setText(platformui::ToQt(m_state.Description()));
    };
    describe(m_category->currentIndex());
    connect(m_category, &QComboBox::currentIndexChanged, this, describe);
}

QLineEdit* CAvsExportDlg::Edit(int id, const std::string& text, int width, bool limited)
{
    auto* edit = new QLineEdit(platformui::ToQt(text), this);
    edit->setObjectName(QString::number(id));
    if (limited)
        edit->setMaxLength(width);
    edit->setFixedWidth(fontMetrics().horizontalAdvance(QString(width, QChar('M'))) + 12);
    return edit;
}

void CAvsExportDlg::accept()
{
    const auto read = [this](int id) {
        return platformui::FromQt(findChild<QLineEdit*>(QString::number(id))->text());
    };
    m_state.m_number = read(CAvsExportState::kNumber);
    m_state.m_name = read(CAvsExportState::kName);
    m_state.m_address = read(CAvsExportState::kAddress);
    m_state.m_postalCode = read(CAvsExportState::kPostalCode);
    m_state.m_town = read(CAvsExportState::kTown);
    m_state.m_ventilation = read(CAvsExportState::kVentilation);
    QDialog::accept();
}
