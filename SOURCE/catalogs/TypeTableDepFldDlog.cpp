// The dependent fields as the user sees them: one line per field with its
// transfer mode, element type and field name, and the dialog (189) in which
// the user changes the modes, which the configuration file keeps. Also the
// count of the element records that use a catalogue key.
#include "SOURCE/catalogs/TypeTableList.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StatusHooks.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/dialogs/ResDialogs.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/tables/CDbObj.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "platform/kit/App.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/Dialogs.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/Window.h"

#include "SOURCE/dialogs/MessageDlog.h"

#include <cstdio>
#include <cstring>
#include <strings.h>

namespace {

constexpr int kDepFldDlgRes = 189;
constexpr int kListCtl = 10;
constexpr int kFirstModeBtn = 150;
constexpr int kTxtYes = 102;
constexpr int kTxtNo = 103;
constexpr int kTxtCounting = 3824;
constexpr long kCountEvery = 10000;

// The open dialog, its definition and the fields as they were at its
// opening; one such dialog is open at a time.
WINDOW sDepDlg = NULL_WIN;
CTypeTableDef* sDepDef = nullptr;
std::array<TypeTableDepFld, MAXDEPFIELDS> sSavedDepFlds{};

const char* TypeName(int16_t typ)
{
    if (typ <= 0 || !gNetzMngr)
        return "??";
    CKyxObjArr* mngr = gNetzMngr->Obj(uint16_t(typ));
    return mngr ? mngr->Caption() : "??";
}

void SetModeButtons(WINDOW win, int mode, bool enabled)
{
    for (int m = 0; m < 3; ++m) {
        const WINDOW btn = xvt_win_get_ctl(win, kFirstModeBtn + m);
        xvt_ctl_set_checked(btn, m == mode);
        xvt_vobj_set_enabled(btn, enabled);
    }
}

void FillDepList(WINDOW win)
{
    const WINDOW list = xvt_win_get_ctl(win, kListCtl);
    xvt_list_clear(list);
    char text[300];
    for (int i = 0; i < sDepDef->mDepFldCount; ++i)
        xvt_list_add(list, -1, OemUmlautsToAnsi(sDepDef->DepFldText(i, text)));
}

void Update(WINDOW win)
{
    const int i = xvt_list_get_sel_index(xvt_win_get_ctl(win, kListCtl));
    SetModeButtons(win, i >= 0 ? sDepDef->mDepFlds[size_t(i)].mMode : -1, i >= 0);
}

void SetMode(WINDOW win, int mode)
{
    const WINDOW list = xvt_win_get_ctl(win, kListCtl);
    const int i = xvt_list_get_sel_index(list);
    if (i < 0)
        return;
    sDepDef->DepFld(i).mMode = mode;
    FillDepList(win);
    xvt_list_set_sel(list, i, true);
    Update(win);
}

void CloseDepDlg(WINDOW win)
{
    sDepDlg = NULL_WIN;
    sDepDef = nullptr;
    xvt_vobj_destroy(win);
}

long DepFldDlgHandler(WINDOW win, EVENT* ev)
{
    if (!sDepDef) {
        AssertFailed("pObj", __FILE__, __LINE__);
        return 0;
    }
    switch (ev->type) {
    case E_CREATE:
        sDepDlg = win;
        sSavedDepFlds = sDepDef->mDepFlds;
        FillDepList(win);
        Update(win);
        break;
    case E_CLOSE:
        CloseDepDlg(win);
        break;
    case E_CONTROL:
        switch (ev->v.ctl.id) {
        case kListCtl:
            Update(win);
            break;
        case kFirstModeBtn:
        case kFirstModeBtn + 1:
        case kFirstModeBtn + 2:
            SetMode(win, ev->v.ctl.id - kFirstModeBtn);
            break;
        case 2:
            sDepDef->mDepFlds = sSavedDepFlds;
            CloseDepDlg(win);
            break;
        case 1:
            CloseDepDlg(win);
            break;
        default:
            break;
        }
        break;
    default:
        break;
    }
    return 1;
}

} // namespace

