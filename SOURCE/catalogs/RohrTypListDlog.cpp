// The pipe-type catalogue dialog and its record dialog (155): controls 101
// to 112 show fields 1 to 12 of the type; OK writes them back, numbers
// with a decimal comma taken as a point.
#include "SOURCE/catalogs/RohrTypListDlog.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/catalogs/PipeTypeCount.h"
#include "SOURCE/dialogs/CtlHelpers.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/tables/CDbObj.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/Window.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

enum : int {
    kCtlOk = 1,
    kCtlCancel = 2,
    kCtlBuildName = 10,
    kCtlFirstFld = 100,
    kCtlDn = 101,
    kCtlMaterial = 102,
    kCtlPn = 103,
    kCtlOuter = 104,
    kCtlWall = 105,
    kCtlInner = 106,
    kCtlName = 108,
};

constexpr int16_t kLastEditFld = 12;
constexpr int16_t kChosenFld = 10;

WINDOW Ctl(WINDOW Win, int Id)
{
    return xvt_win_get_ctl(Win, Id);
}

// The control's text without blanks around it (in the screen's code page).
std::string CtlText(WINDOW Win, int Id)
{
    char text[256] = {};
    xvt_vobj_get_title(Ctl(Win, Id), text, sizeof text);
    return TrimBlanks(text);
}

void DestroyWith(WINDOW Win, int Result)
{
    gDlgData.Result = Result;
    xvt_vobj_destroy(Win);
}

} // namespace

CRohrTypListDlog::CRohrTypListDlog(int ChooseOnly)
    : CDbfDlog(PIPETYPE_TABLE, ChooseOnly ? DBFDLG_READONLY : DBFDLG_NOACTIVE)
{
}

CRohrTypListDlog::~CRohrTypListDlog() = default;

void CRohrTypListDlog::InitNewRec(int32_t rec)
{
    if (!mDB || mDB->FldCount() < kChosenFld || mDB->ReadRec(rec) < 0)
        return;
    mDB->PutText(kChosenFld, "N");
    if (mDB->Flush() < 0)
        ReportFileError(nullptr, mPath);
}

void CRohrTypListDlog::OnCreate(WINDOW win)
{
    if (!mDB || mDB->ReadRec(mCurRec) < 0)
        return;
    const int16_t last = int16_t(std::min<int>(kLastEditFld, mDB->FldCount()));
    for (int16_t n = 1; n <= last; ++n) {
        const WINDOW ctl = Ctl(win, kCtlFirstFld + n);
        if (ctl == NULL_WIN)
            continue;
        char text[256] = {};
        xvt_vobj_set_title(ctl, OemUmlautsToAnsi(TrimBlanks(mDB->GetText(n, text))));
        SetEditTextLimit(ctl, mDB->FldLen(n, 1));
    }
}

void CRohrTypListDlog::OnOk(WINDOW win)
{
    if (!mDB || mDB->ReadRec(mCurRec) < 0) {
        ReportFileError(nullptr, mPath);
        return;
    }
    const int16_t last = int16_t(std::min<int>(kLastEditFld, mDB->FldCount()));
    for (int16_t n = 1; n <= last; ++n) {
        const WINDOW ctl = Ctl(win, kCtlFirstFld + n);
        if (ctl == NULL_WIN)
            continue;
        char text[256] = {};
        xvt_vobj_get_title(ctl, text, sizeof text);
        AnsiUmlautsToOem(text);
        if (mDB->FldIsNum(n, 0)) {
            StrReplaceChar(text, ',', '.');
            mDB->PutDouble(n, std::strtod(text, nullptr));
        } else {
            mDB->PutText(n, text);
        }
    }
    if (mDB->Flush() < 0)
        ReportFileError(nullptr, mPath);
}

void CRohrTypListDlog::BuildName(WINDOW win)
{
    std::string first = CtlText(win, kCtlDn);
    if (first.empty())
        first = CtlText(win, kCtlOuter);
    const std::string name = first + " " + CtlText(win, kCtlMaterial) + " " + CtlText(win, kCtlPn);
    xvt_vobj_set_title(Ctl(win, kCtlName), name.c_str());
    xvt_scr_set_focus_vobj(Ctl(win, kCtlOk));
}

void CRohrTypListDlog::InnerDiameter(WINDOW win)
{
    const double d = GetCtlDouble(Ctl(win, kCtlOuter)) - 2 * GetCtlDouble(Ctl(win, kCtlWall));
    char text[64];
    std::snprintf(text, sizeof text, "%.1f", d);
    if (std::atof(text) > 0)
        xvt_vobj_set_title(Ctl(win, kCtlInner), text);
}

long CRohrTypListDlog::EditEventHandler(WINDOW win, EVENT* ev)
{
    switch (ev->type) {
    case E_CREATE:
        OnCreate(win);
        return 1;
    case E_CLOSE:
        DestroyWith(win, kCtlCancel);
        return 0;
    case E_CONTROL:
        switch (ev->v.ctl.id) {
        case kCtlOk:
            OnOk(win);
            DestroyWith(win, kCtlOk);
            return 0;
        case kCtlCancel:
            DestroyWith(win, kCtlCancel);
            return 0;
        case kCtlBuildName:
            BuildName(win);
            break;
        case kCtlOuter:
        case kCtlWall:
            InnerDiameter(win);
            break;
        default:
            break;
        }
        return 1;
    default:
        return 1;
    }
}

int RunPipeTypeDlog(int Flag)
{
    CRohrTypListDlog dlg(Flag);
    return dlg.Run();
}
