// Transient gas simulation: the sparse unsymmetric linear systems of the
// Newton steps. FWDSUB factorises a matrix held as a pool of element
// slots with row and column chains in place into multipliers and an upper
// factor, always eliminating the remaining row with the fewest elements;
// BWDSUB solves for one right-hand side with these factors, which it
// leaves unchanged. All storage belongs to the caller.
#pragma once

#include "zlxmrx/MrxData.h"

#include <span>

// The caller's arrays, indexed from 1: per slot IROW, ICOL, AVAL, NEXTR,
// NEXTC; per row IROWH, ILOWH, NCNT, IPOS; per column ICOLH; per step
// IPROW, IPCOL; per count NGT; work IWORK.
struct SparseArrays {
    std::span<int32_t> IROW, ICOL, NEXTR, NEXTC;
    std::span<double> AVAL;
    std::span<int32_t> IROWH, ILOWH, NCNT, IPOS, ICOLH, IPROW, IPCOL, NGT, IWORK;
};

// Factorises the N x N matrix in slots 1..NNI (capacity: the last slot
// usable for fill-in). ISORT 1 sorts the chains first, else the slots must
// come row by row with ascending columns; IPIV 1 pivots on the largest
// magnitude in the pivot row, else on the diagonal. Two slots with the
// same row and column are added together, as an assembled matrix means.
// NZ: the last slot in use; 0 after a null row or a zero pivot, with its
// message in log and console; above the capacity when the pool ran out.
// With an order (rows at 1..N) the rows are eliminated in that order
// instead of by their counts.
void FWDSUB(MrxData& d, int32_t N, int32_t NNI, int32_t capacity, int32_t ISORT, int32_t IPIV,
            int32_t& NZ, int32_t& NNI1, const SparseArrays& a,
            std::span<const int32_t> order = {});

// Solves with the factors of FWDSUB: B holds the right-hand side by row on
// entry and the solution by column on return; ICR and Y are work (Y holds
// the forward-substituted vector by row on return).
void BWDSUB(int32_t N, int32_t NNI1, const SparseArrays& a, std::span<double> B,
            std::span<int32_t> ICR, std::span<double> Y);
