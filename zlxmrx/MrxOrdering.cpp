// Transient gas simulation: the minimum-degree row order of the Newton
// matrix, made with SuiteSparse's AMD.
#include "zlxmrx/MrxOrdering.h"

#include <amd.h>

#include <algorithm>

bool MrxOrdering::Update(int32_t n, int32_t nni, std::span<const int32_t> rows,
                         std::span<const int32_t> columns)
{
    const auto count = static_cast<size_t>(nni);
    const auto newRows = rows.subspan(1, count), newColumns = columns.subspan(1, count);
    if (!order.empty() && std::ranges::equal(newRows, patternRows) &&
        std::ranges::equal(newColumns, patternColumns))
        return true;
    order.clear();
    // The pattern by column, 0-based, as AMD takes it; duplicates and
    // unsorted rows within a column are allowed.
    std::vector<int> start(static_cast<size_t>(n) + 1, 0), index(count);
    for (int32_t c : newColumns)
        ++start[static_cast<size_t>(c)];
    for (size_t j = 1; j < start.size(); ++j)
        start[j] += start[j - 1];
    std::vector<int> next(start.begin(), start.end() - 1);
    for (size_t k = 0; k < count; ++k)
        index[static_cast<size_t>(next[static_cast<size_t>(newColumns[k]) - 1]++)] = newRows[k] - 1;
    std::vector<int> permutation(static_cast<size_t>(n));
    double info[AMD_INFO];
    const int status = amd_order(n, start.data(), index.data(), permutation.data(), nullptr, info);
    if (status != AMD_OK && status != AMD_OK_BUT_JUMBLED)
        return false;
    order.assign(static_cast<size_t>(n) + 1, 0);
    for (int32_t w = 0; w < n; ++w)
        order[static_cast<size_t>(w) + 1] = permutation[static_cast<size_t>(w)] + 1;
    patternRows.assign(newRows.begin(), newRows.end());
    patternColumns.assign(newColumns.begin(), newColumns.end());
    factorEntries = 2 * static_cast<int64_t>(info[AMD_LNZ]);
    return true;
}
