// Zoom table and grid/pixel conversions.
#include "qzv32/model/PlanScale.h"

#include <cfenv>
#include <cmath>
#include <limits>
#include <stdexcept>

long double Zoomfaktor = 1.0L;
std::array<int32_t, 33> ZoomLaengen{};
const long double Wurzel2 = std::sqrt(2.0L);
const long double Wurzel3 = std::sqrt(3.0L);

namespace {

int32_t Runden(long double value)
{
    const long double r = std::nearbyint(value); // to nearest, halves to even
    if (!(r >= std::numeric_limits<int32_t>::min() && r <= std::numeric_limits<int32_t>::max()))
        throw std::range_error("plan position outside the 32-bit range");
    return int32_t(r);
}

} // namespace

void ZoomTabelleSetzen()
{
    for (int32_t i = 1; i <= 32; ++i)
        ZoomLaengen[size_t(i)] = Runden(i * Zoomfaktor);
}

int32_t RasterZuPixel(int32_t n)
{
    return Runden(n * kRasterPixel * Zoomfaktor);
}

int32_t PixelZuRaster(int32_t p)
{
    return Runden(p / (Zoomfaktor * kRasterPixel));
}
