#include "install/ui/CSearchDlg.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QVBoxLayout>

#include "install/pages/CSearchState.h"

CSearchDlg::CSearchDlg(CSearchState& state, const QString& caption, const QString& text, QWidget* parent)
    : QDialog(parent)
    , m_state(state)
{
    setObjectName(QString::number(CSearchState::kTemplate));
    setWindowTitle(caption);
    auto* icon = new QLabel(this);
    icon->setPixmap(QApplication::style()->standardIcon(QStyle::SP_FileDialogContentsView).pixmap(32, 32));
    auto* label = new QLabel(text, this);
    m_folder = new QLabel(this);
    m_folder->setObjectName("127");
    m_folder->setMinimumWidth(360);
    auto* texts = new QVBoxLayout;
    texts->addWidget(label);
    texts->addWidget(m_folder);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(icon, 0, Qt::AlignTop);
    layout->addLayout(texts, 1);
    Refresh();
}

void CSearchDlg::Refresh()
{
    m_folder->setText(QString::fromStdString(m_state.folder));
}

void CSearchDlg::Pump()
{
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

int CSearchDlg::RunModal(int, const std::function<int()>& tick)
{
    for (;;) {
        if (const int result = tick())
            return result;
        Pump();
    }
}
