// Transient gas simulation: list search, moves inside tables and sorting
// (LISUCH, SCHIEB, SCHIRE, SCHINT, SORT).
#include "zlxmrx/MrxRoutines.h"

#include <cstdlib>

namespace {

// Shifts list(from..to) by one place towards `from` and stores the value at
// `to`; the entry at `from` is overwritten.
template <class T>
void Move(std::span<T> list, const T& value, int32_t from, int32_t to)
{
    if (from < to) {
        for (int32_t k = from; k < to; ++k)
            list[k] = list[k + 1];
    } else {
        for (int32_t k = from; k > to; --k)
            list[k] = list[k - 1];
    }
    list[to] = value;
}

} // namespace

int32_t LISUCH(std::span<const Word> list, const Word& word, int32_t first, int32_t last)
{
    for (int32_t i = first; i <= last; ++i) {
        if (list[i] == word)
            return i;
    }
    return 0;
}

void SCHIEB(std::span<Word> list, const Word& value, int32_t from, int32_t to)
{
    Move(list, value, from, to);
}

void SCHIRE(std::span<float> first, std::span<float> second, float value1, float value2,
            int32_t from, int32_t to)
{
    Move(first, value1, from, to);
    Move(second, value2, from, to);
}

void SCHINT(std::span<int32_t> list, int32_t value, int32_t from, int32_t to)
{
    Move(list, value, from, to);
}

void SORT(std::span<int32_t> list, int32_t& first, int32_t last)
{
    for (int32_t i = first + 1; i <= last; ++i) {
        const int32_t value = list[i];
        int32_t k = i - 1;
        while (k >= first && std::abs(list[k]) > std::abs(value)) {
            list[k + 1] = list[k];
            --k;
        }
        list[k + 1] = value;
    }
    ++first;
}
