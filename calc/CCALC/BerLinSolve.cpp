// Dense and sparse LU decompositions and their substitutions.
#include "calc/CCALC/BerLinSolve.h"

#include "calc/CCALC/BerLog.h"
#include "calc/CCALC/F77Format.h"
#include "calc/CCALC/SolverCommon.h"
#include "SOURCE/base/ResStrings.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

double& At(double* a, int32_t ld, int32_t i, int32_t j)
{
    return a[(j - 1) * ld + (i - 1)];
}

double At(const double* a, int32_t ld, int32_t i, int32_t j)
{
    return a[(j - 1) * ld + (i - 1)];
}

// Access to the sparse arrays by 1-based entry, row, column or position.
struct Sparse {
    CCalcArrTable& t;

    double& val(int32_t e) { return *t.val.At(e - 1); }
    int32_t& row(int32_t e) { return *t.ihash.At(e - 1); }
    int32_t& col(int32_t e) { return *t.jhash.At(e - 1); }
    int32_t& nextInRow(int32_t e) { return *t.ipt.At(e - 1); }
    int32_t& nextInCol(int32_t e) { return *t.jpt.At(e - 1); }
    int32_t& rowHead(int32_t r) { return *t.ufpt.At(r - 1); }
    int32_t& colHead(int32_t c) { return *t.lfpt.At(c - 1); }
    int32_t& active(int32_t r) { return *t.num.At(r - 1); }
    int32_t& pivotCol(int32_t r) { return *t.colord.At(r - 1); }
    int32_t& colPos(int32_t c) { return *t.link.At(c - 1); }
    int32_t& rowAt(int32_t p) { return *t.roword.At(p - 1); }
    int32_t& bucketHead(int32_t count) { return *t.ta.At(count); }
    int32_t& bucketNext(int32_t r) { return *t.tc.At(r - 1); }
    int32_t& bucketPrev(int32_t r) { return *t.colfpt.At(r - 1); }
    double& rhs(int32_t r) { return *t.b.At(r - 1); }
    double& work(int32_t p) { return *t.t.At(p - 1); }

    void BucketRemove(int32_t r)
    {
        const int32_t before = bucketPrev(r);
        const int32_t after = bucketNext(r);
        if (before != 0)
            bucketNext(before) = after;
        else
            bucketHead(active(r)) = after;
        if (after != 0)
            bucketPrev(after) = before;
        bucketNext(r) = bucketPrev(r) = 0;
    }

    void BucketAdd(int32_t r)
    {
        const int32_t head = bucketHead(active(r));
        bucketPrev(r) = 0;
        bucketNext(r) = head;
        if (head != 0)
            bucketPrev(head) = r;
        bucketHead(active(r)) = r;
    }
};

// Removes entry e from the column list of its column.
void UnlinkFromColumn(Sparse& s, int32_t e)
{
    int32_t* link = &s.colHead(s.col(e));
    while (*link != 0 && *link != e)
        link = &s.nextInCol(*link);
    if (*link == e)
        *link = s.nextInCol(e);
}

// Sums entries of the same row and column into the first of them.
void MergeDuplicates(Sparse& s, int32_t n)
{
    std::vector<int32_t> seen(static_cast<size_t>(n + 1), 0);
    for (int32_t r = 1; r <= n; ++r) {
        int32_t* link = &s.rowHead(r);
        while (*link != 0) {
            const int32_t e = *link;
            const int32_t c = s.col(e);
            if (seen[c] == 0) {
                seen[c] = e;
                link = &s.nextInRow(e);
                continue;
            }
            s.val(seen[c]) += s.val(e);
            *link = s.nextInRow(e);
            UnlinkFromColumn(s, e);
            --s.active(r);
        }
        for (int32_t e = s.rowHead(r); e != 0; e = s.nextInRow(e))
            seen[s.col(e)] = 0;
    }
}

