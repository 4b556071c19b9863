// The standard colours and the matching of RGB colours to them.
#include "SOURCE/maps/StdColors.h"

#include <algorithm>

namespace {

constexpr int32_t Color(int tag, int r, int g, int b)
{
    return (tag << 24) | (r << 16) | (g << 8) | b;
}

int Channel(int32_t color, int shift)
{
    return (color >> shift) & 0xFF;
}

} // namespace

const std::array<int32_t, 16> gStdColors = {
    Color(7, 0, 0, 0),     Color(11, 255, 255, 255), Color(0, 144, 0, 0),     Color(0, 0, 144, 0),
    Color(0, 0, 0, 144),   Color(6, 255, 255, 0),    Color(0, 0, 128, 128),   Color(0, 128, 0, 128),
    Color(0, 160, 160, 160), Color(0, 220, 220, 220), Color(1, 255, 0, 0),    Color(2, 0, 255, 0),
    Color(3, 0, 0, 255),   Color(0, 160, 160, 0),    Color(4, 0, 255, 255),   Color(5, 255, 0, 255)};

int NearestStdColor(int r, int g, int b)
{
    r &= 0xFF, g &= 0xFF, b &= 0xFF;
    int best = 255;
    int result = 0;
    for (int i = 0; i < 16; ++i) {
        const int32_t c = gStdColors[size_t(i)];
        const int dr = Channel(c, 16) - r, dg = Channel(c, 8) - g, db = Channel(c, 0) - b;
        int spread = std::max({dr, dg, db}) - std::min({dr, dg, db});
        // The neutral colours count their spread three times.
        if (i == 0 || i == 1 || i == 8 || i == 9)
            spread *= 3;
        if (spread < best) {
            best = spread;
            result = i;
        }
    }
    return result;
}
