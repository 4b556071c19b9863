// The pick mode of the editor's filter dialog.
#include "SOURCE/editor/EdiFilterPick.h"

namespace {
// The running pick mode; null while none runs.
CEdiFilterPick* sgRunningPick = nullptr;
} // namespace

CEdiFilterPick::CEdiFilterPick() : mOuter(sgRunningPick)
{
    sgRunningPick = this;
}

CEdiFilterPick::~CEdiFilterPick()
{
    sgRunningPick = mOuter;
}

int EdiFilterPickMode()
{
    return sgRunningPick ? 1 : 0;
}

int EdiFilterPickName(const char* Name)
{
    if (!sgRunningPick)
        return -1;
    sgRunningPick->Take(Name);
    return 0;
}