// Sorts a list given by its head and next links by key, keeping equal keys
// in their order.
template <class Next, class Key>
void SortList(int32_t& head, Next next, Key key)
{
    std::vector<int32_t> items;
    for (int32_t e = head; e != 0; e = next(e))
        items.push_back(e);
    std::stable_sort(items.begin(), items.end(), [&](int32_t x, int32_t y) { return key(x) < key(y); });
    head = items.empty() ? 0 : items.front();
    for (size_t i = 0; i < items.size(); ++i)
        next(items[i]) = i + 1 < items.size() ? items[i + 1] : 0;
}

// Links a new entry into a list: in key order when sorted, else first.
template <class Next, class Key>
void InsertInList(int32_t& head, int32_t e, bool sorted, Next next, Key key)
{
    int32_t* link = &head;
    if (sorted)
        while (*link != 0 && key(*link) < key(e))
            link = &next(*link);
    next(e) = *link;
    *link = e;
}

int32_t Capacity(const CCalcArrTable& t, int32_t capacity)
{
    return std::min({capacity, t.val.mCount, t.ihash.mCount, t.jhash.mCount, t.ipt.mCount, t.jpt.mCount});
}

// The pivot entry of row r among its entries in columns not yet pivoted.
int32_t ChoosePivot(Sparse& s, int32_t r, bool largest)
{
    int32_t best = 0;
    for (int32_t e = s.rowHead(r); e != 0; e = s.nextInRow(e)) {
        if (s.colPos(s.col(e)) != 0)
            continue;
        if (largest) {
            if (best == 0 || std::fabs(s.val(e)) > std::fabs(s.val(best)))
                best = e;
        } else if (s.col(e) == r) {
            return e;
        }
    }
    return best;
}

// Eliminates the pivot column c of row r from row i. Returns the new entry
// count, or a count above the capacity when the fill-in does not fit.
int32_t EliminateRow(Sparse& s, int32_t r, int32_t pivotEntry, int32_t entryI, int32_t count, int32_t cap,
                     bool sorted, std::vector<int32_t>& where)
{
    const int32_t i = s.row(entryI);
    const int32_t c = s.col(pivotEntry);
    const double f = s.val(entryI) / s.val(pivotEntry);
    s.val(entryI) = f;
    s.BucketRemove(i);
    --s.active(i);
    for (int32_t e = s.rowHead(i); e != 0; e = s.nextInRow(e))
        where[s.col(e)] = e;
    for (int32_t e = s.rowHead(r); e != 0; e = s.nextInRow(e)) {
        const int32_t j = s.col(e);
        if (j == c || s.colPos(j) != 0)
            continue;
        if (where[j] != 0) {
            s.val(where[j]) -= f * s.val(e);
            continue;
        }
        if (++count > cap)
            return count;
        s.row(count) = i;
        s.col(count) = j;
        s.val(count) = -f * s.val(e);
        InsertInList(s.rowHead(i), count, sorted, [&](int32_t x) -> int32_t& { return s.nextInRow(x); },
                     [&](int32_t x) { return s.col(x); });
        InsertInList(s.colHead(j), count, sorted, [&](int32_t x) -> int32_t& { return s.nextInCol(x); },
                     [&](int32_t x) { return s.row(x); });
        where[j] = count;
        ++s.active(i);
    }
    for (int32_t e = s.rowHead(i); e != 0; e = s.nextInRow(e))
        where[s.col(e)] = 0;
    s.BucketAdd(i);
    return count;
}

int32_t PivotEntryOf(Sparse& s, int32_t r)
{
    const int32_t c = s.pivotCol(r);
    for (int32_t e = s.rowHead(r); e != 0; e = s.nextInRow(e))
        if (s.col(e) == c)
            return e;
    return 0;
}

