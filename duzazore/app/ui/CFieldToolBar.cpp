#include "duzazore/app/ui/CFieldToolBar.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include <algorithm>

#include "duzazore/app/DesignBarRules.h"
#include "duzazore/core/CLangState.h"
#include "duzazore/shell/ui/CCommandManager.h"
#include "duzazore/shell/ui/CommandIcon.h"
#include "duzazore/shell/ui/DlgHelpers.h"
#include "duzazore/shell/ui/ProgramPicture.h"
#include "kestromui/WindowHelpers.h"
#include "platformui/QtText.h"

namespace {

constexpr int kIconWidth = 50;
constexpr int kFieldsWidth = 250;
constexpr int kLanguagesWidth = 100;
constexpr int kTextWidth = 200;
// Rows the drop-down lists show (200 and 600 pixels of rows).
constexpr int kLanguageRows = 12;
constexpr int kFieldRows = 36;
constexpr int32_t kNoField = -99;
constexpr int kEndDrawing = 802;

QComboBox* MakeCombo(int id, int width, int rows)
{
    auto* combo = new QComboBox;
    combo->setObjectName(QString::number(id));
    combo->setFixedWidth(width);
    combo->setMaxVisibleItems(rows);
    return combo;
}

}  // namespace

CFieldToolBar::CFieldToolBar(CCommandManager& commands, QWidget* parent)
    : QToolBar(parent)
    , m_icon(new QLabel)
    , m_fields(MakeCombo(1004, kFieldsWidth, kFieldRows))
    , m_languages(MakeCombo(1002, kLanguagesWidth, kLanguageRows))
    , m_text(new QLineEdit)
{
    setObjectName("DesignBar");
    setToolButtonStyle(Qt::ToolButtonIconOnly);
    m_icon->setFixedWidth(kIconWidth);
    m_icon->setAlignment(Qt::AlignCenter);
    m_text->setObjectName("109");
    m_text->setFixedWidth(kTextWidth);
    connect(m_text, &QLineEdit::textEdited, this, [this] {
        if (onTextEdited)
            onTextEdited();
    });
    connect(m_fields, &QComboBox::activated, this, [this] {
        if (onFieldChosen)
            onFieldChosen();
    });
    connect(m_languages, &QComboBox::activated, this, [this] {
        if (onLanguageChosen)
            onLanguageChosen();
    });
    std::vector<QAction*> group;
    for (int position : designbar::Positions()) {
        if (position == 0) {
            addWidget(m_icon);
        } else if (position == -1) {
            m_fieldsPlace = addWidget(m_fields);
            m_languagesPlace = addWidget(m_languages);
            m_textPlace = addWidget(m_text);
        } else if (position == -2) {
            m_separators.emplace_back(addSeparator(), group);
            group.clear();
        } else {
            if (position == kEndDrawing) {
                // Drawing's end and cancel keep to the bar's right edge.
                auto* spacer = new QWidget;
                spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
                addWidget(spacer);
            }
            QAction* action = commands.Action(position, LangString(unsigned(position)));
            action->setIcon(CommandIcon(position));
            auto* button = new QToolButton;
            button->setObjectName(QString::number(position));
            button->setDefaultAction(action);
            button->setAutoRaise(true);
            QAction* place = addWidget(button);
            // The bar's place hands its own enabled state to the button
            // whenever it is shown or hidden: it follows the command.
            place->setEnabled(action->isEnabled());
            connect(action, &QAction::changed, place,
                    [place, action] { place->setEnabled(action->isEnabled()); });
            m_buttons.emplace_back(position, place);
            group.push_back(place);
        }
    }
}

void CFieldToolBar::SetMode(int kind, rub::FieldId field, const CRubriqueTable* table, int language)
{
    m_kind = kind;
    m_field = field;
    const int icon = designbar::KindIcon(kind);
    m_icon->setPixmap(icon < 0 ? QPixmap() : ProgramPicture(icon));
    m_icon->setToolTip(platformui::ToQt(LangString(unsigned(kind))));

    const designbar::Control control = designbar::ControlOf(kind);
    m_languagesPlace->setVisible(control == designbar::Control::kLanguageList);
    m_fieldsPlace->setVisible(control == designbar::Control::kFieldList);
    m_textPlace->setVisible(control == designbar::Control::kText);
    if (control == designbar::Control::kLanguageList)
        FillLanguages(language);
    else if (control == designbar::Control::kFieldList)
        FillFields(table);
    else if (control == designbar::Control::kText)
        m_text->selectAll();

    for (const auto& [command, place] : m_buttons)
        place->setVisible(designbar::ButtonShown(command, kind, field));
    for (const auto& [separator, before] : m_separators)
        separator->setVisible(
            std::any_of(before.begin(), before.end(), [](QAction* a) { return a->isVisible(); }));
    update();
}

void CFieldToolBar::FillFields(const CRubriqueTable* table)
{
    m_fields->clear();
    if (table == nullptr)
        return;
    const auto entries = designbar::FieldEntries(*table, m_kind, m_field);
    for (const designbar::Entry& entry : entries)
        m_fields->addItem(platformui::ToQt(entry.text), entry.data);
    m_fields->setCurrentIndex(designbar::FieldSelection(entries, m_kind, m_field));
    SetComboDropWidth(m_fields, 0, nullptr);
}

void CFieldToolBar::FillLanguages(int language)
{
    m_languages->clear();
    for (const std::string& name : designbar::LanguageNames())
        m_languages->addItem(platformui::ToQt(name));
    m_languages->setCurrentIndex(language < m_languages->count() ? language : -1);
}

void CFieldToolBar::SetText(const QString& text)
{
    m_text->setText(text);
}

QString CFieldToolBar::GetText() const
{
    return m_text->text();
}

void CFieldToolBar::SelectField(int32_t field)
{
    m_fields->setCurrentIndex(ComboFindItemData(m_fields, field));
}

int32_t CFieldToolBar::GetField() const
{
    return m_fields->currentIndex() < 0 ? kNoField : m_fields->currentData().toInt();
}

int CFieldToolBar::GetLanguage() const
{
    return m_languages->currentIndex();
}

std::vector<int> CFieldToolBar::Commands() const
{
    std::vector<int> commands;
    for (const auto& button : m_buttons)
        commands.push_back(button.first);
    return commands;
}
