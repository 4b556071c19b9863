// The copy commands of the edit menu: the selection goes to the clipboard
// through the copy procedure, with the copy options after their dialog.
#include "SOURCE/edit/CopyCmd.h"

#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/dialogs/VarMapDlog.h"
#include "SOURCE/edit/ClipCopy.h"
#include "SOURCE/edit/SelectState.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/shell/TaskWinEvents.h"
#include "SOURCE/views/ChildWin.h"
#include "SOURCE/views/SubWinMgr.h"

namespace {

// The dialog of the copy options (gClipOptn.CopyAddLoad, CopyMakePNode).
constexpr int kCopyOptionsDlog = 161;

} // namespace

void CopyCmd(int arg)
{
    if (!GetIsSelect())
        return;
    const int withOptions = arg == 1 || gMenuShift ? 1 : 0;
    if (withOptions) {
        // A dialog that cannot be shown leaves no OK behind.
        gDlgData.Result = 0;
        RunDlogByNo(kCopyOptionsDlog, 0);
        if (gDlgData.Result != 1)
            return;
    }
    (void)CopyToClipboard(0, withOptions);
}

int CopyExtDisabled(int)
{
    return IsNetworkOpen() && GetIsSelect() ? 0 : 1;
}

int CopyDisabled(int arg)
{
    if (CKyxChildWin* top = gSubWinMgr.GetTopSub(0)) {
        const int answer = top->CopyDisabled(arg);
        if (answer >= 0)
            return answer;
    }
    return CopyExtDisabled(arg);
}