// Forward pass from position `from`, then backward pass down to position
// `downTo`.
void Substitute(int32_t n, int32_t from, int32_t downTo, int32_t& status, CCalcArrTable& t)
{
    Sparse s{t};
    status = 0;
    for (int32_t p = 1; p < from; ++p)
        s.work(p) = 0.0;
    for (int32_t p = from; p <= n; ++p) {
        const int32_t r = s.rowAt(p);
        double y = s.rhs(r);
        for (int32_t e = s.rowHead(r); e != 0; e = s.nextInRow(e)) {
            const int32_t q = s.colPos(s.col(e));
            if (q != 0 && q < p)
                y -= s.val(e) * s.work(q);
        }
        s.work(p) = y;
    }
    for (int32_t p = n; p >= downTo; --p) {
        const int32_t r = s.rowAt(p);
        const int32_t pe = PivotEntryOf(s, r);
        if (pe == 0 || s.val(pe) == 0.0) {
            BerLog(15130, "%ld \n", s.pivotCol(r));
            gBerCom.dataFileErrorFlag = 1;
            status = 1;
            return;
        }
        double x = s.work(p);
        for (int32_t e = s.rowHead(r); e != 0; e = s.nextInRow(e))
            if (s.colPos(s.col(e)) > p)
                x -= s.val(e) * s.rhs(s.col(e));
        // The solution goes to b by column; row r's own value was used.
        s.rhs(s.pivotCol(r)) = x / s.val(pe);
    }
}

} // namespace

void berlu(double* scale, double* a, int32_t n, int32_t ld, int32_t* pivotRows, float& sign, int32_t& status)
{
    sign = 1.0f;
    status = 0;
    for (int32_t i = 1; i <= n; ++i) {
        double big = 0.0;
        for (int32_t j = 1; j <= n; ++j)
            big = std::max(big, std::fabs(At(a, ld, i, j)));
        if (big == 0.0) {
            gBerCom.dataFileErrorFlag = 1;
            status = 1;
            return;
        }
        scale[i] = 1.0 / big;
    }
    for (int32_t j = 1; j <= n; ++j) {
        for (int32_t i = 1; i < j; ++i) {
            double sum = At(a, ld, i, j);
            for (int32_t k = 1; k < i; ++k)
                sum -= At(a, ld, i, k) * At(a, ld, k, j);
            At(a, ld, i, j) = sum;
        }
        double big = 0.0;
        int32_t p = j;
        for (int32_t i = j; i <= n; ++i) {
            double sum = At(a, ld, i, j);
            for (int32_t k = 1; k < j; ++k)
                sum -= At(a, ld, i, k) * At(a, ld, k, j);
            At(a, ld, i, j) = sum;
            const double weight = scale[i] * std::fabs(sum);
            if (weight >= big) {
                big = weight;
                p = i;
            }
        }
        if (p != j) {
            for (int32_t k = 1; k <= n; ++k)
                std::swap(At(a, ld, p, k), At(a, ld, j, k));
            sign = -sign;
        }
        pivotRows[j] = p;
        if (At(a, ld, j, j) == 0.0) {
            gBerCom.dataFileErrorFlag = 1;
            status = 2;
            return;
        }
        if (j < n) {
            const double inv = 1.0 / At(a, ld, j, j);
            for (int32_t i = j + 1; i <= n; ++i)
                At(a, ld, i, j) *= inv;
        }
    }
}

void berlusolve(const double* a, int32_t n, int32_t ld, const int32_t* pivotRows, double* b)
{
    int32_t first = 0;
    for (int32_t i = 1; i <= n; ++i) {
        const int32_t p = pivotRows[i];
        double sum = b[p];
        b[p] = b[i];
        if (first != 0) {
            for (int32_t j = first; j < i; ++j)
                sum -= At(a, ld, i, j) * b[j];
        } else if (sum != 0.0) {
            first = i;
        }
        b[i] = sum;
    }
    for (int32_t i = n; i >= 1; --i) {
        double sum = b[i];
        for (int32_t j = i + 1; j <= n; ++j)
            sum -= At(a, ld, i, j) * b[j];
        b[i] = sum / At(a, ld, i, i);
    }
}

