// The picture object in its table and on the plan: the record's columns
// (the file decides between raster and CAD picture while a network is read
// or pasted), the aspect ratio, the refresh after the record changed in a
// table editor (a new angle loads the picture again), deleting with the
// owner numbers of the later pictures, and the bounding rectangle of a
// rotated raster picture.
#include "SOURCE/objects/ElementClasses.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/BinaryIO.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/edit/PasteState.h"
#include "SOURCE/maps/PictInterface.h"
#include "SOURCE/netmodel/DrawMeasureColumns.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/tables/CDbObj.h"
#include "SOURCE/tables/CKyxDbObj.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int16_t kVectorCode = 1030;
constexpr double kPi = 3.1415926535;

bool ReadingOrPasting()
{
    return gApplState.ReadingNetz || gApplState.ReadingNetzFile || gPasting;
}

// The columns of the picture itself.
void ReadWriteOwnColumns(int write, CDbObj* db, CPicCoreObj& pic)
{
    char text[512] = {};
    if (write)
        FileSpecToText(pic.mFileSpec, text, sizeof text);
    db->ReadWriteStrFld(write, PICFLDPATH, text);
    if (!write)
        FileSpecFromText(text, pic.mFileSpec);
    int keep = pic.mKeepRatio;
    db->ReadWriteIntFld(write, PICFLDKEEPRATIO, &keep);
    pic.mKeepRatio = int16_t(keep);
    db->ReadWriteFloatFld(write, PICFLDASPRATIO, &pic.mAspRatio);
    db->ReadWriteLongFld(write, PICFLDKBNEEDED, &pic.mKbNeeded);
    db->ReadWriteLongFld(write, PICFLDNEEDRAMKB, &pic.mNeedRamKB);
    db->ReadWriteFloatFld(write, PICFLDROTANGLE, &pic.mRotAngle);
}

} // namespace

int CPicCoreObj::ReadWriteRec(int write, CDbObj* db)
{
    if (!db)
        return -1;
    ReadWriteOwnColumns(write, db, *this);
    if (!write && ReadingOrPasting() && CreateChild(IsRasterPictureFile(&mFileSpec)) != 0)
        return -1;
    if (CGroupClientObj::ReadWriteRec(write, db) != 0)
        return -1;
    if (!write && !ReadingOrPasting() && mTypeCode != kVectorCode && mKeepRatio) {
        // The picture keeps its pixel proportions: the upper corners follow
        // the width.
        double r[4];
        ViewRect(r);
        for (int32_t i : {Start() + 1, Start() + 2})
            if (CWorldPoint* p = PntPos(i))
                p->SetDevY(r[1] + (r[2] - r[0]) * mAspRatio);
    }
    CPictureInterface* child = Child();
    return child ? child->ReadWriteRecord(write, db) : -1;
}

int CPicCoreObj::UpdateAspectRatio()
{
    CPictureInterface* child = Child();
    if (!child)
        return 0;
    mAspRatio = child->mWidth != 0 && child->mHeight != 0 ? float(child->mHeight) / float(child->mWidth) : 1.0f;
    if (HasDB() && DB() && DB()->HasFile() && (UpdateRec(1) != 0 || FlushRec() < 0))
        TraceMsg(0, "Picture \"%s\": its aspect ratio could not be written\n", mFileSpec.name);
    return 0;
}

void CPicCoreObj::RecordChanged(int mode)
{
    if (!IsLoaded())
        return;
    const float angle = mRotAngle;
    Invalidate();
    CGroupClientObj::RecordChanged(mode);
    if (angle != mRotAngle) {
        FreePicture();
        (void)ReadPicture(); // a picture that cannot be read is drawn as its outline
        Invalidate();
    }
}

int CPicCoreObj::Delete()
{
    CKyxObjArr* arr = Manager();
    Invalidate();
    FreePicture();
    if (CGroupClientObj::Delete() != 0)
        return -1;
    // The object may be gone now; the pictures behind it may have moved
    // down by one.
    for (int32_t n = 1; arr && n <= arr->Count(); ++n)
        if (auto* pic = dynamic_cast<CPicCoreObj*>(arr->GetObj(n)); pic && pic->mChild)
            pic->mChild->mOwnerNo = n;
    return 0;
}

float* CPicCoreObj::CalcRect(float* out)
{
    CGroupClientObj::CalcRect(out);
    if (mChild)
        mChild->ExtentRect(out);
    if (mRotAngle == 0 || mTypeCode == kVectorCode)
        return out;
    // In device orientation (y down) the picture turns about its upper
    // left corner; its bounding box is taken back into y up.
    const double w = double(out[2]) - out[0];
    const double h = double(out[3]) - out[1];
    const double a = mRotAngle / 180.0 * kPi;
    const double e = h * std::sin(a);
    const double f = w * std::cos(a);
    const double g = w * std::sin(a);
    const double k = h * std::cos(a);
    const double left = out[0] - std::max(e, 0.0) + std::min(f, 0.0);
    const double top = -double(out[3]) + std::min(g, 0.0) + std::min(k, 0.0);
    const double right = left + std::abs(f) + std::abs(e);
    const double bottom = top + std::abs(k) + std::abs(g);
    out[0] = float(left);
    out[1] = float(-bottom);
    out[2] = float(right);
    out[3] = float(-top);
    return out;
}
