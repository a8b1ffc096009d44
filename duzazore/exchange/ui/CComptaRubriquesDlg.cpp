#include "duzazore/exchange/ui/CComptaRubriquesDlg.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "duzazore/core/CLangState.h"
#include "duzazore/shell/HelpTopics.h"
#include "platform/Cp1252.h"
#include "platform/UiService.h"
#include "platformui/QtText.h"

namespace {

using State = CComptaRubriquesState;

constexpr int kHelp = 57670;
constexpr int kModesGroup = 1071;
constexpr int kFilesGroup = 1072;
constexpr int kFolderLabel = 1073;
constexpr int kNumberLabel = 1074;
constexpr int kPatternLabel = 1075;
constexpr int kHeaders[] = {1240, 1241, 1249, 1250, 1245, 1246};
constexpr int kEditIds[State::kElements] = {State::kDebit, State::kCredit, State::kVat, State::kAnalytic};
constexpr int kCalcIds[State::kElements] = {State::kCalcDebit, State::kCalcCredit, State::kCalcVat,
                                            State::kCalcAnalytic};

QString Text(int control)
{
    return platformui::ToQt(LangString(unsigned(State::kTemplate) * 100000u + unsigned(control)));
}

template <class T> T* Named(T* widget, int id)
{
    widget->setObjectName(QString::number(id));
    return widget;
}

}  // namespace

CComptaRubriquesDlg::CComptaRubriquesDlg(CComptaRubriquesState& state, QWidget* parent)
    : QDialog(parent)
    , m_state(state)
    , m_list(Named(new QTreeWidget(this), State::kList))
    , m_libelle(Named(new QLineEdit(this), State::kLibelle))
    , m_modes(new QButtonGroup(this))
    , m_secure(Named(new QCheckBox(Text(State::kSecure), this), State::kSecure))
    , m_folder(Named(new QLineEdit(this), State::kFolder))
    , m_number(Named(new QLineEdit(this), State::kNumber))
{
    setObjectName("CComptaRubriquesDlg");
    setWindowTitle(Text(0));
    QStringList headers;
    for (int id : kHeaders)
        headers << Text(id);
    m_list->setHeaderLabels(headers);
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->headerItem()->setTextAlignment(0, Qt::AlignRight | Qt::AlignVCenter);
    m_list->header()->setSectionResizeMode(0, QHeaderView::Fixed);
    m_list->header()->setStretchLastSection(true);
    const int widths[] = {50, 230, 80, 80, 130};
    for (int c = 0; c < 5; ++c)
        m_list->setColumnWidth(c, widths[c]);
    m_list->setMinimumSize(720, 220);

    auto* modes = Named(new QGroupBox(Text(kModesGroup), this), kModesGroup);
    auto* modeRow = new QHBoxLayout(modes);
    for (int i = 0; i < 3; ++i) {
        auto* radio = Named(new QRadioButton(Text(State::kFirstMode + i), modes), State::kFirstMode + i);
        m_modes->addButton(radio, i);
        modeRow->addWidget(radio);
    }
    modeRow->addStretch();

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* ok = Named(new QPushButton(Text(platform::kOk), this), platform::kOk);
    ok->setDefault(true);
    auto* cancel = Named(new QPushButton(Text(platform::kCancel), this), platform::kCancel);
    auto* help = Named(new QPushButton(Text(kHelp), this), kHelp);
    help->setAutoDefault(false);
    for (QPushButton* b : {ok, cancel, help})
        buttons->addWidget(b);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list, 1);
    layout->addWidget(modes);
    layout->addLayout(BuildEdits());
    layout->addWidget(m_secure);
    layout->addWidget(BuildFiles());
    layout->addLayout(buttons);

    m_secure->setChecked(m_state.m_secure);
    m_folder->setText(platformui::ToQt(m_state.m_folder));
    m_number->setText(platformui::ToQt(m_state.m_number));
    FillList();
    ShowRow();

    connect(m_list, &QTreeWidget::currentItemChanged, this, [this] {
        m_state.SelectRow(m_list->indexOfTopLevelItem(m_list->currentItem()));
        RefreshColumns();
        ShowRow();
    });
    connect(m_modes, &QButtonGroup::idClicked, this, [this](int mode) { m_state.m_mode = mode; });
    connect(m_libelle, &QLineEdit::textEdited, this,
            [this](const QString& text) { m_state.m_libelle = platformui::FromQt(text); });
    connect(m_secure, &QCheckBox::toggled, this, [this](bool on) {
        m_state.m_secure = on;
        UpdateStates();
    });
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(help, &QPushButton::clicked, this,
            [] { ShowHelp(ProgramHelpFile(), 0x20000 + State::kTemplate, 1); });
    UpdateStates();
}

