// The colour order of the colour pickers.
#include "SOURCE/shell/OwnerItemData.h"

#include <array>
#include <cstddef>

namespace {

constexpr std::array<int, 16> kDisplayOrder = {0, 2, 12, 1, 9, 8, 4, 11, 3, 14, 15, 5, 6, 13, 10, 7};
constexpr std::array<int, 16> kValueTable = {1, 0, 9, 4, 15, 6, 3, 13, 10, 2, 5, 7, 8, 11, 12, 14};

template <std::size_t N>
int IndexOf(const std::array<int, N>& table, int value)
{
    for (std::size_t i = 0; i < N; ++i)
        if (table[i] == value)
            return int(i);
    return -1;
}

} // namespace

int DisplayPosToColorNumber(int pos)
{
    return pos >= 0 && pos < 16 ? kDisplayOrder[std::size_t(pos)] : -1;
}

int ColorNumberToColorIndex(int number)
{
    return number >= 0 && number < 16 ? kValueTable[std::size_t(number)] : -1;
}

int ColorNumberToDisplayPos(int number)
{
    return number >= 0 && number < 16 ? IndexOf(kDisplayOrder, number) : 0;
}

int ColorIndexToColorNumber(int index)
{
    return index >= 0 && index < 16 ? IndexOf(kValueTable, index) : -1;
}
