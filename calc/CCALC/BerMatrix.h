// The node matrix of a sub-network: its ordering (ordinary nodes by degree
// first, nodes with prescribed pressure or inflow and isolated nodes at
// the end), its symmetric elimination with fill-in from the free slots, and
// the solution of the sub-network's system for the pressure, inflow and
// flow corrections. Arrays are indexed from 1.
//
// The slot store: S slots, slots 1 .. L are the links, L + 1 .. S the free
// slots for fill-in. A slot has its value G (the link's conductance), a
// first and a second node, and two chain halves in `next`: half 1 (index s)
// in the list of its first node, half 2 (index s + S) in that of its second.
#pragma once

#include <cstdint>

class NetFactor;

struct NetMatrixArrays {
    int32_t nodes = 0;              // network nodes
    int32_t links = 0;              // L
    int32_t slots = 0;              // S
    double* g = nullptr;            // per slot
    int32_t* knoa = nullptr;        // first node per slot
    int32_t* knob = nullptr;        // second node per slot
    int32_t* next = nullptr;        // 2 S chain halves
    int32_t* head = nullptr;        // per node
    int32_t* degree = nullptr;      // per node
    int32_t* pos = nullptr;         // node -> position
    int32_t* atPos = nullptr;       // position -> node
    double* pivot = nullptr;        // per node
    int16_t* kni = nullptr;         // node flags
    int16_t* sni = nullptr;         // link flags (for the rebuild of the lists)
    const int32_t* first = nullptr; // first node of each sub-network
    const int32_t* nodeNext = nullptr; // next node of the same sub-network
    // The sparse factorisation the kernel keeps for the run; without it the
    // list elimination below solves.
    NetFactor* factor = nullptr;
};

// The counts of one sub-network's order.
struct NetOrdering {
    int32_t n = 0;         // nodes of the sub-network
    int32_t nPrime = 0;    // ordinary nodes: positions 1 .. nPrime are eliminated
    int32_t nActive = 0;   // nodes without the isolated ones
    int32_t nElim = 0;     // positions eliminated in the first iteration
    int32_t special = 0;   // nodes with prescribed pressure or inflow (K)
    int32_t fixed = 0;     // of them with prescribed pressure (F)
    int32_t maxDegree = 0;
    bool factored = false; // solved by m.factor, laid out in node order
};

// Orders the n nodes of sub-network `subnet`. With m.factor, when every
// special node has a prescribed pressure and inflow (and every node with
// links is calculated), the ordinary nodes keep
// their node order (the factorisation orders them itself) and no degree
// limit applies; otherwise they are laid out by degree for the list
// elimination. status: 0 ordered; 3 a node with more than 1000 connections
// in the list elimination (text 15265); 4 nothing fixes the
// pressure level (pressures and link flows of the sub-network set to 0);
// 5 as many nodes with prescribed pressure as with prescribed inflow are
// needed (text 15271).
void OrderNetworkEquations(int32_t subnet, int32_t n, NetOrdering& o, int32_t& status, NetMatrixArrays& m,
                           double* press, double* linkFlow, double* nodeFlow);

// Eliminates positions 1 .. nPrime (at most nElim after the first
// iteration). status: 0; 3 zero pivot or broken list; 4 the free list ran
// empty; 5 the slot store is full (text 15281); 11 a bucket move failed.
void EliminateNetworkMatrix(NetOrdering& o, int32_t& status, NetMatrixArrays& m);

// Removes slot `entry` from the list of node j. status 0, or 10 (abort
// flag) when j's list does not hold it.
void UnlinkMatrixEntry(int32_t entry, int32_t j, NetMatrixArrays& m, int32_t& status);

// Moves node x one degree bucket down (step -1) or up (+1). status 0, or
// 99 (text 15263, abort flag).
void MoveDegreeBucket(int32_t nPrime, int32_t x, int32_t step, int32_t& status, NetMatrixArrays& m, int32_t n);

// New entry lists of links 1 .. L (links with a flag 0x1, 0x4, 0x8 or
// 0x800 get none), every node's degree counted anew, and the free list of
// slots L + 1 .. S. The kernel calls it once before the first ordering;
// every solution ends with it.
void RebuildNetMatrixLists(NetMatrixArrays& m);

// Moves a slot store of the links alone (S = L) to the wider arrays g,
// knoa, knob (slots + 1 elements) and next (2 slots + 1, zeroed): the
// links' values and nodes and the entry lists stay, second-end references
// move from L + j to slots + j, and slots L + 1 .. slots become the free
// list. The store starts with the links alone, which is all the
// factorisation needs, and widens once a sub-network takes the list
// elimination, whose fill-in takes the free slots.
void WidenSlotStore(NetMatrixArrays& m, int32_t slots, double* g, int32_t* knoa, int32_t* knob, int32_t* next);

// The per-node and per-link values of one solution.
struct NetSystemValues {
    double* x = nullptr;         // per node: right side in, pressure correction out
    double* press = nullptr;     // per node
    double* nodeFlow = nullptr;  // per node
    double* linkFlow = nullptr;  // per link
    const double* res = nullptr; // per link: residual r
    const double* deriv = nullptr; // per link: derivative g
    // The time-dependent gas way: area and length per link, real-gas
    // factor and temperature (K) per node, storage term per node.
    const float* area = nullptr;
    const float* length = nullptr;
    const double* kfak = nullptr;
    const float* temp = nullptr;
    double* storage = nullptr;
};

// Solves the system of sub-network `subnet` for one iteration and applies
// the corrections. status: 0; 3 zero pivot in the forward substitution or
// an elimination failure; 5 the dense system of the special nodes failed
// or could not be allocated; 7 a node of the gas way whose fixed-pressure
// and prescribed-inflow flags differ; 8 no usable fill count; 9 the sparse
// substitution failed; 10 zero pivot in the back substitution; other
// statuses of EliminateNetworkMatrix. On failure the abort, data-file
// error and kernel failure flags are set.
void SolveNetworkSystem(int32_t subnet, NetOrdering& o, int32_t& status, NetMatrixArrays& m, NetSystemValues& v);
