// The platform's picture and upload helpers: a frame of stretched nine-slice panels (allocations per frame),
// a turned card blended pixel by pixel, pooled objects taken and returned, and the avatar upload's encoding
// (JPEG at 70, Base64, form body).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <vector>

#include "Common/System/Convert.h"
#include "Platform/Core/Engine.h"
#include "Platform/Desktop/UiBackend.h"
#include "Platform/Net/WebForm.h"
#include "Platform/Pool/ObjectPool.h"
#include "Platform/Rendering/ImageConversion.h"
#include "Platform/Rendering/Paint.h"
#include "Platform/Rendering/SoftwareRaster.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/DefaultControls.h"
#include "Platform/UI/Image.h"
#include "bench/Support/CountingAllocator.h"

namespace {

using namespace Platform;
namespace DC = UI::DefaultControls;

// Times five pieces of picture work, each benchmark building its inputs before its loop so that
// only the repeated work is measured. The panel and pool cases do a few unmeasured rounds before
// reading the allocation count, which keeps first-use work out of their averages. The turned card
// goes straight to the rasteriser without an engine, the upload rebuilds its whole body in every
// pass, and the decoding case reads resident memory only after its timed loop.
void HundredSlicedPanelsFrame(benchmark::State& state) {
    Engine engine;
    engine.SetBackend(std::make_shared<Desktop::HeadlessBackend>(960, 540));
    UI::Canvas::SetReferenceResolution({1920, 1080});
    auto& canvas = DC::CreateCanvas(engine.GetScene(), "Canvas").GameObject();
    auto panel = Rendering::Paint::RoundedPanel(24, Rendering::Color::White(), Rendering::Color::Black(), 3);
    for (int i = 0; i < 100; ++i) {
        // A grid of ten columns and ten rows, each panel one unit wider than the last, so no two
        // stretch to the same size. Panel 37 is in column 7, row 3: x = 7 * 180 - 810 = 450, y = 3
        // * 100 - 450 = -150, width 197.
        auto& image = DC::CreateImage(canvas, "Panel", Rendering::Color::White(),
                                      {static_cast<float>(i % 10 * 180 - 810), static_cast<float>(i / 10 * 100 - 450)},
                                      {160.f + i, 80});
        image.sprite = panel;
        image.type = UI::Image::Type::Sliced;
    }
    for (int i = 0; i < 3; ++i)
        engine.Step(1.0 / 60);
    long long before = BenchSupport::Allocations();
    for (auto _ : state)
        engine.Step(1.0 / 60);
    state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(BenchSupport::Allocations() - before) /
                                                        static_cast<double>(state.iterations()));
}
BENCHMARK(HundredSlicedPanelsFrame)->Unit(benchmark::kMicrosecond);

// A card-sized picture (216x275, as a hand card's shadow is drawn at 1920x1080) turned by 7 degrees and blended
// over a target, as a card in flight is: nanoseconds a pixel drawn. Arguments: eight lanes (AVX2) or four,
// and whether the picture's clear middle (a shadow's) is passed over.
void TurnedPictureBlend(benchmark::State& state) {
    namespace R = Rendering::detail;
    const int w = 216, h = 275;
    std::vector<std::uint32_t> picture(static_cast<std::size_t>(w) * h), target(640 * 480, 0xff305a1eu);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Columns 39 to 177 and rows 39 to 235 are clear: 139 * 197 = 27,383 of the 59,400
            // pixels, or about 46%.
            const bool middle = x > 38 && x < 178 && y > 38 && y < 236; // clear, as a shadow's middle is
            // Outside the middle the top byte is 0x80 and x ^ y varies the low bits: x = 100, y =
            // 10 gives 0x8000006e.
            picture[static_cast<std::size_t>(y) * w + x] = middle ? 0 : 0x80000000u | static_cast<std::uint32_t>(x ^ y);
        }
    const R::Bitmap source{picture.data(), w, h, w};
    R::SoftwareRaster raster;
    raster.UseAvx2(state.range(0) != 0);
    raster.Begin({target.data(), 640, 480, 640}, true);
    const R::PixelRect clear = state.range(1) ? R::SoftwareRaster::ClearMiddle(source) : R::PixelRect{};
    const float c = std::cos(0.122f), s = std::sin(0.122f);
    float x[4], y[4];
    const float cx[4] = {0, 0, w, w}, cy[4] = {h, 0, 0, h};
    for (int i = 0; i < 4; ++i) {
        // Turns each corner about the picture's centre, then moves that centre to (200.3, 240.6).
        // Corner 0, (0, 275), lands near (76.4, 363.9). The whole turned card stays inside the
        // 640x480 target, so nothing is clipped and w * h remains a fair pixel count.
        x[i] = 200.3f + (cx[i] - w / 2.f) * c - (cy[i] - h / 2.f) * s;
        y[i] = 240.6f + (cx[i] - w / 2.f) * s + (cy[i] - h / 2.f) * c;
    }
    for (auto _ : state) {
        raster.Quad(x, y, &source, {0, 0, static_cast<float>(w), static_cast<float>(h)}, {255, 255, 255, 255}, true,
                    clear);
        benchmark::DoNotOptimize(target.data());
    }
    // Pixels per second, inverted, is seconds per pixel: 59,400 pixels in 59.4 microseconds give
    // 1e-9, printed as 1n. The divisor is the full picture even when the clear middle is passed
    // over, so that saving shows as a lower figure.
    state.counters["ns/pixel"] =
        benchmark::Counter(static_cast<double>(w) * h * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    // Stays 0 when eight lanes were asked for on a machine without AVX2.
    state.counters["avx2"] = R::SoftwareRaster::HasAvx2() && state.range(0);
}
BENCHMARK(TurnedPictureBlend)->Args({0, 0})->Args({1, 0})->Args({1, 1})->Unit(benchmark::kMicrosecond);

