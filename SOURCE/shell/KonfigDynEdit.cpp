// The edit dialog of the dynamic configurations: the list beside the
// scale range, the medium and the file of the selected entry.
#include "SOURCE/shell/KonfigDynList.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/FileDialogs.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/CtlHelpers.h"
#include "SOURCE/netmodel/MediaList.h"
#include "SOURCE/shell/KonfigDialogs.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/Window.h"
#include "platform/os/Files.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

enum : int {
    kUseScale = 1001,
    kScaleFrom = 1002,
    kScaleTo = 1003,
    kUseMedium = 1004,
    kMedium = 1005,
    kPath = 1006,
    kFromLabel = 2002,
    kToLabel = 2003,
    kBrowse = 2006,
    kFromSpin = 3002,
    kToSpin = 3003,
    kPathLabel = 4006,
    kParts = 148,
};
constexpr long kHelpContext = 2032100;
constexpr float kSpinStep = 100;
constexpr int kTxtChooseFile = 1602;

WINDOW Ctl(WINDOW win, int id)
{
    return xvt_win_get_ctl(win, id);
}

bool Checked(WINDOW win, int id)
{
    const WINDOW c = Ctl(win, id);
    return c != NULL_WIN && xvt_ctl_is_checked(c);
}

void Enable(WINDOW win, std::initializer_list<int> ids, bool on)
{
    for (int id : ids)
        if (const WINDOW c = Ctl(win, id); c != NULL_WIN)
            xvt_vobj_set_enabled(c, on);
}

// A whole number in the text, else false.
bool ParseLong(WINDOW win, int id, int32_t& value)
{
    char text[64] = {};
    xvt_vobj_get_title(Ctl(win, id), text, sizeof text);
    char* end = nullptr;
    errno = 0;
    const long v = std::strtol(text, &end, 10);
    while (end && (*end == ' ' || *end == '\t'))
        ++end;
    if (end == text || (end && *end) || errno == ERANGE || v < INT32_MIN || v > INT32_MAX)
        return false;
    value = int32_t(v);
    return true;
}

void SetLong(WINDOW win, int id, int32_t value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%ld", long(value));
    xvt_vobj_set_title(Ctl(win, id), text);
}

void FillMedia(WINDOW win)
{
    const WINDOW list = Ctl(win, kMedium);
    if (list == NULL_WIN || !gMediaList)
        return;
    xvt_list_clear(list);
    for (int i = 0; i < gMediaList->Count(); ++i)
        xvt_list_add(list, -1, gMediaList->Def(i)->Name);
}

char ChosenMedium(WINDOW win)
{
    const int i = xvt_list_get_sel_index(Ctl(win, kMedium));
    return gMediaList && i >= 0 && i < gMediaList->Count() ? gMediaList->Def(i)->Medium : 0;
}

void ShowMedium(WINDOW win, char letter)
{
    const WINDOW list = Ctl(win, kMedium);
    for (int i = 0; gMediaList && i < gMediaList->Count(); ++i)
        xvt_list_set_sel(list, i, gMediaList->Def(i)->Medium == letter && letter != 0);
}

void UpdateEnabling(WINDOW win, bool selected)
{
    Enable(win, {kUseScale, kUseMedium, kPath, kBrowse, kPathLabel}, selected);
    Enable(win, {kScaleFrom, kFromLabel, kFromSpin, kScaleTo, kToLabel, kToSpin}, selected && Checked(win, kUseScale));
    Enable(win, {kMedium}, selected && Checked(win, kUseMedium));
}

} // namespace

int CKonfigDynList::DlogToEntry(WINDOW Win, int No, char* Message)
{
    if (No < 0 || No >= Count())
        return 0;
    KonfigDynEntry e = Entry(No);
    if (!ParseLong(Win, kScaleFrom, e.ScaleFrom) || !ParseLong(Win, kScaleTo, e.ScaleTo)) {
        if (Message)
            Message[0] = 0; // the list's own text for an invalid value
        return 1;
    }
    e.UseScale = Checked(Win, kUseScale) ? 1 : 0;
    e.UseMedium = Checked(Win, kUseMedium) ? 1 : 0;
    e.Medium = ChosenMedium(Win);
    SetEntry(No, e);
    return 0;
}

int CKonfigDynList::EntryToDlog(WINDOW Win, int No)
{
    if (No < 0 || No >= Count())
        return 0;
    const KonfigDynEntry e = Entry(No);
    xvt_ctl_set_checked(Ctl(Win, kUseScale), e.UseScale != 0);
    xvt_ctl_set_checked(Ctl(Win, kUseMedium), e.UseMedium != 0);
    SetLong(Win, kScaleFrom, e.ScaleFrom);
    SetLong(Win, kScaleTo, e.ScaleTo);
    ShowMedium(Win, e.Medium);
    xvt_vobj_set_title(Ctl(Win, kPath), e.KnfPath.c_str());
    return 0;
}

long CKonfigDynList::EventHandler(WINDOW Win, EVENT* Ev)
{
    const int sel = mSelLine >= 0 ? EntryOfLine(mSelLine) : -1;
    if (Ev->type == E_CREATE) {
        gApplState.HelpContext = kHelpContext;
        FillMedia(Win);
    } else if (Ev->type == E_DESTROY) {
        gApplState.HelpContext = 0;
    } else if (Ev->type == E_CONTROL) {
        switch (Ev->v.ctl.id) {
        case kUseScale:
        case kUseMedium:
            xvt_ctl_set_checked(Ctl(Win, Ev->v.ctl.id), !Checked(Win, Ev->v.ctl.id));
            break;
        case kFromSpin:
        case kToSpin:
            SpinCtlValue(Win, Ev, Ev->v.ctl.id == kFromSpin ? kScaleFrom : kScaleTo, kSpinStep);
            break;
        case kBrowse:
            if (sel >= 0) {
                const std::string stored = os::ToInternalPath(Entry(sel).KnfPath);
                std::filesystem::path dir = std::filesystem::path(stored).parent_path();
                char name[512] = {};
                std::snprintf(name, sizeof name, "%s", std::filesystem::path(stored).filename().c_str());
                if (AskFileOpenName(name, dir, "KNF", GetStr1(kTxtChooseFile)) == 0) {
                    KonfigDynEntry e = Entry(sel);
                    e.KnfPath = (dir / name).string();
                    SetEntry(sel, e);
                    xvt_vobj_set_title(Ctl(Win, kPath), e.KnfPath.c_str());
                    mChanged = 1;
                }
            }
            break;
        case kParts:
            (void)RunKnfPartsDialog(mParts);
            break;
        default:
            break;
        }
    }
    const long r = CStructListAndEditDlg::EventHandler(Win, Ev);
    if (mWin != NULL_WIN && Ev->type != E_DESTROY)
        UpdateEnabling(Win, mSelLine >= 0);
    return r;
}

void EditDynKonfigs()
{
    if (!gKonfigDynList)
        return;
    if (gKonfigDynList->RunEditDlog(nullptr, 0) == 1 && ReadWriteDynKonfigs(1) != 0)
        TraceMsg(0, "EditDynKonfigs: AUTOKONF.INI was not written\n");
}
