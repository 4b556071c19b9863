// The vector picture: loading its drawing, its first placement at the
// drawing's extents, the rectangle it reports, its own columns of the
// picture table, drawing, snapping and the layer table.
#include "SOURCE/maps/DxfPicObj.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/FileOps.h"
#include "SOURCE/base/Paths.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/edit/PasteState.h"
#include "SOURCE/maps/PicImport.h"
#include "SOURCE/netmodel/DrawMeasureColumns.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/tables/CDbObj.h"
#include "SOURCE/views/Zoom.h"

#include <cctype>
#include <cmath>
#include <filesystem>
#include <string>

namespace {

// The question before a CAD drawing is opened for its placement.
constexpr int kTxtConfirmCadLoad = 2407;

bool SeriesImportRunning()
{
    return gPicSeriesRunning != 0;
}

bool LengthsInMetres()
{
    return gNetzMngr && gNetzMngr->mLengthInMetres != 0;
}

std::string OwnerPath(const CPicCoreObj& owner)
{
    char path[512];
    BuildPathStr(owner.mFileSpec.name, owner.mFileSpec.dirPath, path, sizeof path);
    return path;
}

// An obsolete "._XF" file of older versions beside a DXF drawing is deleted.
void RemoveObsoleteXf(const std::string& path)
{
    if (path.size() < 4)
        return;
    std::string ext = path.substr(path.size() - 4);
    for (char& c : ext)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    if (ext != ".DXF")
        return;
    const std::string xf = path.substr(0, path.size() - 4) + "._XF";
    std::error_code ec;
    if (!std::filesystem::exists(xf, ec))
        return;
    TraceMsg(1, "Trying to remove obsolet File: %s\n", xf.c_str());
    if (!std::filesystem::remove(xf, ec))
        TraceMsg(0, "Obsolete file %s could not be removed: %s\n", xf.c_str(), ec.message().c_str());
}

// Writes the owner's record. A table that is being read ahead (the
// network is read) gets its window closed for the write and opened again,
// so that the reading goes on.
int WriteBackPlacement(CPicCoreObj& owner, CDbObj* db)
{
    const bool readAhead = db->BigReadOn() != 0;
    if (readAhead)
        db->EndBigRead();
    const int result = owner.UpdateRec(1) != 0 || owner.FlushRec() < 0 ? -1 : 0;
    if (readAhead)
        (void)db->StartBigRead(0); // without the window the reading goes on record by record
    return result;
}

CWRect GssOf(const CWRect& world)
{
    CWRect r = world;
    r.Convert(GSS, gApplWin.GSSyMax);
    return r;
}

} // namespace

int ConfirmCadLoad()
{
    if (SeriesImportRunning() || LengthsInMetres())
        return 1;
    return AskOkCancelTxt(kTxtConfirmCadLoad) ? 1 : 0;
}

int32_t CDxfPicObj::FileSizeKB()
{
    const CPicCoreObj* owner = Owner();
    if (!mLoaded || !owner)
        return 0;
    return int32_t(GetFileLength(OwnerPath(*owner).c_str()) / 1024);
}

int CDxfPicObj::Load()
{
    CPicCoreObj* owner = Owner();
    if (!owner || !owner->CheckPictureFile(0))
        return -1;
    const std::string path = OwnerPath(*owner);
    const int result = mDxCad.Load(path.c_str(), owner->mKbNeeded, owner->mRotAngle);
    if (result != 0) {
        // The reader has told the user why; like a raster picture it is not
        // tried again in this run, so no later load shows the same box.
        owner->mLoadFailed = 1;
        return result;
    }
    mLoaded = 1;
    owner->mKbNeeded = FileSizeKB();
    RemoveObsoleteXf(path);
    return 0;
}

int CDxfPicObj::Reload()
{
    CPicCoreObj* owner = Owner();
    if (!owner || !ConfirmCadLoad())
        return -1;
    const std::string path = OwnerPath(*owner);
    if (const int result = mDxCad.Load(path.c_str(), 0, 0.0f); result != 0)
        return result;
    mLoaded = 1;
    owner->mKbNeeded = FileSizeKB();
    mDxCad.GetExtents(mCachedExtents);
    mSourceX1 = mCachedExtents.x1;
    mSourceY1 = mCachedExtents.y1;
    mSourceX2 = mCachedExtents.x2;
    mSourceY2 = mCachedExtents.y2;
    const CWRect gss = GssOf(mCachedExtents);
    mWidth = int32_t(std::lround(gss.xWidth()));
    mHeight = int32_t(std::lround(gss.yWidth()));
    const double corners[4][2] = {{gss.x1, gss.y1}, {gss.x1, gss.y2}, {gss.x2, gss.y2}, {gss.x2, gss.y1}};
    for (int32_t i = 0; i < 4; ++i)
        if (CWorldPoint* p = owner->PntPos(owner->Start() + i))
            p->SetDev(corners[i][0], corners[i][1]);
    if (!SeriesImportRunning() && !gApplState.ReadingNetz && !gApplWin.UseRect.Contains(gss))
        (void)ZoomToWorldRect(gss, 0); // a view that cannot be fitted stays as it is
    return 0;
}

