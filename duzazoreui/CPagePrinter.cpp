// Printing the pages of a print job.
#include "duzazoreui/CPagePrinter.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>

#include <algorithm>

#include "duzazore/layout/CGraList.h"
#include "duzazore/layout/CPrintLayout.h"
#include "duzazoreui/CPainterSurface.h"

bool CPagePrinter::Print(const CPrintLayout& layout, const CGraList& paper, QPrinter& printer, int32_t first,
                         int32_t last)
{
    const int32_t count = int32_t(layout.GetPages().size());
    // Zero or less means no bound: with 3 pages, 0 and 0 give 1 to 3, and a last of 9 is cut to 3.
    first = first > 0 ? first : 1;
    last = last > 0 ? std::min(last, count) : count;
    // Layout coordinates start at the paper's edge.
    printer.setFullPage(true);
    // The paper's measures are taken as millimetres. Page settings are made before the painter
    // begins, so that they hold from the first page.
    const QSizeF size(paper.GetPageWidth(), paper.GetPageHeight());
    printer.setPageSize(QPageSize(size, QPageSize::Millimeter));
    printer.setPageOrientation(size.height() < size.width() ? QPageLayout::Landscape : QPageLayout::Portrait);
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    for (int32_t n = first; n <= last; ++n) {
        // begin() has already opened the first page; a new one here would leave a blank sheet in
        // front.
        if (n > first)
            printer.newPage();
        CPainterSurface dc(painter, printer.resolution());
        // Page numbers count from 1, DrawPage from 0.
        layout.DrawPage(dc, n - 1);
    }
    painter.end();
    return true;
}
