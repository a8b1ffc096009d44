#include "duzazore/exchange/ui/CDTAListDlg.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSizeGrip>
#include <QTableWidget>
#include <QVBoxLayout>

#include "duzazore/core/CLangState.h"
#include "duzazore/document/CDuzazoreDoc.h"
#include "duzazore/exchange/CDTAListState.h"
#include "duzazore/exchange/ui/CDTAListDelegate.h"
#include "duzazore/shell/CAppProfile.h"
#include "duzazore/shell/ui/CMySpinCtrl.h"
#include "duzazore/shell/ui/DlgRows.h"
#include "kestromui/DialogPlacement.h"
#include "platformui/QtText.h"

namespace {

constexpr int kStrFirstHeader = 42218;
constexpr int kWidths[CDTAListState::kColumns] = {100, 70, 50, 50, 55, 40, 40, 120};
constexpr int kDtaLabel = 1095;
constexpr int kOpaeLabel = 1096;
constexpr int kTotalLabel = 1097;
constexpr double kWidthScale = 2.0;  // the template's units to pixels

QString Text(int control)
{
    return platformui::ToQt(LangString(unsigned(CDTAListState::kTemplate) * 100000u + unsigned(control)));
}

template <class T> T* Named(T* widget, int id)
{
    widget->setObjectName(QString::number(id));
    return widget;
}

}  // namespace

CDTAListDlg::CDTAListDlg(CDTAListState& state, QWidget* parent)
    : QDialog(parent)
    , m_state(state)
    , m_list(Named(new QTableWidget(this), CDTAListState::kList))
    , m_date(Named(new QLineEdit(this), CDTAListState::kDate))
    , m_dtaCount(Named(new QLabel(this), CDTAListState::kDtaCount))
    , m_dtaTotal(Named(new QLabel(this), CDTAListState::kDtaTotal))
    , m_opaeCount(Named(new QLabel(this), CDTAListState::kOpaeCount))
    , m_opaeTotal(Named(new QLabel(this), CDTAListState::kOpaeTotal))
    , m_dta(Named(new QPushButton(Text(CDTAListState::kDta), this), CDTAListState::kDta))
    , m_opae(Named(new QPushButton(Text(CDTAListState::kOpae), this), CDTAListState::kOpae))
    , m_cancel(Named(new QPushButton(this), CDTAListState::kCancel))
{
    setObjectName("CDTAListDlg");
    setWindowTitle(Text(0));
    m_date->setText(platformui::ToQt(m_state.m_dateText));
    m_date->setMaximumWidth(120);

    QFont font("Arial");
    font.setPixelSize(14);
    m_list->setFont(font);
    m_list->setColumnCount(CDTAListState::kColumns);
    QStringList headers;
    for (int c = 0; c < CDTAListState::kColumns; ++c) {
        headers << platformui::ToQt(LangString(unsigned(kStrFirstHeader + c)));
        m_list->setColumnWidth(c, int(kWidths[c] * kWidthScale));
    }
    m_list->setHorizontalHeaderLabels(headers);
    m_list->verticalHeader()->hide();
    m_list->setShowGrid(false);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setItemDelegate(new CDTAListDelegate(m_state, m_list));
    m_list->horizontalHeader()->setStretchLastSection(true);
    m_list->setMinimumSize(int(535 * kWidthScale), 200);
    FillRows();

    auto* dateRow = new QHBoxLayout;
    dateRow->addWidget(new QLabel(Text(CDTAListState::kDate), this));
    dateRow->setSpacing(0);
    dateRow->addWidget(m_date);
    auto* spin = new CMySpinCtrl(this);
    spin->CreateBeside(m_date, 0);
    spin->SetDateFormat(m_state.m_doc.GetDefaultFormat());
    spin->SetRange(m_state.MinDate(), m_state.MaxDate());
    spin->setFixedWidth(14);
    dateRow->addWidget(spin);
    dateRow->addStretch();

    auto* counts = new QGridLayout;
    counts->addWidget(new QLabel(Text(kDtaLabel), this), 0, 0);
    counts->addWidget(m_dtaCount, 0, 1);
    counts->addWidget(new QLabel(Text(kTotalLabel), this), 0, 2);
    counts->addWidget(m_dtaTotal, 0, 3, Qt::AlignRight);
    counts->addWidget(new QLabel(Text(kOpaeLabel), this), 1, 0);
    counts->addWidget(m_opaeCount, 1, 1);
    counts->addWidget(new QLabel(Text(kTotalLabel), this), 1, 2);
    counts->addWidget(m_opaeTotal, 1, 3, Qt::AlignRight);
    counts->setColumnStretch(4, 1);

    auto* side = new QVBoxLayout;
    for (int id : {CDTAListState::kMarkNone, CDTAListState::kMarkAll}) {
        auto* button = Named(new QPushButton(Text(id), this), id);
        side->addWidget(button);
        connect(button, &QPushButton::clicked, this, [this, id] {
            if (id == CDTAListState::kMarkNone)
                m_state.OnMarkNone();
            else
                m_state.OnMarkAll();
            Update();
        });
    }
    side->addStretch();
    auto* middle = new QHBoxLayout;
    middle->addWidget(m_list, 1);
    middle->addLayout(side);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* button : {m_dta, m_opae, m_cancel})
        buttons->addWidget(button);
    buttons->addWidget(HelpButton(this, CDTAListState::kTemplate));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(middle, 1);
    layout->addLayout(dateRow);
    layout->addLayout(counts);
    layout->addLayout(buttons);

    connect(m_list, &QTableWidget::cellClicked, this, &CDTAListDlg::OnCellClicked);
    const auto write = [this](PaymentKind kind) {
        m_state.m_dateText = platformui::FromQt(m_date->text());
        m_state.OnWrite(kind);
        m_list->viewport()->update();
        Update();
        if (m_state.m_closed)
            accept();
    };
    connect(m_dta, &QPushButton::clicked, this, [write] { write(PaymentKind::Dta); });
    connect(m_opae, &QPushButton::clicked, this, [write] { write(PaymentKind::Opae); });
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    Update();
    MakeResizable(this);
    RestoreDlgPlacement(this, CAppProfile::kKey, CDTAListState::kTemplate);
}

