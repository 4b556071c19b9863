// Reloading the background pictures. A picture's image cannot be loaded on
// this system yet (PictLoad.cpp), so no picture object holds one: there is
// nothing to load again, which the trace file says.
#include "SOURCE/maps/PicReload.h"

#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/KyxObjArr.h"

int ReloadBackgroundPictures(int kind)
{
    if (!gNetzMngr || !gNetzMngr->mIsOpen) {
        TraceMsg(1, "ReloadBackgroundPictures %d: no network is open, nothing to reload\n", kind);
        return 0;
    }
    const CKyxObjArr* pics = gNetzMngr->Obj(PICMNGR);
    TraceMsg(1, "ReloadBackgroundPictures %d: none of %ld picture objects holds a loaded picture, nothing to reload\n",
             kind, long(pics ? pics->Count() : 0));
    return 0;
}
