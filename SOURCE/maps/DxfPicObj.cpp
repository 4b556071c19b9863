// The vector picture as far as drawings can be handled now: not at all.
#include "SOURCE/maps/DxfPicObj.h"

#include "SOURCE/base/Trace.h"
#include "SOURCE/objects/ElementClasses.h"

#include <algorithm>

void CDxfPicObj::FitRect(double* out)
{
    std::fill(out, out + 4, 0.0);
}

int CDxfPicObj::Load()
{
    const CPicCoreObj* owner = Owner();
    TraceMsg(0, "Picture \"%s\": CAD drawings cannot be loaded on this system yet\n",
             owner ? owner->mFileSpec.name : "");
    return -1;
}

char* CDxfPicObj::InfoText(char* out, size_t size)
{
    if (size > 0)
        out[0] = '\0';
    return out;
}

int CDxfPicObj::NearestPoint(const CWorldPoint& /*point*/, CWorldPoint& /*out*/)
{
    // A drawing would be asked for its nearest entity point, but drawings
    // are not loaded yet, so none can offer one.
    const CPicCoreObj* owner = Owner();
    TraceMsg(1, "Picture %ld: its CAD drawing can not be asked for a snap point yet\n",
             owner ? long(owner->ArrNo()) : 0L);
    return 0;
}
