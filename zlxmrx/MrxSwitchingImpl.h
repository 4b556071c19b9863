// Transient gas simulation: what the two halves of the switching check
// share. The feed-node half (MrxSwitching.cpp) holds the frame of the call
// and the recording of a change; the element half
// (MrxSwitchingElements.cpp) decides each element's next state.
#pragma once

#include "zlxmrx/MrxSwitching.h"

#include <cstdint>
#include <initializer_list>

// The result of a test row that keeps the current state. No transition
// leads to state 0, so it cannot be mistaken for a new state.
inline constexpr int32_t kSaenzuKeep = 0;

// One test of a state row: when it holds, the search stops with its next
// state (kSaenzuKeep for a test that ends the search without a change).
struct SaenzuTest {
    bool holds;
    int32_t next;
};

// The tests of a row in their order: the first that holds decides.
inline int32_t SaenzuFirst(std::initializer_list<SaenzuTest> row)
{
    for (const SaenzuTest& t : row) {
        if (t.holds)
            return t.next;
    }
    return kSaenzuKeep;
}

// The mean of the flows at the previous accepted level and now, formed in
// double precision and stored in single precision.
inline float SaenzuMeanFlow(float before, float now)
{
    return static_cast<float>((static_cast<double>(before) + now) * 0.5);
}

// What the check found for one element: its next state (kSaenzuKeep for
// none) and the flow-direction mark to set (0 for none). A mark that comes
// with a new state is set only when the state is stored; a mark without
// one is set in either way of working.
struct MrxElementSwitch {
    int32_t state = kSaenzuKeep;
    int32_t direction = 0;
};

MrxElementSwitch SaenzuElement(const MrxData& d, const SaenzuArgs& a, int32_t k);