char* CTypeTableDef::DepFldText(int i, char* Buf)
{
    Buf[0] = '\0';
    if (i < 0 || i >= mDepFldCount)
        return Buf;
    const TypeTableDepFld& d = mDepFlds[size_t(i)];
    char mark[64];
    if (d.mMode == 2)
        std::snprintf(mark, sizeof mark, "?");
    else
        LoadResString(d.mMode == 1 ? kTxtNo : kTxtYes, mark, sizeof mark);
    int16_t found = 0;
    const CFldRef* ref = GetDepFldRef(0, i, &found, 0);
    if (ref) {
        const int16_t typ = d.Typ != 0 ? d.Typ : found;
        if (typ == 0) {
            AssertFailed("Typ", __FILE__, __LINE__);
            return Buf;
        }
        CKyxObjArr* mngr = gNetzMngr->Obj(uint16_t(typ));
        const char* label = mngr && mngr->HasDB() ? mngr->DB()->FldLabel(ref->FldNo()) : nullptr;
        std::snprintf(Buf, 300, "%s %-16s\t: %s", mark, TypeName(typ), label && label[0] ? label : ref->Name());
        return Buf;
    }
    std::snprintf(Buf, 300, "%s %-16s\t: %s", mark, TypeName(d.Typ), d.mRef ? d.mRef->Name() : "???");
    return Buf;
}

WINDOW DepFldDlgWin()
{
    return sDepDlg;
}

void CTypeTableDef::RunDepFldDlog()
{
    sDepDef = this;
    if (CreateResDlg(kDepFldDlgRes, WD_MODAL, EM_ALL, DepFldDlgHandler, 0) == NULL_WIN) {
        sDepDef = nullptr;
        xvt_dm_post_error("Unable to create Dialog!");
        return;
    }
    xvt_app_process_pending_events();
    // Without a user the modes stay as they were.
    if (sDepDlg != NULL_WIN) {
        EVENT ev = MakeEvent(E_CONTROL);
        ev.v.ctl.id = 2;
        xvt_win_dispatch_event(sDepDlg, &ev);
    }
}

int32_t CTypeTableDef::CountUses(const char* Key)
{
    int32_t uses = 0;
    if (!DefServesOpenNet(this) || !gNetzMngr)
        return 0;
    for (int r = 0; r < mMatchCount; ++r) {
        const TypeTableMatchRule& m = mMatches[size_t(r)];
        if (m.Typ == kAnyMatchTyp)
            continue;
        CKyxObjArr* mngr = gNetzMngr->Obj(uint16_t(m.Typ));
        if (!mngr || !mngr->HasDB() || !mngr->HasOwnTableFile())
            continue;
        CFldRef* ref = ResolveFld(m.Typ, m.mRef, m.mFldMapIdx);
        if (!ref) {
            InternalError("CountUses: tag field cannot be resolved", m.Typ, __FILE__, __LINE__);
            continue;
        }
        // An element table without the tag column uses no entry.
        CDbObj* db = mngr->DB();
        const int16_t col = db->CheckFldRef(*ref);
        if (col <= 0)
            continue;
        const int32_t count = db->RecCount();
        char text[256];
        for (int32_t rec = 0; rec < count; ++rec) {
            (void)BaseStatusProgress(kCountEvery, 1, rec, count, GetStr1(kTxtCounting), mngr->Caption());
            if (db->ReadRec(rec) < 0)
                break;
            if (strcasecmp(TrimBlanks(db->GetText(col, text)), Key ? Key : "") == 0)
                ++uses;
        }
    }
    return uses;
}

void CDupNameInfo::Init(const char* Title, const char* Path)
{
    *this = CDupNameInfo{};
    std::snprintf(mTitle, sizeof mTitle, "%s", Title ? Title : "");
    std::snprintf(mPath, sizeof mPath, "%s", Path ? Path : "");
}

int32_t CDupNameInfo::Add(const char* Name, int32_t Rec, int32_t Value)
{
    if (mCount == 0) {
        std::snprintf(mFirstName, sizeof mFirstName, "%s", Name ? Name : "");
        mFirstRec = Rec;
        mFirstValue = Value;
    }
    return ++mCount;
}

int CDupNameInfo::Report() const
{
    if (mCount == 0)
        return 0;
    return AskOkCancel(GetStr1(3441), mTitle, int(mCount), mFirstName, int(mFirstValue), int(mFirstRec), mPath) == 1
               ? 0
               : 1;
}
