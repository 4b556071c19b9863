// Transient gas simulation: the fill-reducing row order of the Newton
// matrix. A minimum-degree ordering (SuiteSparse's AMD) of the pattern of
// A + A' fixes the order in which the factorisation eliminates the rows;
// the pivot of each row is then chosen as before. The order of a pattern is
// kept and made again only when the pattern changes (new node codes after
// a switching), and it predicts the size of the factors, from which the
// slots of the matrix are sized.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

class MrxOrdering {
public:
    // The order of the n x n matrix in slots 1..nni (rows and columns from
    // 1); false when the ordering cannot be made (then there is none).
    bool Update(int32_t n, int32_t nni, std::span<const int32_t> rows,
                std::span<const int32_t> columns);
    // The rows at 1..n in the order of elimination.
    std::span<const int32_t> Order() const { return order; }
    // Entries of the factors below and above the diagonal that the order
    // predicts when every pivot is on the diagonal.
    int64_t FactorEntries() const { return factorEntries; }

private:
    std::vector<int32_t> patternRows, patternColumns, order;
    int64_t factorEntries = 0;
};
