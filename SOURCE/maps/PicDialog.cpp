// The picture dialog (512), the element dialog of a background picture:
// its corner coordinates (upper y, left x, lower y, right x), placing it on
// a map sheet, the keep-ratio switch, the layer list and the picture's
// information text. OK sorts the coordinates, lets the width follow the
// height for a raster picture that keeps its ratio, and refuses an empty
// rectangle.
#include "SOURCE/objects/ElementClasses.h"

#include "SOURCE/base/FileOps.h"
#include "SOURCE/base/Paths.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/dialogs/CtlHelpers.h"
#include "SOURCE/dialogs/InputDlogs.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/dialogs/ProjectLists.h"
#include "SOURCE/maps/PictInterface.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/shell/OptionVarsMisc.h"
#include "SOURCE/views/KataSheet.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/Window.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>

namespace {

constexpr int kPicDlgOk = 1;
constexpr int kPicDlgApply = 50;
constexpr int kCtlSheet = 5;
constexpr int kCtlProjects = 10;
constexpr int kCtlTop = 11;
constexpr int kCtlLeft = 12;
constexpr int kCtlBottom = 13;
constexpr int kCtlRight = 14;
constexpr int kCtlKeepRatio = 17;
constexpr int kCtlInfo = 22;
constexpr int kTxtSheetPrompt = 1486;
constexpr int kTxtEmptyRect = 1487;
constexpr int kSheetChars = 15;
constexpr int16_t kDialogRasterCode = 1022;

// The four coordinates a dialog showed when it was made: controls 11 to 14.
struct ShownCoords {
    double v[4] = {};
};
std::map<WINDOW, ShownCoords> sShownCoords;

WINDOW PicCtl(WINDOW win, int id)
{
    return xvt_win_get_ctl(win, id);
}

void SetCoordText(WINDOW win, int id, double value, const char* format)
{
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    if (const WINDOW c = PicCtl(win, id))
        xvt_vobj_set_title(c, text);
}

double CoordOf(WINDOW win, int id)
{
    const WINDOW c = PicCtl(win, id);
    return c ? GetCtlDouble(c) : 0.0;
}

std::string DialogTitle(const CPicCoreObj& pic)
{
    char path[512];
    BuildPathStr(pic.mFileSpec.name, pic.mFileSpec.dirPath, path, sizeof path);
    char title[600];
    if (IsBlankStr(pic.mFileSpec.dirPath))
        std::snprintf(title, sizeof title, "No Access: (%s)", pic.mFileSpec.name);
    else if (GetFileLength(path) > 0 || std::filesystem::is_regular_file(path))
        std::snprintf(title, sizeof title, "%s", path);
    else
        std::snprintf(title, sizeof title, "Not Found: (%s)", path);
    OemUmlautsToAnsi(title);
    return title;
}

void FocusOk(WINDOW win)
{
    if (const WINDOW ok = PicCtl(win, kPicDlgOk))
        xvt_scr_set_focus_vobj(ok);
}

// The corners of a sheet into the coordinate fields; the box 17 cleared.
void PlaceOnSheet(WINDOW win)
{
    char sheet[kSheetChars + 1] = {};
    StrCopyN(sheet, gKataData.LastBlattName, sizeof sheet);
    GetStringDlog(kTxtSheetPrompt, sheet, kSheetChars, 1, "%s", "");
    if (gStrDlogCancelled)
        return;
    double ax = 0, ay = 0, ox = 0, oy = 0, bx = 0, by = 0;
    if (KataSheetCornersAsk(sheet, &ax, &ay, &ox, &oy, &bx, &by) != 0)
        return; // the sheet code told the user why
    SetCoordText(win, kCtlTop, ay, "%lf");
    SetCoordText(win, kCtlLeft, ax, "%lf");
    SetCoordText(win, kCtlBottom, oy, "%lf");
    SetCoordText(win, kCtlRight, bx, "%lf");
    if (const WINDOW box = PicCtl(win, kCtlKeepRatio))
        xvt_ctl_set_checked(box, false);
    FocusOk(win);
}

} // namespace

