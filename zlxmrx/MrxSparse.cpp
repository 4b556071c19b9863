// Transient gas simulation: sparse LU factorisation and substitution. The
// pivot value and the multiplier applied in the row updates are single
// precision; element values, stored multipliers and all sums are double.
#include "zlxmrx/MrxSparse.h"

#include "zlxmrx/MrxOutput.h"

#include <cmath>

namespace {

constexpr const char* kNullRowLine =
    "(/,1X,'SUBR.FWDSUB NICHT AUSFUEHRBAR,MATR.ZEILENNR.',I4,'IST NULLZEILE * DATENSATZ "
    "UEBERPRUEFEN')";
constexpr const char* kZeroPivotLine =
    "(' Faktorisierung, Pivot Null in Zeile',I6,' W,N,NNI:',3(1X,I6))";

class Factoriser {
public:
    Factoriser(MrxData& d, int32_t n, int32_t nni, int32_t capacity, const SparseArrays& a,
               std::span<const int32_t> order)
        : d(d), n(n), nni(nni), capacity(capacity), end(nni + 1), a(a), order(order)
    {
    }

    // The last slot in use, 0 on a failure, above the capacity when full.
    int32_t Run(int32_t sort, int32_t pivoting)
    {
        if (end > capacity)
            return end;
        BuildChains();
        if (sort == 1)
            SortChains();
        MergeDuplicates();
        if (!Order())
            return 0;
        free = nni + 2;
        if (free > capacity)
            return free;
        for (int32_t w = 1; w <= n; ++w) {
            const int32_t result = Step(w, pivoting);
            if (result >= 0)
                return result;
        }
        return free - 1;
    }

private:
    void BuildChains()
    {
        a.IROW[end] = a.ICOL[end] = n + 1;
        for (int32_t i = 1; i <= n; ++i) {
            a.IROWH[i] = a.ICOLH[i] = a.ILOWH[i] = end;
            a.NCNT[i] = a.IWORK[i] = 0;
        }
        for (int32_t k = nni; k >= 1; --k) {
            a.NEXTR[k] = a.IROWH[a.IROW[k]];
            a.IROWH[a.IROW[k]] = k;
            a.NEXTC[k] = a.ICOLH[a.ICOL[k]];
            a.ICOLH[a.ICOL[k]] = k;
            ++a.NCNT[a.IROW[k]];
        }
    }

    // Insertion into a sorted chain, for rows by column and columns by row.
    static void SortChain(int32_t& head, std::span<int32_t> next, std::span<const int32_t> key,
                          int32_t end)
    {
        int32_t sorted = end;
        for (int32_t k = head; k != end;) {
            const int32_t following = next[k];
            if (sorted == end || key[k] < key[sorted]) {
                next[k] = sorted;
                sorted = k;
            } else {
                int32_t s = sorted;
                while (next[s] != end && key[next[s]] <= key[k])
                    s = next[s];
                next[k] = next[s];
                next[s] = k;
            }
            k = following;
        }
        head = sorted;
    }

    void SortChains()
    {
        for (int32_t i = 1; i <= n; ++i) {
            SortChain(a.IROWH[i], a.NEXTR, a.ICOL, end);
            SortChain(a.ICOLH[i], a.NEXTC, a.IROW, end);
        }
    }

    // Two slots for one row and column (a pipe whose ends meet one
    // element node) are one matrix element: their values are added.
    void MergeDuplicates()
    {
        for (int32_t i = 1; i <= n; ++i) {
            for (int32_t k = a.IROWH[i]; k != end;) {
                const int32_t twin = a.NEXTR[k];
                if (twin == end || a.ICOL[twin] != a.ICOL[k]) {
                    k = twin;
                    continue;
                }
                a.AVAL[k] += a.AVAL[twin];
                a.NEXTR[k] = a.NEXTR[twin];
                --a.NCNT[i];
                UnlinkFromColumn(twin);
            }
        }
    }

    void UnlinkFromColumn(int32_t slot)
    {
        const int32_t column = a.ICOL[slot];
        if (a.ICOLH[column] == slot) {
            a.ICOLH[column] = a.NEXTC[slot];
            return;
        }
        int32_t s = a.ICOLH[column];
        while (a.NEXTC[s] != slot)
            s = a.NEXTC[s];
        a.NEXTC[s] = a.NEXTC[slot];
    }

    bool NullRow(int32_t row)
    {
        for (int32_t unit : {d.KANLOG, d.KANBIL})
            MrxWrite(d, unit, kNullRowLine, row);
        return false;
    }

    bool Ordered() const { return !order.empty(); }

