// The editor's menu predicates and the refresh of the menu entries bound to
// them and to the edit menu's cut, copy, paste and clear.
#include "SOURCE/editor/EdiMenuPreds.h"

#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/edit/CopyCmd.h"
#include "SOURCE/edit/EditCmds.h"
#include "SOURCE/edit/ModeServices.h"
#include "SOURCE/editor/EdiDirectDbf.h"
#include "SOURCE/editor/EdiKeys.h"
#include "SOURCE/editor/EdiNotify.h"
#include "SOURCE/editor/EdiWin.h"
#include "SOURCE/shell/MenuItems.h"
#include "SOURCE/shell/MenuTables.h"
#include "SOURCE/tables/CKyxDbObj.h"

#include <filesystem>

namespace {

constexpr int kTypeArgBase = 1000;
constexpr int kLogTableType = 15;

} // namespace

int DisableNoEdi(int arg)
{
    return !GetCurEdiWin() || MenuDisableIfBusy(arg) ? 1 : 0;
}

int NoEdiFilter(int arg)
{
    if (MenuDisableIfNoNetwork(arg))
        return 1;
    const CEdiWin* win = GetCurEdiWin();
    return !win || !win->mView || !win->mView->mFilterOn ? 1 : 0;
}

int DisableNoFltGrp(int arg)
{
    if (MenuDisableIfNoNetwork(arg))
        return 1;
    const CEdiWin* win = GetCurEdiWin();
    return !win || !win->mView || (!win->mView->mFilterOn && win->mView->GroupCount() == 0) ? 1 : 0;
}

int DisableLogTable(int arg)
{
    if (DisableNoEdi(arg))
        return 1;
    const CEdiWin* win = GetCurEdiWin();
    CKyxDbObj* db = win->ObjType() == FREMDMNGR ? win->DB() : nullptr;
    if (!db || !db->HasFile())
        return 0;
    const std::filesystem::path log = MngrTablePath(kLogTableType);
    return !log.empty() && SameTablePath(db->Path(), log) ? 1 : 0;
}

int DisableNoEdiOrNet(int arg)
{
    return !GetCurEdiWin() || MenuDisableIfNoNetwork(arg) ? 1 : 0;
}

int DisableNoAppend(int)
{
    const CEdiWin* win = GetCurEdiWin();
    return !win || !CanEditWin(win) ? 1 : 0;
}

int DisableNotDbf(int)
{
    const CEdiWin* win = GetCurEdiWin();
    return !win || win->ObjType() != FREMDMNGR ? 1 : 0;
}

int CheckTransposed(int)
{
    const CEdiWin* win = GetCurEdiWin();
    return win && win->mTransposed ? 1 : 0;
}

int CheckSlaveLinked(int)
{
    const CEdiWin* win = GetCurEdiWin();
    return win && win->mSlave ? 1 : 0;
}

int CheckEdiOpen(int arg)
{
    const int type = arg > kTypeArgBase ? arg - kTypeArgBase : arg;
    if (MenuDisableIfNoNetwork(0))
        return 0;
    return FindEdiObjWin(type) ? 1 : 0;
}

void CEdiWin::UpdateMenuMarks()
{
    UpdateCheckMarksAllWins(CheckEdiOpen, nullptr);
    UpdateCheckMarksAllWins(nullptr, DisableNotDbf);
    UpdateCheckMarksAllWins(CheckSlaveLinked, nullptr);
    UpdateCheckMarksAllWins(nullptr, NoEdiFilter);
    UpdateCheckMarksAllWins(nullptr, DisableNoFltGrp);
    UpdateCheckMarksAllWins(CheckTransposed, nullptr);
    UpdateEditMenuMarks();
}

void CEdiWin::UpdateEditMenuMarks()
{
    UpdateCheckMarksAllWins(nullptr, ::CutDisabled);
    UpdateCheckMarksAllWins(nullptr, ::CopyDisabled);
    UpdateCheckMarksAllWins(nullptr, ::PasteDisabled);
    UpdateCheckMarksAllWins(nullptr, ::DeleteDisabled);
}