int CPicCoreObj::PictureDlgEvent(WINDOW win, EVENT* ev)
{
    if (ev->type == E_CREATE) {
        SetCoordText(win, kCtlTop, CornerY(2), "%f");
        SetCoordText(win, kCtlLeft, CornerX(0), "%f");
        SetCoordText(win, kCtlBottom, CornerY(0), "%f");
        SetCoordText(win, kCtlRight, CornerX(2), "%f");
        ShownCoords& shown = sShownCoords[win];
        for (int i = 0; i < 4; ++i)
            shown.v[i] = CoordOf(win, kCtlTop + i);
        xvt_vobj_set_title(win, DialogTitle(*this).c_str());
        if (const WINDOW box = PicCtl(win, kCtlKeepRatio))
            xvt_ctl_set_checked(box, mKeepRatio != 0);
        if (CPictureInterface* child = Child(); child && PicCtl(win, kCtlInfo)) {
            char info[1024] = {};
            xvt_vobj_set_title(PicCtl(win, kCtlInfo), child->InfoText(info, sizeof info));
        }
        if (const WINDOW list = PicCtl(win, kCtlProjects))
            FillProjectListForObj(list, this);
        for (int id = kCtlTop; id <= kCtlRight; ++id)
            if (const WINDOW c = PicCtl(win, id))
                xvt_vobj_set_enabled(c, gOptn.PicReadOnly == 0);
        FocusOk(win);
        return 1;
    }
    if (ev->type == E_DESTROY || ev->type == E_CLOSE) {
        sShownCoords.erase(win);
        return 1;
    }
    if (ev->type != E_CONTROL)
        return 1;
    const int id = ev->v.ctl.id;
    if (id == kCtlSheet) {
        PlaceOnSheet(win);
    } else if (id == kCtlKeepRatio) {
        mKeepRatio = mKeepRatio ? 0 : 1;
        if (const WINDOW box = PicCtl(win, kCtlKeepRatio))
            xvt_ctl_set_checked(box, mKeepRatio != 0);
    } else if (id == kPicDlgOk || id == kPicDlgApply) {
        return ApplyPictureDialog(win);
    } else if (id == DLG_CANCEL) {
        sShownCoords.erase(win);
    }
    return 1;
}

int CPicCoreObj::ApplyPictureDialog(WINDOW win)
{
    if (const WINDOW list = PicCtl(win, kCtlProjects); list && SetObjProjectFromList(list, this, 1) < 0)
        return -1;
    const double v11 = CoordOf(win, kCtlTop);
    const double v12 = CoordOf(win, kCtlLeft);
    const double v13 = CoordOf(win, kCtlBottom);
    const double v14 = CoordOf(win, kCtlRight);
    if (const WINDOW box = PicCtl(win, kCtlKeepRatio))
        mKeepRatio = xvt_ctl_is_checked(box) ? 1 : 0;
    const double top = std::max(v11, v13);
    const double bottom = std::min(v11, v13);
    double right = std::max(v12, v14);
    const double left = std::min(v12, v14);
    const ShownCoords shown = sShownCoords[win];
    if (top == shown.v[0] && left == shown.v[1] && bottom == shown.v[2] && right == shown.v[3])
        return 1;
    // A raster picture that keeps its ratio takes its width from the height.
    if (mTypeCode == kDialogRasterCode && mKeepRatio && top - bottom != 0 && mAspRatio != 0)
        right = left + (top - bottom) / mAspRatio;
    if (right - left == 0 || top - bottom == 0) {
        MessageDlog(GetStr1(kTxtEmptyRect), mFileSpec.name);
        return 1;
    }
    const double corners[4][2] = {{left, bottom}, {left, top}, {right, top}, {right, bottom}};
    SetCorners(corners);
    // What the dialog shows now is what OK compares with next time.
    sShownCoords[win] = ShownCoords{{top, left, bottom, right}};
    return 1;
}
