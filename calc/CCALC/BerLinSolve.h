// Linear solves of the solver: a dense LU decomposition (Crout, implicit
// pivoting) with its substitution for small systems, and a sparse LU
// decomposition on linked row and column lists with two substitutions.
// Vectors are indexed from 1.
#pragma once

#include "calc/CCALC/Bercom.h"

#include <cstdint>

// Dense matrix a: n x n doubles by columns with leading dimension ld,
// element (i, j) at a[(j - 1) ld + (i - 1)]. scale is a work vector of n + 1,
// pivotRows gets the pivot row of every column, sign +1 or -1.
// status: 0; 1 a row of zeros; 2 a zero pivot (both set the data-file
// error flag).
void berlu(double* scale, double* a, int32_t n, int32_t ld, int32_t* pivotRows, float& sign, int32_t& status);
// Solves A x = b with the factors of berlu; b (1 .. n) holds b on entry and
// x on return.
void berlusolve(const double* a, int32_t n, int32_t ld, const int32_t* pivotRows, double* b);

// The sparse matrix lies in the named arrays of the work-array table:
// entry e (1 .. nnz, fill-in after it) has its value in val, its row and
// column (1-based) in ihash and jhash, its next entry of the same row in
// ipt and of the same column in jpt, all at index e - 1; per row r (index
// r - 1): the list heads ufpt (rows) and lfpt (columns), the count of
// entries still to eliminate num, the pivot column colord; per column c the
// elimination position of its pivot in link; per position p the row in
// roword; the row buckets by entry count in ta, tc and colfpt; the solve's
// work vector t and the right side and solution in b.
//
// Factorises in place. Returns the number of entries including the
// fill-in; 0 for a row without entries (text 15134, data-file error flag,
// n set to the row) or a zero pivot (text 15133); a value above the
// capacity when the capacity is too small (the needed size, nothing else
// done when it is below nnz + 1). Entries of the same row and column are
// summed into one. sortLists keeps the lists in column and row order;
// largestPivot takes the largest entry of a row as its pivot, otherwise
// its diagonal. failedRow, when given, receives the row at which a
// factorisation returning 0 failed (the empty row or the pivot row).
int32_t bersparselu(int32_t& n, int32_t nnz, int32_t capacity, int32_t sortLists, int32_t largestPivot,
                    CCalcArrTable& t, int32_t* failedRow = nullptr);
// Solves with the factors: b (by row) in, the solution (by column) out.
// status 0, or 1 after a zero pivot (text 15130, data-file error flag).
void bersparsesolve(int32_t n, int32_t& status, CCalcArrTable& t);
// The same for a right side that is 0 before the position of row q; stops
// once the unknown of row q's pivot column is known.
void bersparsesolvepart(int32_t n, int32_t q, int32_t& status, CCalcArrTable& t);
// The unknown q alone for a right side that is 0 everywhere but at row q:
// the forward pass starts at row q's position, the backward pass stops at
// the position of column q, whose value b(q) then holds (an entry of the
// inverse's column q).
void bersparsesolveunknown(int32_t n, int32_t q, int32_t& status, CCalcArrTable& t);
