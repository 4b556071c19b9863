// Freeing and measuring the loaded images of the background pictures, and
// the switch that keeps pictures out of a DXF export's drawing.
#include "SOURCE/base/Trace.h"
#include "SOURCE/maps/PicArrState.h"
#include "SOURCE/maps/PicObj.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/objects/TypedArrays.h"

int gDxfExportActive = 0;

namespace {

// Bytes of the image a picture holds in memory; 0 when none.
int64_t LoadedBytes(CPicCoreObj& pic)
{
    auto* raster = dynamic_cast<CPicObj*>(pic.mChild.get());
    const img::Raster* image = raster ? raster->mImage.Image() : nullptr;
    return image ? image->MemBytes() : 0;
}

} // namespace

void CPicArr::FreePictures(int Type)
{
    int32_t freed = 0;
    for (int32_t i = 1; i <= mCount; ++i) {
        auto* pic = dynamic_cast<CPicCoreObj*>(GetObj(i));
        if (!pic || !pic->IsLoaded() || (Type != 0 && pic->Typ() != Type))
            continue;
        pic->FreePicture();
        ++freed;
    }
    TraceMsg(1, "FreePictures(%d): %ld images freed\n", Type, long(freed));
}

int64_t CPicArr::GetPictureMemory()
{
    int64_t bytes = 0;
    for (int32_t i = 1; i <= mCount; ++i)
        if (auto* pic = dynamic_cast<CPicCoreObj*>(GetObj(i)))
            bytes += LoadedBytes(*pic);
    return bytes;
}

int64_t CPicArr::GetAllPicturesMemory()
{
    int64_t bytes = 0;
    for (int32_t i = 1; i <= mCount; ++i)
        if (auto* pic = dynamic_cast<CPicCoreObj*>(GetObj(i)); pic && !pic->IsDeleted())
            bytes += int64_t(pic->PictureMemoryKB()) * 1024;
    return bytes;
}
