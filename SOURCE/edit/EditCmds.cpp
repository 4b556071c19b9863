// The edit menu's cut, paste and delete commands: each acts on the
// standard mode's selection of network objects, asks before it changes
// the network, and changes nothing when the user cancels.
#include "SOURCE/edit/EditCmds.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/KyxUtil.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/NetworkHooks.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/dialogs/VarMapDlog.h"
#include "SOURCE/edit/ClipCopy.h"
#include "SOURCE/edit/ClipFormat.h"
#include "SOURCE/edit/ClipPaste.h"
#include "SOURCE/edit/ModeServices.h"
#include "SOURCE/edit/SelectState.h"
#include "SOURCE/maps/PictPaste.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/GraficObjwDB.h"
#include "SOURCE/objects/KyxDrawObj.h"
#include "SOURCE/shell/MenuItems.h"
#include "SOURCE/shell/TaskWinEvents.h"
#include "SOURCE/views/GrafWinRefresh.h"
#include "SOURCE/views/SubWinMgr.h"
#include "SOURCE/views/WinTypes.h"
#include "platform/kit/Clipboard.h"

int gEditLock = 0;

namespace {

constexpr int kTextCutAsk = 2365;
constexpr int kTextDeleteAsk = 2245;
constexpr int kTextDeleteCancelled = 2246;
constexpr int kTextEditLocked = 3598;
// The dialog of the replacement options.
constexpr int kPasteReplaceDlog = 194;
// The picture managers whose editing permission a delete of pictures asks.
constexpr int kPictMngr = 22;

int AskedSubWin(int (CKyxChildWin::*answer)(int), int arg)
{
    if (CKyxChildWin* top = gSubWinMgr.GetTopSub(0)) {
        const int own = (top->*answer)(arg);
        if (own >= 0)
            return own;
    }
    return IsNetworkOpen() && GetIsSelect() ? 0 : 1;
}

// The permissions of what is selected; a refusal reports itself.
bool MayDeleteSelection()
{
    if (HasSelectedNetObjects() && !CanEditObjType(0, OBJ_ACCESS_CREATE, 0))
        return false;
    if (HasSelectedPictures() && !CanEditObjType(kPictMngr, OBJ_ACCESS_CREATE, 0))
        return false;
    return true;
}

void DeleteSingle()
{
    auto* obj = dynamic_cast<CKyxDrawObj*>(GetLastFoundObj());
    if (!obj) {
        AssertFailed("GetLastFoundObj()", __FILE__, __LINE__);
        return;
    }
    (void)obj->AskAndDelete();
}

void DeleteAllSelected()
{
    if (AskOkCancel("%s", GetStr1(kTextDeleteAsk)) != 1) {
        TraceMsg(0, "%s", GetStr1(kTextDeleteCancelled));
        return;
    }
    const int savedBulk = gBulkUpdate;
    gBulkUpdate = 1;
    gNetzMngr->DeleteSelected();
    UpdateMenu();
    InvalidateGrafWin();
    gBulkUpdate = savedBulk;
}

// The replacement options' dialog with the count, or question 3869: true
// when it was left with OK.
bool ConfirmPaste(int arg, int32_t count)
{
    if (arg == 1) {
        // A dialog that cannot be shown leaves no OK behind.
        gDlgData.Result = 0;
        RunDlogByNo(kPasteReplaceDlog, int(count));
        return gDlgData.Result == 1;
    }
    return AskOkCancel(GetStr1(kTextPasteAsk), int(count)) == 1;
}

} // namespace

bool ClipboardHoldsPicture()
{
    return xvt_cb_has_format(kClipDibFormat) || xvt_cb_has_format(kClipBitmapFormat);
}

void CutCmd(int)
{
    if (!GetIsSelect())
        return;
    if (AskOkCancel("%s", GetStr1(kTextCutAsk)) != 1)
        return;
    (void)CopyToClipboard(1, gMenuShift ? 1 : 0);
}

void PasteCmd(int arg)
{
    if (gNetzMngr && gNetzMngr->IsReadOnly()) {
        MessageDlogTxt(kTextPasteReadOnly);
        return;
    }
    if (gEditLock) {
        MessageDlogTxt(kTextEditLocked);
        return;
    }
    if (ClipboardHoldsPicture()) {
        (void)PasteClipboardPicture();
        return;
    }
    if (!xvt_cb_has_format(kClipFormatName))
        return;
    const int32_t count = CountClipboardObjects();
    if (count <= 0 || !ConfirmPaste(arg, count))
        return;
    PasteFromClipboard(arg);
}

void DeleteSelectedCmd(int)
{
    if (!GetIsSelect())
        return;
    if (!MayDeleteSelection())
        return;
    if (IsSingleSelect())
        DeleteSingle();
    else
        DeleteAllSelected();
    SetLastFoundObj(nullptr);
    gSubWinMgr.UpdateSubs(EDIWIN);
}

int CutDisabled(int arg)
{
    return AskedSubWin(&CKyxChildWin::CutDisabled, arg);
}

int DeleteDisabled(int arg)
{
    return AskedSubWin(&CKyxChildWin::DeleteDisabled, arg);
}

int PasteExtDisabled(int)
{
    return IsNetworkOpen() && xvt_cb_has_format(kClipFormatName) ? 0 : 1;
}

int ElementDialogCmd(int /*arg*/)
{
    if (!gCurObjRef.Valid())
        return 0;
    CKyxDrawObj* obj = gCurObjRef.GetObj(1);
    if (!obj || !obj->HasEditDlg() || !CanEditObjType(obj->MngrIndex(), OBJ_ACCESS_DATA, 0))
        return 0;
    return obj->OpenEditDlg() == 0 ? 1 : 0;
}
