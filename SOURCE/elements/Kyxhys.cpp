// Fittings on pipes: the shut-off kinds and the kinds the pipe line is
// interrupted at.
#include "SOURCE/objects/ElementClasses.h"

#include <algorithm>
#include <array>

int IsShutOffTyp(int value)
{
    static constexpr std::array kShutOff = {3, 5, 7, 11, 16, 19, 21, 23, 25, 27, 29, 31};
    return std::find(kShutOff.begin(), kShutOff.end(), value) != kShutOff.end() ? 1 : 0;
}

int CHysObj::IsShutOff()
{
    return (!IsInactive() && IsShutOffTyp(HysTyp())) || (mRuleState & 1u) ? 1 : 0;
}

int CHysObj::InterruptsLine()
{
    static constexpr std::array kThrough = {0, 1, 2, 13, 14, 18, 19, 22, 23, 24, 25};
    return std::find(kThrough.begin(), kThrough.end(), HysTyp()) == kThrough.end() ? 1 : 0;
}
