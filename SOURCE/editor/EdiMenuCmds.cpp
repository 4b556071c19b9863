// The table editor menu's commands on the records of the current editor
// window. Record numbers are asked for and shown from 1; the answers are
// kept within the table's records.
#include "SOURCE/editor/EdiMenuCmds.h"

#include "SOURCE/base/KyxUtil.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/NetworkHooks.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/dialogs/InputDlogs.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/editor/EdiKeys.h"
#include "SOURCE/editor/EdiMngr.h"
#include "SOURCE/editor/EdiWin.h"
#include "SOURCE/imex/DbfImport.h"
#include "SOURCE/objects/KyxDrawObj.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "SOURCE/views/StatusBar.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr int kTxtNoEdiWin = 192;
constexpr int kTxtAskAppend = 1292;
constexpr int kTxtAskPack = 1294;
constexpr int kTxtAskGotoRec = 1295;
constexpr int kTxtAskToggleRec = 1296;
constexpr int kTxtAskRestore = 1297;
constexpr int kTxtNotAllowed = 1836;
constexpr int kBtnCancel = 214;
constexpr int kBtnGoOn = 215;
constexpr int kRecNoChars = 7;

// The current editor window; text 192 when there is none.
CEdiWin* CurEdiOrMessage()
{
    CEdiWin* win = GetCurEdiWin();
    if (!win)
        MessageDlogTxt(kTxtNoEdiWin);
    return win;
}

// The current editor window when it shows a DBF file opened directly for
// writing; else null after text 192 or 1836 (a table opened for reading
// only is refused like another type).
CEdiWin* CurDirectDbfOrMessage()
{
    CEdiWin* win = CurEdiOrMessage();
    if (!win)
        return nullptr;
    CKyxDbObj* db = win->DB();
    if (win->ObjType() != FREMDMNGR || !db || !win->mView || db->IsReadOnly()) {
        MessageDlogTxt(kTxtNotAllowed);
        return nullptr;
    }
    return win;
}

// The window shows its table's records again after records came or went:
// filter off, line count, groups, picture.
void ShowRecordsAgain(CEdiWin* win)
{
    if (win->mView->mFilterOn)
        win->mView->FilterOff(0);
    win->mView->SyncRecLineCount();
    (void)win->mView->InvalidateGroups();
    win->Refresh();
}

// Asks with text textNo for a record number (shown from 1, `proposed`
// first): the record from 0 within 0 .. count - 1, or -1 when cancelled.
int32_t AskRecNo(int textNo, int32_t proposed, int32_t count)
{
    char answer[32] = {}; // room for any number proposed; the dialog takes kRecNoChars
    std::snprintf(answer, sizeof answer, "%ld", long(proposed));
    (void)GetStringDlog(textNo, answer, kRecNoChars, 1, "%s", "");
    if (gStrDlogCancelled) {
        StatusBarDefault();
        return -1;
    }
    const long n = std::strtol(answer, nullptr, 10) - 1;
    return int32_t(std::clamp(n, 0L, std::max(0L, long(count) - 1)));
}

// The element object of record rec when the type's objects are in memory;
// null for the directly opened table and types read from their table.
CKyxDrawObj* ObjInMemory(int16_t type, int32_t rec)
{
    CKyxObjArr* arr = type != FREMDMNGR ? EdiMngrOf(type) : nullptr;
    if (!arr || !arr->DataInMem() || rec >= arr->Count())
        return nullptr;
    return dynamic_cast<CKyxDrawObj*>(arr->GetObj(rec + 1));
}

// Deletes or restores record rec, through its object when the objects are
// in memory, else by its deletion flag: 0, or -1 when it was not changed.
int SetRecDeleted(CKyxDbObj& db, int16_t type, int32_t rec, bool deleted)
{
    if (CKyxDrawObj* obj = ObjInMemory(type, rec))
        return (deleted ? obj->Delete() : obj->Restore()) == 0 ? 0 : -1;
    if (deleted)
        db.SetDel();
    else
        db.ClearDel();
    return db.Flush() < 0 ? -1 : 0; // a failed write was reported by the table
}

} // namespace

void GotoRecNo()
{
    CEdiWin* win = CurEdiOrMessage();
    if (!win || !win->mView || !win->DB())
        return;
    const int32_t lines = win->mView->RecLineCount();
    const int32_t top = lines > 0 ? win->mView->LineToRecNo(std::min(win->mStartLine, lines - 1)) + 1 : 0;
    const int32_t rec = AskRecNo(kTxtAskGotoRec, top, win->DB()->RecCount());
    if (rec < 0)
        return;
    (void)win->EndCellEdit(0, 0);
    (void)win->GotoRec(win->ObjType(), rec);
    win->UpdateTitle();
}