    // Rows in the order given, or else in buckets of ascending count, equal
    // counts by row number.
    bool Order()
    {
        if (Ordered())
            return GivenOrder();
        for (int32_t i = 1; i <= n; ++i) {
            if (a.NCNT[i] == 0)
                return NullRow(i);
            ++a.IWORK[a.NCNT[i]];
        }
        a.NGT[1] = n - a.IWORK[1];
        for (int32_t c = 2; c <= n; ++c)
            a.NGT[c] = a.NGT[c - 1] - a.IWORK[c];
        for (int32_t i = 1; i <= n; ++i) {
            const int32_t c = a.NCNT[i];
            --a.IWORK[c];
            a.IPOS[i] = n - a.NGT[c] - a.IWORK[c];
            a.IPROW[a.IPOS[i]] = i;
        }
        return true;
    }

    bool GivenOrder()
    {
        for (int32_t i = 1; i <= n; ++i) {
            if (a.NCNT[i] == 0)
                return NullRow(i);
        }
        for (int32_t w = 1; w <= n; ++w) {
            a.IPROW[w] = order[w];
            a.IPOS[order[w]] = w;
        }
        return true;
    }

    // The new count of row t in a given order; false when it is empty.
    bool Recount(int32_t t, int32_t change)
    {
        a.NCNT[t] += change;
        return a.NCNT[t] != 0 || NullRow(t);
    }

    // The pivot slot of row r, or 0.
    int32_t Pivot(int32_t r, int32_t pivoting) const
    {
        int32_t best = 0;
        float largest = -1.0f;
        for (int32_t k = a.IROWH[r]; k != end; k = a.NEXTR[k]) {
            if (pivoting == 1) {
                const float size = std::fabs(static_cast<float>(a.AVAL[k]));
                if (size > largest) {
                    largest = size;
                    best = k;
                }
            } else if (a.ICOL[k] == r) {
                return k;
            }
        }
        return best;
    }

    void Swap(int32_t row, int32_t target)
    {
        const int32_t other = a.IPROW[target];
        a.IPROW[a.IPOS[row]] = other;
        a.IPOS[other] = a.IPOS[row];
        a.IPROW[target] = row;
        a.IPOS[row] = target;
    }

    // Moves row t to the bucket of its new count; false when it is empty.
    bool Rebucket(int32_t t, int32_t change)
    {
        for (; change > 0; --change) {
            const int32_t q = a.NCNT[t];
            Swap(t, n - a.NGT[q]);
            ++a.NGT[q];
            a.NCNT[t] = q + 1;
        }
        if (change < 0) {
            const int32_t q = a.NCNT[t] - 1;
            if (q == 0)
                return NullRow(t);
            Swap(t, n - a.NGT[q] + 1);
            --a.NGT[q];
            a.NCNT[t] = q;
        }
        return true;
    }

    // Takes the elements of row r other than the pivot out of their
    // columns, keeping in IWORK where each column was left.
    void RemovePivotRow(int32_t r, int32_t pivot)
    {
        int32_t k = 1;
        for (int32_t f = a.IROWH[r]; f != end; f = a.NEXTR[f], ++k) {
            if (f == pivot)
                continue;
            const int32_t column = a.ICOL[f];
            if (a.ICOLH[column] == f) {
                a.ICOLH[column] = a.NEXTC[f];
                continue;
            }
            int32_t s = a.IWORK[k] != 0 ? a.IWORK[k] : a.ICOLH[column];
            while (a.NEXTC[s] != f)
                s = a.NEXTC[s];
            a.NEXTC[s] = a.NEXTC[f];
            a.IWORK[k] = s;
        }
    }

    // Links a fill-in slot into its column at the place of its row.
    void LinkIntoColumn(int32_t slot, int32_t cursor)
    {
        const int32_t column = a.ICOL[slot];
        const int32_t row = a.IROW[slot];
        int32_t s = cursor;
        if (s == 0) {
            if (a.IROW[a.ICOLH[column]] > row) {
                a.NEXTC[slot] = a.ICOLH[column];
                a.ICOLH[column] = slot;
                return;
            }
            s = a.ICOLH[column];
        }
        while (a.IROW[a.NEXTC[s]] < row)
            s = a.NEXTC[s];
        a.NEXTC[slot] = a.NEXTC[s];
        a.NEXTC[s] = slot;
    }

