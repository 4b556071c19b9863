// Inserting one picture file: the permission and the prepared manager, the
// common import step that gives the new object its file, its child and its
// loaded image, the placement by the picture's georeference, and the
// picture dialog. A failed import removes the object it appended.
#include "SOURCE/maps/PicImport.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/FileDialogs.h"
#include "SOURCE/base/KyxUtil.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/NetworkHooks.h"
#include "SOURCE/base/Paths.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/draw/ShowObject.h"
#include "SOURCE/maps/PictFileFilter.h"
#include "SOURCE/maps/PictInterface.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/objects/PrepareMngr.h"
#include "SOURCE/objects/TypedArrays.h"
#include "SOURCE/objects/WorldPoint.h"
#include "SOURCE/shell/StatusWinOpen.h"
#include "SOURCE/shell/WindowsLayer.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "platform/kit/App.h"

#include <algorithm>
#include <cstring>
#include <string>

int gPicSeriesRunning = 0;

namespace {

constexpr int kTxtChoosePicture = 2260;
constexpr int kTxtImportingPicture = 1481;
constexpr int kImportProgressMax = 100;
constexpr int16_t kImportRasterCode = 1022;
// The first rectangle of a new picture, in view points.
constexpr int kFirstRectFrom = 40;
constexpr int kFirstRectTo = 300;

void DeselectAll()
{
    if (gNetzMngr)
        gNetzMngr->SelectAll(0, 0, 0, 0);
}

std::string PicturePathOf(const CPicCoreObj& pic)
{
    char path[512];
    BuildPathStr(pic.mFileSpec.name, pic.mFileSpec.dirPath, path, sizeof path);
    return path;
}

} // namespace

CPicArr* PictureManager()
{
    return gNetzMngr ? dynamic_cast<CPicArr*>(gNetzMngr->Obj(PICMNGR)) : nullptr;
}

int CanInsertPictures(const FileSpec* /*file*/)
{
    int loaded = 0;
    return CanEditObjType(PICMNGR, OBJ_ACCESS_CREATE, 1) && PrepareMngr(PICMNGR, 1, 0, 0, &loaded) == 0 ? 1 : 0;
}

CPicCoreObj* AppendPicture(CPicArr& pics)
{
    if (!pics.mAlloced && pics.Allocate(1, 0) != 0)
        return nullptr;
    return dynamic_cast<CPicCoreObj*>(pics.AddObjects(1));
}

void RemoveAppendedPicture(CPicArr& pics, CPicCoreObj* pic)
{
    if (!pic || pics.LastObj() != pic)
        return;
    pic->FreePicture();
    // The corner points it appended to its point manager go with it.
    CKyxObjArr* points = pic->PointSrvr();
    const int32_t start = pic->Start();
    while (points && start > 0 && points->Count() >= start)
        points->RemoveLast();
    pics.RemoveLast();
}

int CPicCoreObj::ImportFile()
{
    if (Activate() != 0)
        return -1;
    char path[512];
    BuildPathStr(mFileSpec.name, mFileSpec.dirPath, path, sizeof path);
    if (gPicSeriesRunning)
        DeselectAll();
    if (MakeCorners(CWorldPoint(kFirstRectFrom, kFirstRectFrom), CWorldPoint(kFirstRectTo, kFirstRectTo)) != 0) {
        (void)DB()->DropLastRec(); // the record made for this object
        return -1;
    }
    if (CreateChild(IsRasterPictureFile(&mFileSpec)) != 0 || UpdateRec(1) != 0 || FlushRec() < 0) {
        (void)DB()->DropLastRec();
        return -1;
    }
    TraceMsg(0, "Importing %s\n", path);
    const int64_t before = GetWorkingSetSize();
    CPictureInterface* child = Child();
    const int result = child ? child->Reload() : -1;
    if (result != 0) {
        DeselectAll();
        (void)DB()->DropLastRec();
        return result;
    }
    mNeedRamKB = int32_t(std::max<int64_t>((GetWorkingSetSize() - before) / 1024, 0));
    (void)UpdateAspectRatio(); // writes the record with the measured size
    double rect[4] = {};
    child->FitRect(rect);
    for (int i = 0; i < 4; ++i) {
        const double x = i < 2 ? rect[0] : rect[2];
        const double y = i == 0 || i == 3 ? rect[1] : rect[3];
        if (CWorldPoint* p = PntPos(Start() + i))
            p->SetDev(x, y);
    }
    return 0;
}

int CPicCoreObj::InsertFile(const FileSpec* file)
{
    mFileSpec = *file;
    (void)StatusWinText(1, kImportProgressMax, "%s", GetStr1(kTxtImportingPicture));
    const int result = ImportFile();
    if (result != 0) {
        CloseStatusWinIfTemp();
        return result;
    }
    const int placed = mTypeCode == kImportRasterCode && ReadGeoreference(0);
    if (HasDB() && (UpdateRec(1) != 0 || FlushRec() < 0))
        TraceMsg(0, "Picture \"%s\": its placement could not be written\n", mFileSpec.name);
    DeselectAll();
    if (placed)
        (void)ShowObjectInGrafWin(this, -1, 0, 0);
    else
        Invalidate();
    CloseStatusWinIfTemp();
    xvt_app_process_pending_events();
    (void)OpenEditDlg(); // the dialog reports what it cannot show
    return 0;
}

int InsertPicture()
{
    FileSpec spec;
    StrCopyN(spec.dirPath, gApplSetup.LastNetzSpec.dirPath, sizeof spec.dirPath);
    char title[512];
    StrCopyN(title, GetStr1(kTxtChoosePicture), sizeof title);
    OemUmlautsToAnsi(title);
    const std::string filter = GetPictureFileFilter();
    if (const int r = AskFileOpenNative(spec, filter.c_str(), title); r != 0)
        return r;
    if (!CanInsertPictures(&spec))
        return 0;
    CPicArr* pics = PictureManager();
    CPicCoreObj* pic = pics ? AppendPicture(*pics) : nullptr;
    if (!pic)
        return 0;
    const int result = pic->InsertFile(&spec);
    if (result != 0) {
        TraceMsg(0, "InsertPicture: %s was not imported (%d)\n", PicturePathOf(*pic).c_str(), result);
        RemoveAppendedPicture(*pics, pic);
    }
    return result;
}
