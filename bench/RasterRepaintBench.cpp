// The repaint of a large raster picture: a grey picture of side x side
// pixels painted into a 1600 x 1000 window, fitted whole (zoomed out) and
// zoomed in 16 times on its centre, each repainted the given number of
// times. Prints the milliseconds per repaint; asserts nothing.
#include "platform/kit/App.h"
#include "platform/kit/DrawRaster.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/Window.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr int kWinWidth = 1600;
constexpr int kWinHeight = 1000;

double RepaintMs(WINDOW win, const kit::RasterView& view, const kit::RasterPlace& place, int runs)
{
    const RCT clip{0, 0, kWinHeight, kWinWidth};
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < runs; ++i)
        kit::DrawRaster(win, view, place, clip, kit::RasterOp::Copy);
    const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
    return spent.count() / runs;
}

} // namespace

int main(int argc, char** argv)
{
    const int side = argc > 1 ? std::atoi(argv[1]) : 20000;
    const int runs = argc > 2 ? std::atoi(argv[2]) : 10;
    if (side <= 0 || runs <= 0) {
        std::fprintf(stderr, "usage: raster_repaint_bench [side] [runs]\n");
        return 2;
    }
    XVT_CONFIG config;
    config.taskwin_title = "bench";
    if (!xvt_app_create(0, nullptr, 0, [](WINDOW, EVENT*) -> long { return 0; }, &config))
        return 1;
    const RCT rct{0, 0, kWinHeight, kWinWidth};
    WINDOW win = xvt_win_create(W_DOC, &rct, "bench", 0, NULL_WIN, 0, EM_ALL, [](WINDOW, EVENT*) -> long { return 0; }, 0);
    std::vector<uint8_t> pixels(size_t(side) * size_t(side));
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = uint8_t(i * 2654435761u >> 24);
    const kit::RasterView view{side, side, 1, pixels.data(), nullptr};
    const double whole = kWinHeight;
    const kit::RasterPlace fitted{0, 0, whole, whole};
    const double zoomed = whole * 65536;
    const double cx = whole / 2;
    const kit::RasterPlace in{cx - zoomed / 2, cx - zoomed / 2, cx + zoomed / 2, cx + zoomed / 2};
    std::printf("raster repaint, %d x %d grey picture into %d x %d: fitted %.2f ms, zoomed in 16 times %.2f ms\n",
                side, side, kWinWidth, kWinHeight, RepaintMs(win, view, fitted, runs), RepaintMs(win, view, in, runs));
    xvt_vobj_destroy(win);
    xvt_app_destroy();
    return 0;
}
