// The background work done once per background or size change, and the border
// painted on every paint, each beside the plainest way to touch as many pixels.

#include "ui/drawing/Background.h"
#include "ui/drawing/Wash.h"
#include "ui/drawing/WindowBorder.h"

#include <benchmark/benchmark.h>
#include <cstring>

namespace {

constexpr int W = 300;
constexpr int H = 550;
const QRgb Colour = qRgb(245, 240, 225);

QImage PaperBackground()
{
    return BuildBackground(W, H, Colour, QStringLiteral("pattern"), {}, {}, QStringLiteral("paper"))
        .Image;
}

// Floor for building: a fresh picture of the panel's size filled with one colour.
void FillFloor(benchmark::State& state)
{
    for (auto _ : state) {
        QImage image(W, H, QImage::Format_RGB32);
        image.fill(Colour);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(FillFloor);

void BuildPaperBackground(benchmark::State& state)
{
    for (auto _ : state) {
        const QImage image = PaperBackground();
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BuildPaperBackground);

// Floor for the wash: copying the background's bytes into a fresh picture.
void CopyFloor(benchmark::State& state)
{
    const QImage source = PaperBackground();
    for (auto _ : state) {
        QImage copy(source.size(), source.format());
        std::memcpy(copy.bits(), source.constBits(),
                    static_cast<std::size_t>(source.sizeInBytes()));
        benchmark::DoNotOptimize(copy.constBits());
    }
}
BENCHMARK(CopyFloor);

void Wash(benchmark::State& state)
{
    const QImage source = PaperBackground();
    for (auto _ : state) {
        const QImage wash = MakeWash(source, qRgb(255, 255, 255), 0.6f);
        benchmark::DoNotOptimize(wash.constBits());
    }
}
BENCHMARK(Wash);

// Floor for a paint: drawing the background, as every paint of the panel does.
void PaintFloor(benchmark::State& state)
{
    const QImage background = PaperBackground();
    QImage canvas(W, H, QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter painter(&canvas);
        painter.drawImage(0, 0, background);
    }
    benchmark::DoNotOptimize(canvas.constBits());
}
BENCHMARK(PaintFloor);

void PaintWithBorder(benchmark::State& state)
{
    const QImage background = PaperBackground();
    QImage canvas(W, H, QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter painter(&canvas);
        painter.drawImage(0, 0, background);
        DrawWindowBorder(painter, W, H, weRight, 14, qRgb(110, 108, 101), background);
    }
    benchmark::DoNotOptimize(canvas.constBits());
}
BENCHMARK(PaintWithBorder);

} // namespace

BENCHMARK_MAIN();
