// Print and preview commands of a document window.
#include "duzazore/document/ui/CPrintRunner.h"

#include <QApplication>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include <optional>

#include "duzazore/document/CChoixImpressionState.h"
#include "duzazore/document/CPrintView.h"
#include "duzazore/document/ui/CPagePrinter.h"
#include "duzazore/document/ui/CPrintProgress.h"

CPrintRunner::CPrintRunner(CPrintView& view, QWidget* parent)
    : QObject(parent)
    , m_view(view)
    , m_parent(parent)
    , m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    askPrinter = [this](QPrinter& printer) {
        QPrintDialog dialog(&printer, m_parent);
        dialog.setOption(QAbstractPrintDialog::PrintPageRange);
        return dialog.exec() == QDialog::Accepted;
    };
}

CPrintRunner::~CPrintRunner() = default;

QPrinter& CPrintRunner::ProgramPrinter()
{
    // Kept until the process ends: a printer must not outlive the
    // application's print support at exit.
    static QPrinter* printer = new QPrinter(QPrinter::HighResolution);
    return *printer;
}

bool CPrintRunner::StartJob(bool preview, bool asBefore)
{
    CPrintChoice choice;
    if (!asBefore && (m_view.IsBusy() || !CChoixImpressionState::Ask(m_view.GetDocument(), choice)))
        return false;
    if (!m_view.PreparePrint(preview, asBefore ? nullptr : &choice))
        return false;
    CPrintLayout::Result built = CPrintLayout::kReady;
    {
        // The wait closes before a question of the job: shown over it, the
        // question would be behind the wait, out of reach of the keys.
        std::optional<CPrintProgress> progress(std::in_place, m_parent, progressAfterMs);
        m_view.onProgress = [&progress](int done, int total) {
            if (progress)
                progress->Step(done, total);
        };
        m_view.beforeMessage = [this, &progress] {
            progress.reset();
            // The window the wait covered has the focus back at once: the
            // question is its child, in front of it.
            if (m_parent != nullptr) {
                m_parent->window()->activateWindow();
                QApplication::setActiveWindow(m_parent->window());
            }
        };
        built = m_view.BeginPrinting();
        m_view.onProgress = nullptr;
        m_view.beforeMessage = nullptr;
    }
    if (built != CPrintLayout::kReady || m_view.GetPageCount() == 0) {
        // Said once the progress has gone.
        if (built == CPrintLayout::kReady)
            m_view.TellNoSalary();
        EndJob();
        return false;
    }
    const QString chosen = ProgramPrinter().printerName();
    if (!chosen.isEmpty() && m_printer->outputFormat() == QPrinter::NativeFormat)
        m_printer->setPrinterName(chosen);
    CPagePrinter::SetPaper(*m_view.GetHead(), *m_printer);
    m_printer->setFromTo(1, m_view.GetPageCount());
    return true;
}

void CPrintRunner::Print(bool asBefore)
{
    if (!StartJob(false, asBefore))
        return;
    if (asBefore || askPrinter(*m_printer)) {
        const bool range = m_printer->printRange() == QPrinter::PageRange;
        DrawPages(*m_printer, range ? m_printer->fromPage() : 0, range ? m_printer->toPage() : 0);
    }
    EndJob();
}

QPrintPreviewDialog* CPrintRunner::Preview()
{
    if (!StartJob(true, false))
        return nullptr;
    auto* dialog = new QPrintPreviewDialog(m_printer.get(), m_parent);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QPrintPreviewDialog::paintRequested, this,
            [this](QPrinter* printer) { DrawPages(*printer, 0, 0); });
    connect(dialog, &QDialog::finished, this, [this] { EndJob(); });
    m_preview = dialog;
    dialog->open();
    return dialog;
}

void CPrintRunner::DrawPages(QPrinter& printer, int32_t first, int32_t last)
{
    CPrintProgress progress(m_parent, progressAfterMs);
    CPagePrinter::Print(m_view, printer, first, last,
                        [&progress](int32_t page, int32_t count) { progress.Step(page, count); });
}

bool CPrintRunner::ClosePreview()
{
    if (m_preview == nullptr)
        return false;
    m_preview->close();
    return true;
}

void CPrintRunner::EndJob()
{
    m_view.EndPrinting();
    // The preview window is still closing: the document's views are
    // brought back once it has gone.
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_view.PrintDone();
            if (onJobDone)
                onJobDone();
        },
        Qt::QueuedConnection);
}
