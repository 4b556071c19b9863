// Older filter conditions to the current record layout.
#include "SOURCE/conflists/FltCondConvert.h"

#include <cstring>

namespace {
constexpr size_t kOld88 = 88;
constexpr size_t kOld = 92;
constexpr size_t kNew = 314;
constexpr size_t kHead = 52;  // numbers and the 34-byte value text
constexpr size_t kTail = 40;  // operator text and reserved bytes
constexpr size_t kTailAt = 273;
// Version numbers: 100 x major + minor, the digits A and B as 17 and 18.
constexpr int32_t kVersionA0 = 1700;
constexpr int32_t kVersionB1 = 1801;

// n records of kOld bytes become records of kNew bytes; from the last
// record to the first, so a new record never reaches back into an old
// record not yet moved.
void Widen92(unsigned char* conds, size_t n)
{
    for (size_t i = n; i-- > 0;) {
        unsigned char* from = conds + i * kOld;
        unsigned char* to = conds + i * kNew;
        std::memmove(to + kTailAt, from + kHead, kTail);
        if (i > 0)
            std::memmove(to, from, kHead);
        std::memset(to + kHead, 0, kTailAt - kHead);
        std::memset(to + kTailAt + kTail, 0, kNew - kTailAt - kTail);
    }
}
} // namespace

void ConvertFltConds92(unsigned char* conds)
{
    Widen92(conds, 5);
}

void ConvertFltConds92(unsigned char* rec, int n, size_t tail, int32_t version)
{
    if (version >= kVersionB1 || n <= 0)
        return;
    const size_t count = size_t(n);
    std::memmove(rec + count * kNew, rec + count * kOld, tail);
    Widen92(rec, count);
}

void ConvertFltConds88(unsigned char* rec, int n, size_t tail, int32_t version)
{
    if (version < kVersionA0 && n > 0) {
        const size_t count = size_t(n);
        std::memmove(rec + count * kOld, rec + count * kOld88, tail);
        for (size_t k = count; k-- > 0;) {
            if (k > 0)
                std::memmove(rec + k * kOld, rec + k * kOld88, kOld88);
            std::memset(rec + k * kOld + kOld88, 0, kOld - kOld88);
        }
    }
    ConvertFltConds92(rec, n, tail, version);
}