int32_t bersparselu(int32_t& n, int32_t nnz, int32_t capacity, int32_t sortLists, int32_t largestPivot,
                    CCalcArrTable& t, int32_t* failedRow)
{
    const int32_t cap = Capacity(t, capacity);
    if (cap < nnz + 1)
        return nnz + 1;
    Sparse s{t};
    for (int32_t r = 1; r <= n; ++r) {
        s.rowHead(r) = s.colHead(r) = 0;
        s.active(r) = s.pivotCol(r) = s.colPos(r) = 0;
        s.bucketNext(r) = s.bucketPrev(r) = 0;
        s.bucketHead(r - 1) = 0;
    }
    s.bucketHead(n) = 0;
    for (int32_t e = nnz; e >= 1; --e) {
        const int32_t r = s.row(e);
        const int32_t c = s.col(e);
        s.nextInRow(e) = s.rowHead(r);
        s.rowHead(r) = e;
        s.nextInCol(e) = s.colHead(c);
        s.colHead(c) = e;
        ++s.active(r);
    }
    for (int32_t r = 1; r <= n; ++r) {
        if (s.active(r) == 0) {
            BerLog(15134, "%ld \n", r);
            gBerCom.dataFileErrorFlag = 1;
            n = r;
            if (failedRow)
                *failedRow = r;
            return 0;
        }
    }
    MergeDuplicates(s, n);
    const bool sorted = sortLists == 1;
    if (sorted) {
        for (int32_t r = 1; r <= n; ++r) {
            SortList(s.rowHead(r), [&](int32_t x) -> int32_t& { return s.nextInRow(x); },
                     [&](int32_t x) { return s.col(x); });
            SortList(s.colHead(r), [&](int32_t x) -> int32_t& { return s.nextInCol(x); },
                     [&](int32_t x) { return s.row(x); });
        }
    }
    for (int32_t r = n; r >= 1; --r)
        s.BucketAdd(r);

    std::vector<int32_t> where(static_cast<size_t>(n + 1), 0);
    int32_t count = nnz;
    for (int32_t step = 1; step <= n; ++step) {
        int32_t r = 0;
        for (int32_t k = 0; k <= n && r == 0; ++k)
            r = s.bucketHead(k);
        s.BucketRemove(r);
        const int32_t pe = ChoosePivot(s, r, largestPivot == 1);
        if (pe == 0 || s.val(pe) == 0.0) {
            BerLog(15133, "%ld %ld %ld %ld \n", r, step, n, nnz);
            if (failedRow)
                *failedRow = r;
            return 0;
        }
        const int32_t c = s.col(pe);
        s.pivotCol(r) = c;
        s.colPos(c) = step;
        s.rowAt(step) = r;
        for (int32_t e = s.colHead(c); e != 0; e = s.nextInCol(e)) {
            const int32_t i = s.row(e);
            if (i == r || s.pivotCol(i) != 0)
                continue;
            count = EliminateRow(s, r, pe, e, count, cap, sorted, where);
            if (count > cap)
                return count;
        }
    }
    return count;
}

void bersparsesolve(int32_t n, int32_t& status, CCalcArrTable& t)
{
    Substitute(n, 1, 1, status, t);
}

void bersparsesolvepart(int32_t n, int32_t q, int32_t& status, CCalcArrTable& t)
{
    Sparse s{t};
    const int32_t c = s.pivotCol(q);
    const int32_t from = c > 0 ? s.colPos(c) : 1;
    Substitute(n, from, from, status, t);
}

void bersparsesolveunknown(int32_t n, int32_t q, int32_t& status, CCalcArrTable& t)
{
    Sparse s{t};
    const int32_t c = s.pivotCol(q);
    const int32_t from = c > 0 ? s.colPos(c) : 1;
    const int32_t at = s.colPos(q);
    Substitute(n, from, at > 0 ? std::min(from, at) : 1, status, t);
}
