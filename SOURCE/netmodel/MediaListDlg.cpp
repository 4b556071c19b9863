// The choice dialog of the media list: single choice of one medium, or
// multiple choice of several by ticking check box 22 ("Active") per line.
// Marks live in each entry's TextNo; unmarked lines show their name in
// braces.
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/netmodel/MediaList.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/shell/ApplGlobals.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/Window.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr int kTxtKeepNetData = 3458;
constexpr int kTxtDetails = 2811;

WINDOW Ctl(WINDOW Win, int Id)
{
    return xvt_win_get_ctl(Win, Id);
}

void SetCaption(WINDOW Win, int Id, const char* Text)
{
    std::string Buf = Text;
    OemUmlautsToAnsi(Buf.data());
    xvt_vobj_set_title(Ctl(Win, Id), Buf.c_str());
}

} // namespace

char* CMediaList::LineText(char* Buffer, int No)
{
    const MediumDef* d = Def(No);
    if (!d)
        return std::strcpy(Buffer, "???");
    if (d->TextNo)
        std::snprintf(Buffer, 256, "%s", d->Name);
    else
        std::snprintf(Buffer, 256, "{%s}", d->Name);
    return OemUmlautsToAnsi(Buffer);
}

void CMediaList::OpenChoice(WINDOW Win)
{
    mMultiple = mUserData != nullptr;
    xvt_vobj_set_visible(Ctl(Win, SADLG_NEW), false);
    xvt_vobj_set_visible(Ctl(Win, SADLG_DELETE), false);
    SetCaption(Win, SADLG_OK, gButtonTexts.Ok);
    SetCaption(Win, SADLG_CANCEL, gButtonTexts.Cancel);
    const char* Letters = mMultiple ? static_cast<const char*>(mUserData) : "";
    if (mMultiple) {
        xvt_vobj_set_visible(Ctl(Win, SADLG_CHECK1), true);
        SetCaption(Win, SADLG_CHECK1, "Active");
        xvt_ctl_set_checked(Ctl(Win, SADLG_CHECK1), true);
    }
    for (int i = 0; i < Count(); ++i) {
        MediumDef* d = Def(i);
        d->TextNo = !mMultiple || !*Letters || std::strchr(Letters, d->Medium) ? 1 : 0;
    }
    xvt_vobj_set_visible(Ctl(Win, SADLG_FILTER), false);
    xvt_vobj_set_visible(Ctl(Win, SADLG_FILTERLABEL), false);
}

long CMediaList::EventHandler(WINDOW Win, EVENT* Ev)
{
    if (Ev->type == E_CREATE)
        OpenChoice(Win);
    // In a multiple choice the ticks count, not the selected line.
    if (Ev->type == E_CONTROL && Ev->v.ctl.id == SADLG_OK && mMultiple) {
        RefuseSelection(SelEntry());
        mChanged = 0;
        return CloseDlog(SADLG_OK, 0), 1;
    }
    CStructArrDlg::EventHandler(Win, Ev);
    if (Ev->type == E_CONTROL && Ev->v.ctl.id == SADLG_CHECK1 && mWin != NULL_WIN) {
        const int Line = ListSelLine();
        if (Line >= 0) {
            Def(EntryOfLine(Line))->TextNo = xvt_ctl_is_checked(Ctl(Win, SADLG_CHECK1)) ? 1 : 0;
            FillList();
            SelectLine(Line);
        }
    }
    mChanged = 0;
    if (Ev->type == E_CREATE && !mMultiple && mWin != NULL_WIN) {
        SetCaption(Win, SADLG_CHECK2, GetStr1(kTxtKeepNetData));
        xvt_vobj_set_visible(Ctl(Win, SADLG_CHECK2), true);
        for (int Line = 0; Line < int(mVisibleItems.size()); ++Line)
            if (gCurMedium && Def(EntryOfLine(Line))->Medium == gCurMedium) {
                SelectLine(Line);
                OnDlogEvent(Win, Ev, EntryOfLine(Line));
            }
    }
    return 1;
}

void CMediaList::OnDlogEvent(WINDOW Win, EVENT* Ev, int SelNo)
{
    const bool Opening = Ev->type == E_CREATE;
    const bool ListClick = Ev->type == E_CONTROL && Ev->v.ctl.id == ListCtlId();
    if ((Opening || ListClick) && SelNo >= 0)
        xvt_ctl_set_checked(Ctl(Win, SADLG_CHECK1), Def(SelNo)->TextNo != 0);
    if (SelNo < 0 || gTraceLevel < 1)
        return;
    const MediumDef* d = Def(SelNo);
    char Text[256];
    std::snprintf(Text, sizeof Text, GetStr1(kTxtDetails), d->Name, d->Medium, d->Key, d->Ext);
    SetCaption(Win, SADLG_INFO, Text);
    const bool OwnMedium = gNetzMngr && gNetzMngr->Medium() == d->Medium;
    xvt_vobj_set_enabled(Ctl(Win, SADLG_CHECK2), OwnMedium);
}

int CMediaList::RefuseSelection(int No)
{
    if (mMultiple) {
        std::string Letters;
        for (int i = 0; i < Count() && Letters.size() < MEDIA_CHOICE_LEN - 1; ++i)
            if (Def(i)->TextNo)
                Letters += Def(i)->Medium;
        std::memcpy(mUserData, Letters.c_str(), Letters.size() + 1);
        return 0;
    }
    if (No >= 0)
        mUserData = reinterpret_cast<void*>(uintptr_t(static_cast<unsigned char>(Def(No)->Medium)));
    gMediaKeepNetData = mWin != NULL_WIN && xvt_ctl_is_checked(Ctl(mWin, SADLG_CHECK2)) ? 1 : 0;
    return 0;
}
