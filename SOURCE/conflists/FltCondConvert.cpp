// Older filter conditions to the current record layout.
#include "SOURCE/conflists/FltCondConvert.h"

#include <cstring>

namespace {
constexpr size_t kOld = 92;
constexpr size_t kNew = 314;
constexpr size_t kHead = 52;  // numbers and the 34-byte value text
constexpr size_t kTail = 40;  // operator text and reserved bytes
constexpr size_t kTailAt = 273;
} // namespace

void ConvertFltConds92(unsigned char* conds)
{
    // From the last record to the first: a new record never reaches back
    // into an old record not yet moved.
    for (size_t i = 5; i-- > 0;) {
        unsigned char* from = conds + i * kOld;
        unsigned char* to = conds + i * kNew;
        std::memmove(to + kTailAt, from + kHead, kTail);
        if (i > 0)
            std::memmove(to, from, kHead);
        std::memset(to + kHead, 0, kTailAt - kHead);
        std::memset(to + kTailAt + kTail, 0, kNew - kTailAt - kTail);
    }
}
