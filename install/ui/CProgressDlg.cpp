#include "install/ui/CProgressDlg.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QProgressBar>
#include <QVBoxLayout>

#include "install/pages/CProgressState.h"
#include "install/ui/CInstallPage.h"

namespace {

QLabel* Line(int id, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::number(id));
    label->setWordWrap(true);
    label->setMinimumHeight(2 * label->fontMetrics().lineSpacing());
    return label;
}

}  // namespace

CProgressDlg::CProgressDlg(CProgressState& state, QWidget* parent)
    : QDialog(parent)
    , m_state(state)
{
    setObjectName(QString::number(CProgressState::kTemplate));
    setWindowTitle(QString::fromStdString(state.caption));
    auto* picture = new QLabel(this);
    picture->setObjectName("118");
    picture->setFixedSize(143, 288);
    picture->setPixmap(QPixmap(CInstallPage::PicturePath(state.picture)));
    auto* running =
        new QLabel(CInstallPage::Text(state.Messages(), CProgressState::kTemplate * 100000 + 124), this);
    running->setObjectName("124");
    m_file = Line(102, this);
    m_folder = Line(104, this);
    m_bar = new QProgressBar(this);
    m_bar->setObjectName("136");
    m_bar->setRange(0, 100);
    auto* body = new QVBoxLayout;
    body->addWidget(running);
    body->addSpacing(24);
    body->addWidget(m_file);
    body->addWidget(m_folder);
    body->addSpacing(12);
    body->addWidget(m_bar);
    body->addStretch();
    auto* top = new QHBoxLayout;
    top->addWidget(picture, 0, Qt::AlignTop);
    top->addSpacing(12);
    top->addLayout(body, 1);
    auto* separator = new QFrame(this);
    separator->setObjectName("119");
    separator->setFrameShape(QFrame::HLine);
    separator->setFrameShadow(QFrame::Sunken);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addWidget(separator);
    setMinimumSize(560, 360);
    Refresh();
}

void CProgressDlg::Refresh()
{
    m_file->setText(QString::fromStdString(m_state.fileText));
    m_folder->setText(QString::fromStdString(m_state.folderText));
    m_bar->setValue(m_state.percent);
}

void CProgressDlg::Pump()
{
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

int CProgressDlg::RunModal(int, const std::function<int()>& tick)
{
    for (;;) {
        if (const int result = tick())
            return result;
        Pump();
    }
}
