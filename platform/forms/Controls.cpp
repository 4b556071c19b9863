// Headless beep: counted, not sounded.
#include "platform/forms/Controls.h"

#include <atomic>

namespace forms {
namespace {
std::atomic<int> gBeeps{0};
}

void Beep()
{
    ++gBeeps;
}

int BeepCount()
{
    return gBeeps;
}

} // namespace forms
