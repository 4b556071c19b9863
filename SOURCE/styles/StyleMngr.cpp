// The style manager's list of style names and the style menu's action.
#include "SOURCE/styles/StyleMngr.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/Trace.h"

#include <cstdio>

CStyleMngr gStyleMngr;

const char* CStyleMngr::Name(int i) const
{
    if (i < 0 || i >= Count()) {
        AssertFailed("i >= 0 && i < Count()", __FILE__, __LINE__);
        return "";
    }
    return mNames[i].data();
}

int CStyleMngr::NewEntry(const char* name, int /*noInit*/)
{
    std::array<char, 32> entry{};
    std::snprintf(entry.data(), entry.size(), "%s", name ? name : "");
    mNames.push_back(entry);
    return 0;
}

void ToggleStyle(int i)
{
    // Style objects do not exist yet: nothing can be switched.
    TraceMsg(0, "ToggleStyle %d: display styles are not available yet\n", i);
}