void CDTAListDlg::done(int result)
{
    SaveDlgPlacement(this, CAppProfile::kKey, CDTAListState::kTemplate);
    QDialog::done(result);
}

void CDTAListDlg::FillRows()
{
    m_list->setRowCount(int(m_state.m_rows.size()));
    for (int row = 0; row < int(m_state.m_rows.size()); ++row) {
        const auto texts = m_state.RowTexts(row);
        for (int c = 0; c < CDTAListState::kColumns; ++c)
            m_list->setItem(row, c, new QTableWidgetItem(platformui::ToQt(texts[size_t(c)])));
        // A long reason is cut in its column: whole in the tip.
        m_list->item(row, CDTAListState::kReason)
            ->setToolTip(m_list->item(row, CDTAListState::kReason)->text());
    }
}

void CDTAListDlg::OnCellClicked(int row, int column)
{
    m_state.OnClick(row, CDTAListState::Column(column));
    m_list->clearSelection();
    m_list->viewport()->update();
    Update();
}

void CDTAListDlg::Update()
{
    m_dtaCount->setText(platformui::ToQt(m_state.CountText(PaymentKind::Dta)));
    m_dtaTotal->setText(platformui::ToQt(m_state.TotalText(PaymentKind::Dta)));
    m_opaeCount->setText(platformui::ToQt(m_state.CountText(PaymentKind::Opae)));
    m_opaeTotal->setText(platformui::ToQt(m_state.TotalText(PaymentKind::Opae)));
    m_dta->setEnabled(m_state.WriteEnabled(PaymentKind::Dta));
    m_opae->setEnabled(m_state.WriteEnabled(PaymentKind::Opae));
    m_cancel->setText(platformui::ToQt(m_state.CancelText()));
}
