// The picture-loading job: walks its slice of the picture manager with the
// typed object pointer and loads the pictures that are shown and not yet
// loaded, stopping the whole pool when memory runs out.
#include "SOURCE/netmodel/ImageLoadThread.h"

#include "SOURCE/base/MultiThreader.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/netmodel/ObjPtr.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/objects/TypedArrays.h"

std::atomic<int> gPictLoadAbort{0};
int gNoPictureReload = 0;

namespace {

// The class code of raster and DXF pictures.
constexpr int16_t kPictureCode = 1022;

// A shown picture is handed to the picture manager, which passes over one
// that holds its image already or whose file format could not be read
// before: the image is looked at only while the worker counts as its
// reader.
int NeedsLoad(CPicCoreObj* pic)
{
    return pic->IsShown();
}

} // namespace

int CImageLoadThread::ReadPict(int32_t arrNo)
{
    auto* pics = gNetzMngr ? dynamic_cast<CPicArr*>(gNetzMngr->Obj(uint16_t(mMngrIndex))) : nullptr;
    if (!pics) {
        TraceMsg(0, "CImageLoadThread: manager %d holds no pictures\n", int(mMngrIndex));
        return -1;
    }
    return pics->ReadPict(arrNo, this);
}

void CImageLoadThread::Run()
{
    CObjPtr<CPicCoreObj> pics;
    pics.Init(mMngrIndex, OBJPTR_SKIPDELETED | OBJPTR_SKIPINACTIVE);
    pics.StartTyp(mMngrIndex, mFirst);
    for (; pics.mArrNo <= mLast && pics.mArrNo <= pics.mCount; pics.Next()) {
        CPicCoreObj* pic = pics.Obj();
        if (!pic || !NeedsLoad(pic) || pic->Typ() != kPictureCode)
            continue;
        if (mOwner && mOwner->IsAborted())
            return;
        if (ReadPict(pics.mArrNo) == PICT_OUT_OF_MEMORY) {
            gPictLoadAbort = 1;
            if (mOwner)
                mOwner->SetAbort();
            return;
        }
    }
}
