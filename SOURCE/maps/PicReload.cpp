// Reloading the background pictures after options that change how they
// look (grey rendering): the loaded pictures are freed and the shown ones
// loaded again by a load run of the picture manager.
#include "SOURCE/maps/PicReload.h"

#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/TypedArrays.h"

int ReloadBackgroundPictures(int kind)
{
    if (!gNetzMngr || !gNetzMngr->mIsOpen) {
        TraceMsg(1, "ReloadBackgroundPictures %d: no network is open, nothing to reload\n", kind);
        return 0;
    }
    auto* pics = dynamic_cast<CPicArr*>(gNetzMngr->Obj(PICMNGR));
    const uint64_t loadedKB = pics ? pics->GetPictureMemory() : 0;
    TraceMsg(1, "ReloadBackgroundPictures %d: %ld picture objects, %llu KB loaded\n", kind,
             long(pics ? pics->Count() : 0), static_cast<unsigned long long>(loadedKB));
    if (!pics || loadedKB == 0)
        return 0;
    pics->FreePictures(kind);
    pics->LoadPictures();
    return 0;
}