void CDxfPicObj::FitRect(double* out)
{
    if (mLoaded && mCachedExtents.IsZero())
        mDxCad.GetExtents(mCachedExtents);
    const CWRect gss = GssOf(mCachedExtents);
    out[0] = gss.x1;
    out[1] = gss.y1;
    out[2] = gss.x2;
    out[3] = gss.y2;
}

int CDxfPicObj::NearestPoint(const CWorldPoint& point, CWorldPoint& out)
{
    if (!mLoaded)
        return 0;
    int rect[4];
    OwnerDevRect(rect);
    return mDxCad.NearestPoint(point.x, point.y, rect, out);
}

void CDxfPicObj::Free()
{
    if (mDxCad.mCadDllHandle)
        mDxCad.Close();
    mLoaded = 0;
}

int CDxfPicObj::CollectLayers(DxfLayerTable& table)
{
    return mLoaded ? mDxCad.CollectLayers(table) : 0;
}

int CDxfPicObj::ApplyLayers(const DxfLayerTable& table)
{
    return mLoaded ? mDxCad.ApplyLayerVisibility(table) : 0;
}

float* CDxfPicObj::ExtentRect(float* rect)
{
    CWRect world(GSS);
    world.Set(rect[0], rect[1], rect[2], rect[3], GSS);
    world.Convert(World, gApplWin.GSSyMax);
    const double source[4] = {mSourceX1, mSourceY1, mSourceX2, mSourceY2};
    const bool unset = source[0] == kSourceUnset && source[1] == kSourceUnset && source[2] == kSourceUnset &&
                       source[3] == kSourceUnset;
    const bool zero = source[0] == 0 && source[1] == 0 && source[2] == 0 && source[3] == 0;
    if (!unset && !zero) {
        const double tol = LengthsInMetres() ? 1.0 : 0.001;
        const double have[4] = {world.x1, world.y1, world.x2, world.y2};
        for (int i = 0; i < 4; ++i)
            if (std::abs(have[i] - source[i]) > tol)
                return rect; // moved or resized by the user
    }
    if (!mLoaded)
        return rect;
    if (mCachedExtents.IsZero())
        mDxCad.GetExtents(mCachedExtents);
    const CWRect gss = GssOf(mCachedExtents);
    rect[0] = float(gss.x1);
    rect[1] = float(gss.y1);
    rect[2] = float(gss.x2);
    rect[3] = float(gss.y2);
    return rect;
}

int CDxfPicObj::ReadWriteRecord(int write, CDbObj* db)
{
    if (!db)
        return -1;
    db->ReadWriteDblFld(write, PICFLDSOURCEX1, &mSourceX1);
    db->ReadWriteDblFld(write, PICFLDSOURCEY1, &mSourceY1);
    db->ReadWriteDblFld(write, PICFLDSOURCEX2, &mSourceX2);
    db->ReadWriteDblFld(write, PICFLDSOURCEY2, &mSourceY2);
    if (write)
        return 0;
    CPicCoreObj* owner = Owner();
    if (!owner)
        return 0;
    double r[4] = {0, 0, 0, 0};
    owner->ViewRect(r);
    if (r[0] != 0 || r[1] != 0 || r[2] != 0 || r[3] != 0)
        return 0; // placed already
    if (owner->mFileSpec.name[0] == '\0' || gPasting)
        return 0;
    if (Reload() != 0)
        return 0; // stays without placement; the load said why
    if (gNetzMngr && gNetzMngr->IsReadOnly())
        return 0;
    if (WriteBackPlacement(*owner, db) != 0)
        TraceMsg(0, "Picture \"%s\": its placement could not be written\n", owner->mFileSpec.name);
    return 0;
}

void CDxfPicObj::Draw(int /*outlineOnly*/)
{
    int rect[4];
    OwnerDevRect(rect);
    mDxCad.Draw(rect);
}

char* CDxfPicObj::InfoText(char* out, size_t size)
{
    if (size > 0)
        out[0] = '\0';
    return out;
}