QLayout* CComptaRubriquesDlg::BuildEdits()
{
    auto* grid = new QGridLayout;
    for (int e = 0; e < State::kElements; ++e) {
        m_edits[e] = Named(new QLineEdit(this), kEditIds[e]);
        auto* calc = Named(new QPushButton(Text(kCalcIds[e]), this), kCalcIds[e]);
        calc->setAutoDefault(false);
        auto* label = new QLabel(Text(kEditIds[e]), this);
        label->setBuddy(m_edits[e]);
        grid->addWidget(label, e, 0);
        grid->addWidget(m_edits[e], e, 1);
        grid->addWidget(calc, e, 2);
        const auto element = State::Element(e);
        connect(m_edits[e], &QLineEdit::textEdited, this, [this, element](const QString& text) {
            m_state.EditElement(element, platformui::FromQt(text));
            RefreshColumns();
        });
        connect(calc, &QPushButton::clicked, this, [this, element] {
            m_state.OnCalcul(element);
            ShowRow();
            RefreshColumns();
            if (m_state.m_focus != 0)
                m_edits[element]->setFocus();
        });
    }
    auto* libelle = new QLabel(Text(State::kLibelle), this);
    libelle->setBuddy(m_libelle);
    grid->addWidget(libelle, State::kElements, 0);
    grid->addWidget(m_libelle, State::kElements, 1, 1, 2);
    grid->setColumnStretch(1, 1);
    return grid;
}

QGroupBox* CComptaRubriquesDlg::BuildFiles()
{
    m_files = Named(new QGroupBox(Text(kFilesGroup), this), kFilesGroup);
    auto* browse = Named(new QPushButton(Text(State::kBrowse), m_files), State::kBrowse);
    browse->setAutoDefault(false);
    m_number->setMaximumWidth(80);
    auto* grid = new QGridLayout(m_files);
    grid->addWidget(Named(new QLabel(Text(kFolderLabel), m_files), kFolderLabel), 0, 0);
    grid->addWidget(m_folder, 0, 1);
    grid->addWidget(browse, 0, 2);
    auto* numberLabel = Named(new QLabel(Text(kNumberLabel), m_files), kNumberLabel);
    numberLabel->setBuddy(m_number);
    grid->addWidget(numberLabel, 1, 0);
    auto* numberRow = new QHBoxLayout;
    numberRow->addWidget(m_number);
    numberRow->addWidget(Named(new QLabel(Text(kPatternLabel), m_files), kPatternLabel));
    numberRow->addStretch();
    grid->addLayout(numberRow, 1, 1, 1, 2);
    grid->setColumnStretch(1, 1);
    connect(browse, &QPushButton::clicked, this, &CComptaRubriquesDlg::Browse);
    return m_files;
}

void CComptaRubriquesDlg::FillList()
{
    const QSignalBlocker block(m_list);
    m_list->clear();
    for (const State::Row& row : m_state.m_rows) {
        QStringList columns{platformui::ToQt(row.number), platformui::ToQt(row.name)};
        for (const std::string& element : row.elements)
            columns << platformui::ToQt(element);
        auto* item = new QTreeWidgetItem(m_list, columns);
        item->setTextAlignment(0, Qt::AlignRight | Qt::AlignVCenter);
    }
    if (m_state.m_row >= 0)
        m_list->setCurrentItem(m_list->topLevelItem(m_state.m_row));
}

void CComptaRubriquesDlg::RefreshColumns()
{
    for (int r = 0; r < int(m_state.m_rows.size()) && r < m_list->topLevelItemCount(); ++r) {
        QTreeWidgetItem* item = m_list->topLevelItem(r);
        for (int e = 0; e < State::kElements; ++e)
            item->setText(2 + e, platformui::ToQt(m_state.m_rows[size_t(r)].elements[e]));
    }
}

void CComptaRubriquesDlg::ShowRow()
{
    for (int e = 0; e < State::kElements; ++e) {
        m_edits[e]->setText(platformui::ToQt(m_state.m_edits[e]));
        m_edits[e]->setReadOnly(m_state.IsReadOnly(State::Element(e)));
    }
    m_libelle->setText(platformui::ToQt(m_state.m_libelle));
    if (QAbstractButton* radio = m_modes->button(m_state.m_mode))
        radio->setChecked(true);
}

void CComptaRubriquesDlg::UpdateStates()
{
    m_files->setEnabled(m_state.FolderEnabled());
}

void CComptaRubriquesDlg::Browse()
{
    m_state.m_folder = platformui::FromQt(m_folder->text());
    m_state.m_number = platformui::FromQt(m_number->text());
    platform::FileChoiceRequest request;
    request.save = true;
    request.defaultExtension = "TXT";
    request.initialFile = platform::Cp1252ToUtf8(m_state.BrowseFileName());
    request.overwritePrompt = true;
    if (const std::optional<std::string> chosen = platform::ChooseFile(request)) {
        m_state.OnBrowsed(*chosen);
        m_folder->setText(platformui::ToQt(m_state.m_folder));
    }
}

void CComptaRubriquesDlg::accept()
{
    m_state.m_libelle = platformui::FromQt(m_libelle->text());
    m_state.m_folder = platformui::FromQt(m_folder->text());
    m_state.m_number = platformui::FromQt(m_number->text());
    m_state.OnOK();
    QDialog::accept();
}
