#include "duzazore/entry/ui/CRubriqueCategoryBoxes.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QRadioButton>

#include "duzazore/core/CLangState.h"
#include "duzazore/entry/CCalculState.h"
#include "duzazore/entry/CRubriqueCategories.h"
#include "platformui/QtText.h"

CRubriqueCategoryBoxes::CRubriqueCategoryBoxes(const CRubriqueCategories& categories,
                                               std::function<void(int radio)> onPreset,
                                               std::function<void(int box, bool checked)> onBox,
                                               QWidget* parent)
    : QWidget(parent)
    , m_categories(categories)
{
    auto* boxes = new QGridLayout(this);
    boxes->setContentsMargins(0, 0, 0, 0);
    boxes->setHorizontalSpacing(2);
    boxes->setVerticalSpacing(0);
    auto* presetGroup = new QButtonGroup(this);
    presetGroup->setExclusive(false);
    for (int i = 0; i < CRubriqueCategories::kBoxCount; ++i) {
        const int box = CRubriqueCategories::kFirstBox + i;
        // Two columns of seven: a preset radio beside each of the first twelve.
        const int column = (i / 7) * 2;
        const int line = i % 7;
        if (i < 12) {
            const int preset = CRubriqueCategories::kFirstPreset + i;
            auto* radio = new QRadioButton(this);
            radio->setObjectName(QString::number(preset));
            radio->setAutoExclusive(false);
            m_presets[size_t(i)] = radio;
            presetGroup->addButton(radio);
            connect(radio, &QRadioButton::clicked, this, [onPreset, preset] { onPreset(preset); });
            boxes->addWidget(radio, line, column);
        }
        const QString text =
            platformui::ToQt(LangString(unsigned(CCalculState::kTemplate) * 100000u + unsigned(box)));
        m_boxes[size_t(i)] = new QCheckBox(text, this);
        m_boxes[size_t(i)]->setObjectName(QString::number(box));
        connect(m_boxes[size_t(i)], &QCheckBox::clicked, this,
                [onBox, box](bool checked) { onBox(box, checked); });
        boxes->addWidget(m_boxes[size_t(i)], line, column + 1);
    }
    boxes->setColumnStretch(1, 1);
    boxes->setColumnStretch(3, 1);
}

void CRubriqueCategoryBoxes::Show()
{
    for (int i = 0; i < 12; ++i)
        m_presets[size_t(i)]->setChecked(m_categories.Preset() == CRubriqueCategories::kFirstPreset + i);
    for (int i = 0; i < CRubriqueCategories::kBoxCount; ++i) {
        const int box = CRubriqueCategories::kFirstBox + i;
        m_boxes[size_t(i)]->setChecked(m_categories.IsChecked(box));
        m_boxes[size_t(i)]->setEnabled(m_categories.IsEnabled(box));
    }
}
