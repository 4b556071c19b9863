// The shared array of standard load-profile names. The standard profile
// tables are not loaded by this program yet, so nothing fills the array
// when a network opens and it stays empty; the loaders refill it through
// SetStdProfileNames.
#include "SOURCE/loadprof/StdProfileNames.h"

#include "SOURCE/base/Trace.h"

#include <array>

namespace {

struct StdNames {
    std::array<std::string, kMaxStdProfileNames> Texts;
    std::array<const char*, kMaxStdProfileNames + 1> Ptrs{};
};

StdNames& Names()
{
    static StdNames names;
    return names;
}

} // namespace

const char* const* GetStdProfileNames()
{
    if (!Names().Ptrs[0])
        TraceMsg(2, "GetStdProfileNames: no standard load profiles are loaded\n");
    return Names().Ptrs.data();
}

void SetStdProfileNames(const std::vector<std::string>& List)
{
    StdNames& n = Names();
    n.Ptrs.fill(nullptr);
    for (size_t i = 0; i < List.size() && i < size_t(kMaxStdProfileNames); ++i) {
        n.Texts[i] = List[i];
        n.Ptrs[i] = n.Texts[i].c_str();
    }
}