    // Subtracts m' times row r from row t, whose element e in the pivot
    // column becomes a multiplier. -1 when done, else the result of Run.
    int32_t Merge(int32_t r, int32_t t, int32_t e, float multiplier, int32_t& change)
    {
        a.NEXTR[end] = a.IROWH[t];
        int32_t previous = end;
        int32_t g = a.IROWH[t];
        int32_t k = 1;
        for (int32_t f = a.IROWH[r]; f != end; f = a.NEXTR[f], ++k) {
            const int32_t j = a.ICOL[f];
            while (a.ICOL[g] < j) {
                previous = g;
                g = a.NEXTR[g];
            }
            if (a.ICOL[g] == j && g == e) {
                a.NEXTR[previous] = a.NEXTR[g];
                a.NEXTR[g] = a.ILOWH[t];
                a.ILOWH[t] = g;
                g = a.NEXTR[previous];
                --change;
            } else if (a.ICOL[g] == j) {
                a.AVAL[g] -= a.AVAL[f] * multiplier;
                a.IWORK[k] = g;
            } else {
                const int32_t fill = free;
                a.AVAL[fill] = -a.AVAL[f] * multiplier;
                a.IROW[fill] = t;
                a.ICOL[fill] = j;
                a.NEXTR[fill] = g;
                a.NEXTR[previous] = fill;
                previous = fill;
                LinkIntoColumn(fill, a.IWORK[k]);
                a.IWORK[k] = fill;
                ++change;
                if (++free > capacity) {
                    a.IROWH[t] = a.NEXTR[end];
                    return free;
                }
            }
        }
        a.IROWH[t] = a.NEXTR[end];
        return -1;
    }

    // Elimination step w: -1 to go on, else the result of Run.
    int32_t Step(int32_t w, int32_t pivoting)
    {
        const int32_t r = a.IPROW[w];
        const int32_t c = a.NCNT[r];
        if (!Ordered()) {
            for (int32_t j = 1; j < c; ++j)
                --a.NGT[j];
        }
        const int32_t pivot = Pivot(r, pivoting);
        const float p = pivot == 0 ? 0.0f : static_cast<float>(a.AVAL[pivot]);
        if (p == 0.0f) {
            for (int32_t unit : {d.KANLOG, d.KANBIL})
                MrxWrite(d, unit, kZeroPivotLine, r, w, n, nni);
            return 0;
        }
        const int32_t column = a.ICOL[pivot];
        a.IPCOL[w] = column;
        for (int32_t k = 1; k <= c; ++k)
            a.IWORK[k] = 0;
        for (int32_t e = a.ICOLH[column]; e != end; e = a.NEXTC[e]) {
            const int32_t t = a.IROW[e];
            if (t == r) {
                RemovePivotRow(r, pivot);
                continue;
            }
            a.AVAL[e] /= static_cast<double>(p);
            int32_t change = 0;
            const int32_t full = Merge(r, t, e, static_cast<float>(a.AVAL[e]), change);
            if (full >= 0)
                return full;
            if (!(Ordered() ? Recount(t, change) : Rebucket(t, change)))
                return 0;
        }
        return -1;
    }

    MrxData& d;
    const int32_t n, nni, capacity, end;
    const SparseArrays& a;
    const std::span<const int32_t> order;
    int32_t free = 0;
};

} // namespace

void FWDSUB(MrxData& d, int32_t N, int32_t NNI, int32_t capacity, int32_t ISORT, int32_t IPIV,
            int32_t& NZ, int32_t& NNI1, const SparseArrays& a, std::span<const int32_t> order)
{
    NNI1 = NNI + 1;
    NZ = Factoriser(d, N, NNI, capacity, a, order).Run(ISORT, IPIV);
}

void BWDSUB(int32_t N, int32_t NNI1, const SparseArrays& a, std::span<double> B,
            std::span<int32_t> ICR, std::span<double> Y)
{
    for (int32_t w = 1; w <= N; ++w) {
        const int32_t r = a.IPROW[w];
        ICR[a.IPCOL[w]] = r;
        double s = B[r];
        for (int32_t e = a.ILOWH[r]; e != NNI1; e = a.NEXTR[e])
            s -= a.AVAL[e] * Y[ICR[a.ICOL[e]]];
        Y[r] = s;
    }
    for (int32_t w = N; w >= 1; --w) {
        const int32_t r = a.IPROW[w];
        const int32_t c = a.IPCOL[w];
        double s = Y[r];
        double p = 1.0;
        for (int32_t e = a.IROWH[r]; e != NNI1; e = a.NEXTR[e]) {
            if (a.ICOL[e] == c)
                p = a.AVAL[e];
            else
                s -= a.AVAL[e] * B[a.ICOL[e]];
        }
        B[c] = s / p;
    }
}
