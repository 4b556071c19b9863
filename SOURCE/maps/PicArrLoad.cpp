// Loading the images of the shown pictures that are not loaded yet, one
// picture after the other on the calling thread. A picture that failed
// for its file format is not tried again; running out of memory stops the
// loading.
#include "SOURCE/base/Trace.h"
#include "SOURCE/netmodel/ImageLoadThread.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/objects/TypedArrays.h"

int CPicArr::LoadPictures()
{
    int result = 0;
    int32_t loaded = 0;
    for (int32_t i = 1; i <= mCount; ++i) {
        auto* pic = dynamic_cast<CPicCoreObj*>(GetObj(i));
        if (!pic || pic->IsDeleted() || !pic->IsShown() || pic->IsLoaded() || pic->mLoadFailed)
            continue;
        const int r = ReadPict(i, nullptr);
        if (r == 0)
            ++loaded;
        else
            result = -1;
        if (r == PICT_OUT_OF_MEMORY)
            break;
    }
    TraceMsg(1, "LoadPictures: %ld pictures, %ld loaded now, %s\n", long(mCount), long(loaded),
             result == 0 ? "all shown ones loaded" : "not all loaded");
    return result;
}
