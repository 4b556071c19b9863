// Changing images in memory: the grey test, the 8-bit grey conversion and
// the rotation into an enlarged bitmap with white fill (each target pixel
// takes the source pixel its centre falls on).
#include "platform/imaging/Raster.h"

#include <cmath>
#include <new>

namespace img {
namespace {

constexpr double kPi = 3.14159265358979323846;

// Reports progress once per tenth of the rows; false when stopped.
bool RowProgress(const Progress& progress, int row, int rows)
{
    const int step = rows / 10 + 1;
    return !progress || row % step != 0 || progress(row * 100 / rows);
}

} // namespace

bool IsGrey(const Raster& image)
{
    return image.Channels == 1;
}

int ToGrey8(Raster& image, const Progress& progress)
{
    if (image.Empty())
        return kErrInvParameter;
    if (image.Channels == 1)
        return kSuccess;
    std::vector<uint8_t> grey;
    try {
        grey.resize(size_t(image.Width) * size_t(image.Height));
    } catch (const std::bad_alloc&) {
        return kErrNoMemory;
    }
    for (int y = 0; y < image.Height; ++y) {
        if (!RowProgress(progress, y, image.Height))
            return kErrUserAbort;
        for (int x = 0; x < image.Width; ++x) {
            const size_t i = size_t(y) * size_t(image.Width) + size_t(x);
            const uint8_t* p = &image.Pixels[i * size_t(image.Channels)];
            grey[i] = uint8_t(0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2] + 0.5);
        }
    }
    image.Pixels = std::move(grey);
    image.Channels = 1;
    return kSuccess;
}

int Rotate(Raster& image, double degrees, const Progress& progress)
{
    if (image.Empty())
        return kErrInvParameter;
    const double a = degrees * kPi / 180.0;
    const double c = std::cos(a);
    const double s = std::sin(a);
    const double w = image.Width;
    const double h = image.Height;
    // Device y grows downward: (x, y) goes to (x c - y s, x s + y c).
    const double left = std::min({0.0, w * c, -h * s, w * c - h * s});
    const double top = std::min({0.0, w * s, h * c, w * s + h * c});
    const int outW = std::max(1, int(std::ceil(std::abs(w * c) + std::abs(h * s) - 1e-9)));
    const int outH = std::max(1, int(std::ceil(std::abs(w * s) + std::abs(h * c) - 1e-9)));
    const size_t ch = size_t(image.Channels);
    std::vector<uint8_t> out;
    try {
        out.assign(size_t(outW) * size_t(outH) * ch, 255);
    } catch (const std::bad_alloc&) {
        return kErrNoMemory;
    }
    for (int y = 0; y < outH; ++y) {
        if (!RowProgress(progress, y, outH))
            return kErrUserAbort;
        for (int x = 0; x < outW; ++x) {
            const double dx = x + 0.5 + left;
            const double dy = y + 0.5 + top;
            const double sx = dx * c + dy * s;
            const double sy = -dx * s + dy * c;
            if (sx < 0 || sy < 0 || sx >= w || sy >= h)
                continue;
            const size_t from = (size_t(sy) * size_t(image.Width) + size_t(sx)) * ch;
            const size_t to = (size_t(y) * size_t(outW) + size_t(x)) * ch;
            for (size_t k = 0; k < ch; ++k)
                out[to + k] = image.Pixels[from + k];
        }
    }
    image.Pixels = std::move(out);
    image.Width = outW;
    image.Height = outH;
    return kSuccess;
}

} // namespace img
