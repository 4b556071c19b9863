// The colour map, colour rows and the grey index.
#include "SOURCE/styles/ColorTable.h"

#include "SOURCE/draw/OutputDevice.h"
#include "SOURCE/views/GrafWinSizes.h"
#include "platform/kit/KitConst.h"

#include <algorithm>

namespace {

constexpr int32_t Rgb(int r, int g, int b)
{
    return (r << 16) | (g << 8) | b;
}

// Colour rows 0..15 to colour-map indices.
constexpr std::array<int, 16> kRows = {1, 0, 9, 4, 15, 6, 3, 13, 10, 2, 5, 7, 8, 11, 12, 14};

} // namespace

// The kit's predefined colours: the code in the highest byte, the matching
// RGB below it.
constexpr int32_t kYellow = 0x06FFFF00;
constexpr int32_t kGreen = 0x0200FF00;
constexpr int32_t kBlue = 0x030000FF;
constexpr int32_t kCyan = 0x0400FFFF;
constexpr int32_t kMagenta = 0x05FF00FF;

// The initial colours of the map.
constexpr std::array<int32_t, 16> kInitialColorMap = {
    int32_t(COLOR_BLACK), int32_t(COLOR_WHITE), Rgb(144, 0, 0),  Rgb(0, 144, 0),   Rgb(0, 0, 144),
    kYellow,              Rgb(0, 128, 128),     Rgb(128, 0, 128), Rgb(160, 160, 160), Rgb(220, 220, 220),
    int32_t(COLOR_RED),   kGreen,               kBlue,            Rgb(160, 160, 0), kCyan,
    kMagenta};

std::array<int32_t, 16> xColorMap = kInitialColorMap;

void ResetColorMap()
{
    xColorMap = kInitialColorMap;
}

int GetColorXvtIndex(int row)
{
    if (row < 0 || row > 15 || kRows[size_t(row)] == gColors.PictBg)
        return gColors.PictFg;
    return kRows[size_t(row)];
}

int ColorOrderIndex(int no)
{
    return no >= 0 && no <= 15 ? kRows[size_t(no)] : 0;
}

int32_t GetRowColor(int row)
{
    return ColorOfIndex(GetColorXvtIndex(row));
}

int32_t ColorOfIndex(int index)
{
    return index >= 0 && index < 16 ? xColorMap[size_t(index)] : 0;
}

const std::array<int, 16> xContrastMap = {1, 0, 1, 1, 1, 0, 1, 1, 1, 0, 1, 0, 1, 1, 0, 1};

int ContrastColorNo(int index)
{
    const int32_t c = ColorOfIndex(index);
    const int r = (c >> 16) & 0xFF;
    const int g = (c >> 8) & 0xFF;
    const int b = c & 0xFF;
    return 299 * r + 587 * g + 114 * b < 128000 ? 1 : 0;
}

int GetGreyIndex()
{
    return gPageLayoutView ? 9 : 8;
}

int32_t GetGreyColor()
{
    return ColorOfIndex(GetGreyIndex());
}

int GetColorNoByXvtColor(int index)
{
    for (size_t row = 0; row < kRows.size(); ++row) {
        if (kRows[row] == index)
            return int(row) + 1;
    }
    return 1;
}

void SetGreyShades(int dark)
{
    xColorMap[8] = dark ? Rgb(48, 48, 48) : Rgb(160, 160, 160);
    xColorMap[9] = dark ? Rgb(140, 140, 140) : Rgb(220, 220, 220);
}

int StepColorNo(int* color, int command)
{
    if (command != 303 && command != 304)
        return -1;
    *color = std::clamp(*color + (command == 303 ? 1 : -1), 1, 16);
    return 0;
}
