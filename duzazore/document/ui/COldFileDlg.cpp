#include "duzazore/document/ui/COldFileDlg.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QVBoxLayout>

#include "duzazore/core/CLangState.h"
#include "duzazore/core/TextUtil.h"
#include "duzazore/document/COldFileDlgState.h"
#include "duzazore/shell/ui/DlgRows.h"
#include "platformui/QtText.h"

namespace {

constexpr int kIcon = 128;

}  // namespace

COldFileDlg::COldFileDlg(const COldFileDlgState& state, QWidget* parent)
    : QDialog(parent)
{
    constexpr int t = COldFileDlgState::kTemplate;
    setObjectName("COldFileDlg");
    setWindowTitle(platformui::ToQt(LangString(t * 100000)));
    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    auto* icon = new QLabel(this);
    icon->setObjectName(QString::number(kIcon));
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
    row->addWidget(icon, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    for (int id : {COldFileDlgState::kSavedWith, COldFileDlgState::kNoWayBack}) {
        std::string text = LangString(t * 100000 + id);
        for (int n = 0; n < 3; ++n)
            SubstituteArg(text, state.m_texts[size_t(n)], n + 1);
        auto* label = new QLabel(platformui::ToQt(text), this);
        label->setObjectName(QString::number(id));
        label->setWordWrap(true);
        label->setMinimumWidth(360);
        texts->addWidget(label);
    }
    row->addLayout(texts, 1);
    layout->addLayout(row);
    layout->addLayout(OkCancelRow(this, t));
}