void ToggleDeleteRec()
{
    CEdiWin* win = CurEdiOrMessage();
    CKyxDbObj* db = win ? win->DB() : nullptr;
    if (!db || !win->mView)
        return;
    const int16_t type = win->ObjType();
    if (!CanEditObjType(type, OBJ_ACCESS_DATA, 0) || win->mView->RecLineCount() <= 0)
        return;
    const int32_t preset = gEdiContext.Rec;
    const int32_t curLine = std::clamp(win->mView->mCurLine, int32_t(0), win->mView->RecLineCount() - 1);
    const int32_t proposed = preset >= 0 ? preset : win->mView->LineToRecNo(curLine);
    const int32_t rec = AskRecNo(kTxtAskToggleRec, proposed + 1, db->RecCount());
    if (rec < 0)
        return;
    (void)db->ReadRec(rec);
    const bool deleted = db->GetDel() != 0;
    if (deleted && preset < 0) {
        char question[512] = {};
        std::snprintf(question, sizeof question, GetStr1(kTxtAskRestore), long(rec + 1));
        if (AskYesNo("%s", question) != 1)
            return;
    }
    if (SetRecDeleted(*db, type, rec, !deleted) != 0)
        return;
    if (type == FREMDMNGR || !ObjInMemory(type, rec))
        win->InvalidateRec(rec);
    (void)win->mView->InvalidateGroups();
    StatusBarDefault();
}

void AppendRecord()
{
    CEdiWin* win = CurEdiOrMessage();
    if (!win)
        return;
    CKyxDbObj* db = win->DB();
    if (!CanEditWin(win) || !db || !win->mView) {
        MessageDlogTxt(kTxtNotAllowed);
        return;
    }
    win->mView->FilterOff(0);
    if (win->mLineHeight == 0)
        return;
    const int32_t visible = win->PageSize();
    char question[1024] = {};
    std::snprintf(question, sizeof question, GetStr1(kTxtAskAppend), db->Path());
    if (AskYesNo("%s", question) != 1)
        return;
    if (db->Append(gOptnEdi.CarryOn, 0) != 0 || db->Flush() < 0)
        return; // the table reported it
    win->mView->SyncRecLineCount();
    (void)win->mView->InvalidateGroups();
    const int32_t count = db->RecCount();
    (void)win->EndCellEdit(0, 0);
    (void)win->GotoRec(win->ObjType(), std::max(int32_t(0), std::min(count - 1, count - visible)));
}

void PackExternalDbf()
{
    CEdiWin* win = CurDirectDbfOrMessage();
    if (!win)
        return;
    CKyxDbObj* db = win->DB();
    const std::string cancel = GetStr1(kBtnCancel);
    const std::string goOn = GetStr2(kBtnGoOn);
    if (Ask4Dlog(cancel.c_str(), nullptr, goOn.c_str(), nullptr, "%s", GetStr3(kTxtAskPack)) != 2)
        return;
    if (win->mView->mFilterOn)
        win->mView->FilterOff(0);
    if (db->Pack() != 0)
        return; // the table reported it
    ShowRecordsAgain(win);
}

void ImportIntoExternalDbf()
{
    CEdiWin* win = CurDirectDbfOrMessage();
    if (win && AppendDbfToTable(win->DB()) == 1)
        ShowRecordsAgain(win);
}

void FitCurEdiColumns()
{
    if (CEdiWin* win = CurEdiOrMessage())
        (void)win->FitColumnWidths();
}

void ToggleCurEdiTransposed()
{
    if (CEdiWin* win = CurEdiOrMessage())
        win->ToggleTransposed();
}

void SetCurEdiTransposed()
{
    if (CEdiWin* win = CurEdiOrMessage())
        win->SetTransposed();
}

void ResetCurEdiTransposed()
{
    CEdiWin* win = CurEdiOrMessage();
    if (win && win->mTransposed)
        win->ToggleTransposed();
}

CCoreGraficObj* CurEdiObject()
{
    CEdiWin* win = GetCurEdiWin();
    if (!win || !win->mView || win->mView->mCurLine < 0 || win->mView->mCurLine >= win->mView->RecLineCount())
        return nullptr;
    return win->mView->LineObj(win->mView->mCurLine);
}
