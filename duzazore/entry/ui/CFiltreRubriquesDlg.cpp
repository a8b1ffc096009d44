#include "duzazore/entry/ui/CFiltreRubriquesDlg.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "duzazore/core/CLangState.h"
#include "duzazore/entry/CFiltreRubriquesState.h"
#include "duzazore/shell/ui/DlgRows.h"
#include "platformui/QtText.h"

namespace {

constexpr int t = CFiltreRubriquesState::kTemplate;

QString Text(int id)
{
    return platformui::ToQt(LangString(unsigned(t) * 100000 + unsigned(id)));
}

}  // namespace

CFiltreRubriquesDlg::CFiltreRubriquesDlg(CFiltreRubriquesState& state, QWidget* parent)
    : QDialog(parent)
    , m_state(state)
    , m_include(new QLineEdit(platformui::ToQt(state.m_include), this))
    , m_exclude(new QLineEdit(platformui::ToQt(state.m_exclude), this))
{
    setObjectName("CFiltreRubriquesDlg");
    setWindowTitle(Text(0));
    auto* layout = new QVBoxLayout(this);
    const auto group = [&](int title, std::initializer_list<int> ids) {
        auto* box = new QGroupBox(Text(title), this);
        auto* grid = new QGridLayout(box);
        int n = 0;
        for (int id : ids) {
            auto* check = new QCheckBox(Text(id), box);
            check->setObjectName(QString::number(id));
            check->setChecked(state.IsChecked(id));
            grid->addWidget(check, n / 3, n % 3);
            ++n;
        }
        layout->addWidget(box);
    };
    group(1201, {901, 902, 903, 904, 910});
    group(1202, {905, 906, 907, 909, 908});
    auto* sort = new QHBoxLayout;
    for (int id : {CFiltreRubriquesState::kByName, CFiltreRubriquesState::kByNumber,
                   CFiltreRubriquesState::kUnsorted}) {
        auto* radio = new QRadioButton(Text(id), this);
        radio->setObjectName(QString::number(id));
        radio->setChecked(state.SortRadio() == id);
        sort->addWidget(radio);
    }
    layout->addLayout(sort);
    for (auto [edit, id] : {std::pair{m_include, CFiltreRubriquesState::kInclude},
                            std::pair{m_exclude, CFiltreRubriquesState::kExclude}}) {
        layout->addWidget(new QLabel(Text(id + 1000), this));
        edit->setObjectName(QString::number(id));
        layout->addWidget(edit);
    }
    layout->addLayout(OkCancelRow(this, t));
    m_include->setFocus();
}

// Both ways of closing hand back what the controls hold.
void CFiltreRubriquesDlg::done(int result)
{
    uint32_t bits = 0;
    for (const CFiltreRubriquesState::Box& box : CFiltreRubriquesState::kBoxes) {
        auto* check = findChild<QCheckBox*>(QString::number(box.id));
        if (check != nullptr && check->isChecked())
            bits |= box.bit;
    }
    int sort = CFiltreRubriquesState::kUnsorted;
    for (int id : {CFiltreRubriquesState::kByName, CFiltreRubriquesState::kByNumber}) {
        auto* radio = findChild<QRadioButton*>(QString::number(id));
        if (radio != nullptr && radio->isChecked())
            sort = id;
    }
    m_state.Close(platformui::FromQt(m_include->text()), platformui::FromQt(m_exclude->text()), bits, sort);
    QDialog::done(result);
}
