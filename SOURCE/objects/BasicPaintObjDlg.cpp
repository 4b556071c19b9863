// The element dialog of paint objects: colour, fill pattern, line width,
// the user line type with its switch and the predefined line types, the
// closed switch, the layer list and, with the expert display, the group
// and object numbers. The values confirmed last become those of the next
// new paint object.
#include "SOURCE/objects/BasicPaintObj.h"
#include "SOURCE/objects/ObjectTree.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/dialogs/CtlHelpers.h"
#include "SOURCE/dialogs/LineTypeText.h"
#include "SOURCE/dialogs/ProjectLists.h"
#include "SOURCE/dialogs/ResDialogs.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/tables/CFldMap.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/Window.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int kPaintDlg = 511;
constexpr int kCtlColor = 13;
constexpr int kCtlUseLineType = 15;
constexpr int kCtlLineType = 17;
constexpr int kCtlLineTypeLabel = 18;
constexpr int kCtlClosed = 19;
constexpr int kCtlPattern = 20;
constexpr int kCtlWidth = 21;
constexpr int kCtlLineTypes = 23;
constexpr int kCtlLineTypesLabel = 123;
constexpr int kCtlLayer = 25;
constexpr int kCtlInfo = 101;
constexpr int kColorCount = 16;
constexpr int kPatternCount = 8;
// Entry n of the width list gives width bits 2n + 2 (n + 1 points).
constexpr int kWidthCount = 15;
constexpr int16_t kOval = 1026;
constexpr int16_t kArc = 1028;

void SetPaintFlag(uint32_t& flags, uint32_t bit, int on)
{
    flags = on ? (flags | bit) : (flags & ~bit);
}

WINDOW Ctl(WINDOW win, int id)
{
    return xvt_win_get_ctl(win, id);
}

int SelIndex(WINDOW win, int id)
{
    WINDOW ctl = Ctl(win, id);
    return ctl ? xvt_list_get_sel_index(ctl) : -1;
}

int IsChecked(WINDOW win, int id)
{
    WINDOW ctl = Ctl(win, id);
    return ctl && xvt_ctl_is_checked(ctl) ? 1 : 0;
}

void SetChecked(WINDOW win, int id, int on)
{
    if (WINDOW ctl = Ctl(win, id))
        xvt_ctl_set_checked(ctl, on != 0);
}

// Lines "1" .. "count" with line sel selected.
void FillNumberList(WINDOW win, int id, int count, int sel)
{
    WINDOW ctl = Ctl(win, id);
    if (!ctl)
        return;
    xvt_list_clear(ctl);
    for (int i = 1; i <= count; ++i)
        xvt_list_add(ctl, -1, std::to_string(i).c_str());
    if (sel >= 0 && sel < count)
        xvt_list_set_sel(ctl, sel, true);
}

void SetCtlText(WINDOW win, int id, const char* text)
{
    std::string ansi(text);
    if (WINDOW ctl = Ctl(win, id))
        xvt_vobj_set_title(ctl, OemUmlautsToAnsi(ansi.data()));
}

// The fill-dependent controls follow the pattern list, the line-type list
// the line-type switch.
void EnableDependents(WINDOW win)
{
    EnableCtls(win, SelIndex(win, kCtlPattern) > 0, {16, 216, 316});
    EnableCtls(win, IsChecked(win, kCtlUseLineType), {kCtlLineTypes, kCtlLineTypesLabel});
}

int HasLayerColumn(CGraficObjwDB* obj)
{
    CFldMap* map = obj->HasDB() && obj->Manager() ? obj->Manager()->mFldMap.get() : nullptr;
    CKyxDbObj* db = map ? obj->DB() : nullptr;
    return db && db->CheckFldRef((*map)[CFldMap::kLayer]) > 0 ? 1 : 0;
}

} // namespace

int CBasicPaintObj::OpenEditDlg()
{
    return CGroupSrvr::OpenEditDlg();
}

void CBasicPaintObj::FillPatternList(WINDOW win)
{
    const int sel = SelIndex(win, kCtlPattern);
    FillNumberList(win, kCtlPattern, kPatternCount, sel >= 0 ? sel : mAttribs.FillPattern() - 1);
}

int CBasicPaintObj::SelectLineTypeEntry(WINDOW win)
{
    const int i = SelIndex(win, kCtlLineTypes);
    if (i <= 0)
        return 1;
    if (i >= LINETYPECOUNT) {
        AssertFailed("i < LINETYPECOUNT", __FILE__, __LINE__);
        return -1;
    }
    char text[4 * LINETYPESIZE + 1];
    SetCtlText(win, kCtlLineType, LineTypeToText(gOptnGraf.LineTypes[i - 1], LINETYPESIZE, text));
    return 1;
}