void PoolTakeAndReturnTen(benchmark::State& state) {
    int made = 0;
    Pool::ObjectPool<int*> pool([&] { return new int(made++); }, {}, {}, [](int*& p) { delete p; }, true, 10, 10000);
    int* taken[10];
    // Ten are taken before any goes back, so the pool has to make ten ints here, ahead of the
    // count.
    for (auto& p : taken)
        p = pool.Get();
    for (auto* p : taken)
        pool.Release(p);
    long long before = BenchSupport::Allocations();
    for (auto _ : state) {
        for (auto& p : taken)
            p = pool.Get();
        for (auto* p : taken)
            pool.Release(p);
    }
    state.counters["allocs/iter"] = benchmark::Counter(static_cast<double>(BenchSupport::Allocations() - before) /
                                                       static_cast<double>(state.iterations()));
    pool.Clear();
}
BENCHMARK(PoolTakeAndReturnTen);

void AvatarUploadBody(benchmark::State& state) {
    auto picture = Rendering::Texture::Create(256, 256);
    Rendering::Paint::FillCircle(*picture, 128, 128, 120, Rendering::Color::FromRgba8(200, 120, 40));
    Rendering::Paint::BlitText(*picture, "ЖК", 90, Rendering::Color::White(), 128, 128);
    std::size_t bytes = 0;
    for (auto _ : state) {
        auto jpeg = Rendering::ImageConversion::EncodeToJPG(*picture, 70);
        Net::WebForm form;
        // The view only points into jpeg, which lives until the end of the pass. Base64 turns
        // every three bytes into four characters, so the body is larger than the JPEG.
        form.AddField("data", System::Convert::ToBase64String(
                                  std::string_view(reinterpret_cast<const char*>(jpeg.data()), jpeg.size())));
        auto body = form.Data();
        bytes = body.size();
        benchmark::DoNotOptimize(body);
    }
    state.counters["body bytes"] = static_cast<double>(bytes);
}
BENCHMARK(AvatarUploadBody)->Unit(benchmark::kMicrosecond);

// Resident memory of the process, in MB.
double ResidentMb() {
    long pages = 0, resident = 0;
    if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
        // The second field is the resident page count. A file that can't be opened or parsed gives
        // 0 MB; 25,600 pages of 4,096 bytes give 100 MB.
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / (1 << 20);
}

// A downloaded 4096 x 4096 avatar (a PNG of four one-coloured quarters), decoded whole (0) or to the side it
// is shown at, 512 (1); "kept MB" is what two such pictures hold resident.
void AvatarDecode4096(benchmark::State& state) {
    auto big = Rendering::Texture::Create(4096, 4096);
    for (int y = 0; y < 4096; ++y)
        for (int x = 0; x < 4096; ++x)
            big->SetPixel(x, y,
                          {static_cast<std::uint8_t>(x < 2048 ? 200 : 30), 60,
                           static_cast<std::uint8_t>(y < 2048 ? 200 : 30), 255});
    const auto png = Rendering::ImageConversion::EncodeToPNG(*big);
    // The decodes need only the PNG bytes, so the source picture is let go first.
    big.reset();
    const bool fit = state.range(0) != 0;
    auto decode = [&] {
        return fit ? Rendering::Texture::DecodeToFit(png.data(), png.size(), 512)
                   : Rendering::Texture::Decode(png.data(), png.size());
    };
    for (auto _ : state)
        benchmark::DoNotOptimize(decode());
    // Read after the timed decodes, so memory the process still holds from them is in the
    // baseline. Both pictures must stay alive until the second reading.
    const double before = ResidentMb();
    auto first = decode(), second = decode();
    state.counters["kept MB"] = ResidentMb() - before;
    state.counters["PNG KB"] = static_cast<double>(png.size()) / 1024;
}
BENCHMARK(AvatarDecode4096)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
