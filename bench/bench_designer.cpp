// One repaint of the model's pay slip as the designer shows it while
// drawing (bands, labels, grid and margins at one layout unit per pixel),
// side by side with filling the same page image, the floor of any repaint.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include "bench/ModelDocument.h"
#include "duzazore/layout/CGraList.h"
#include "duzazore/layout/ui/CPainterSurface.h"

namespace {

// One layout unit per pixel, as in the designer view.
constexpr double kScreenDpi = 101.6;

void StartGui()
{
    static int argc = 1;
    static char name[] = "bench_designer";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(argc, argv);
}

CGraList* Slip(const CDuzazoreDoc& doc)
{
    for (int slot = 0; slot < CDuzazoreDoc::kPresentationSlots; ++slot) {
        CGraList* list = doc.GetPresentation(slot);
        if (list != nullptr && list->GetKind() == CGraList::kEachEmployee)
            return list;
    }
    return nullptr;
}

QImage PageImage(const CGraList& slip)
{
    QImage image(slip.GetPageWidth() * 4, slip.GetPageHeight() * 4, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// The model document's pay slip, made once; the benchmark is skipped
// without it.
CGraList* ModelSlip(benchmark::State& state)
{
    StartGui();
    static const std::unique_ptr<CDuzazoreDoc> doc = MakeModelDocument(1);
    CGraList* slip = doc ? Slip(*doc) : nullptr;
    if (slip == nullptr)
        state.SkipWithError("the model's pay slip is missing");
    return slip;
}

void BM_DesignRepaint(benchmark::State& state)
{
    CGraList* slip = ModelSlip(state);
    if (slip == nullptr)
        return;
    QImage image = PageImage(*slip);
    for (auto _ : state) {
        QPainter painter(&image);
        painter.fillRect(image.rect(), Qt::white);
        CPainterSurface dc(painter, kScreenDpi);
        slip->ResetCollapse();
        slip->Draw(dc, true);
    }
    state.counters["objects"] = double(slip->GetObjectList().size());
}
BENCHMARK(BM_DesignRepaint)->Unit(benchmark::kMillisecond);

void BM_FillPage(benchmark::State& state)
{
    CGraList* slip = ModelSlip(state);
    if (slip == nullptr)
        return;
    QImage image = PageImage(*slip);
    for (auto _ : state) {
        QPainter painter(&image);
        painter.fillRect(image.rect(), Qt::white);
    }
}
BENCHMARK(BM_FillPage)->Unit(benchmark::kMillisecond);

}  // namespace