void CBasicPaintObj::FillPaintDlg(WINDOW win)
{
    xvt_vobj_set_title(win, TypeName());
    FillNumberList(win, kCtlColor, kColorCount, ColorNo() - 1);
    FillPatternList(win);
    FillNumberList(win, kCtlWidth, kWidthCount, (LineWidthBits() - 2) / 2);
    SetChecked(win, kCtlUseLineType, UseLineType());
    SetChecked(win, kCtlClosed, IsClosed());
    char text[4 * LINETYPESIZE + 1];
    SetCtlText(win, kCtlLineType, LineTypeToText(mLineType, LINETYPESIZE, text));
    // Entry 0 is the object's own line type, entries 1 .. 7 the
    // predefined ones; the last equal one is selected.
    int sel = 0;
    std::vector<std::string> lines{text};
    for (int i = 1; i < LINETYPECOUNT; ++i) {
        lines.emplace_back(LineTypeToText(gOptnGraf.LineTypes[i - 1], LINETYPESIZE, text));
        if (UseLineType() && std::memcmp(gOptnGraf.LineTypes[i - 1], mLineType, LINETYPESIZE) == 0)
            sel = i;
    }
    if (WINDOW list = Ctl(win, kCtlLineTypes)) {
        xvt_list_clear(list);
        for (const std::string& line : lines)
            xvt_list_add(list, -1, line.c_str());
        xvt_list_set_sel(list, sel, true);
    }
    if (Typ() == kOval || Typ() == kArc)
        ShowCtls(win, 0, {kCtlUseLineType, kCtlLineType, kCtlLineTypeLabel, kCtlLineTypes, kCtlLineTypesLabel});
    const int layer = HasLayerColumn(this);
    ShowCtls(win, layer, {kCtlLayer});
    if (layer)
        FillProjectListForObj(Ctl(win, kCtlLayer), this);
    FillInfo(win);
    EnableDependents(win);
}

void CBasicPaintObj::FillInfo(WINDOW win)
{
    ShowCtls(win, gOptnGraf.ShowObjInfo, {kCtlInfo});
    if (!gOptnGraf.ShowObjInfo)
        return;
    char info[512];
    int n = 0;
    CKyxObjArr* groupArr = IsGrpSrvr() && gNetzMngr ? gNetzMngr->Obj(GroupTyp()) : nullptr;
    if (groupArr)
        n = std::snprintf(info, sizeof info, "Assigned to %s %ld", groupArr->Name(), long(GroupNo()));
    else
        n = std::snprintf(info, sizeof info, "NOT Assigned");
    if (mClientID && mClientID->Name() && *mClientID->Name())
        n += std::snprintf(info + n, sizeof info - size_t(n), "\nID = %s", mClientID->Name());
    std::snprintf(info + n, sizeof info - size_t(n), "  ArrNo = %ld", long(ArrNo()));
    xvt_vobj_set_title(Ctl(win, kCtlInfo), info);
}

int CBasicPaintObj::ReadPaintDlg(WINDOW win)
{
    if (HasLayerColumn(this) && SetObjProjectFromList(Ctl(win, kCtlLayer), this, 1) == -1)
        return -1;
    const int color = SelIndex(win, kCtlColor);
    if (color >= 0 && color < kColorCount)
        SetColorNo(color + 1);
    SetPaintFlag(mPaintFlags, 1, IsChecked(win, kCtlUseLineType));
    if (WINDOW ctl = Ctl(win, kCtlLineType)) {
        char text[256] = {};
        xvt_vobj_get_title(ctl, text, sizeof text);
        TextToLineType(AnsiUmlautsToOem(text), mLineType, LINETYPESIZE);
    }
    SetPaintFlag(mPaintFlags, 2, IsChecked(win, kCtlClosed));
    const int pattern = SelIndex(win, kCtlPattern);
    if (pattern >= 0 && pattern < kPatternCount)
        mAttribs.SetFillPattern(pattern + 1);
    const int width = SelIndex(win, kCtlWidth);
    if (width >= 0)
        mAttribs.SetLineWidthCode(2 * width + 2);
    if (LineWidthBits() == 1)
        mAttribs.SetLineWidthCode(0);
    gPaintDefaults.Attribs = mAttribs;
    gPaintDefaults.UseLineType = UseLineType();
    std::memcpy(gPaintDefaults.LineType, mLineType, sizeof gPaintDefaults.LineType);
    gPaintDefaults.IsSet = 1;
    return 1;
}

int CBasicPaintObj::EditDlgEvent(WINDOW win, EVENT* ev)
{
    if (ev->type == E_CREATE) {
        FillPaintDlg(win);
        return 1;
    }
    if (ev->type != E_CONTROL)
        return 1;
    switch (ev->v.ctl.id) {
    case DLG_OK:
    case DLG_APPLY:
        return ReadPaintDlg(win);
    case kCtlUseLineType:
    case kCtlClosed:
        SetChecked(win, ev->v.ctl.id, !IsChecked(win, ev->v.ctl.id));
        EnableDependents(win);
        return 1;
    case kCtlColor:
        FillPatternList(win);
        return 1;
    case kCtlPattern:
        EnableDependents(win);
        return 1;
    case kCtlLineTypes:
        return SelectLineTypeEntry(win);
    default:
        return 1;
    }
}
