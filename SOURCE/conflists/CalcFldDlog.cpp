// The calculated-column dialog (resource 141): the formula of one
// calculated column, two operand columns of the element type's table,
// each with a modifier operator and constant, and the operator that
// combines them. The dialog works on a copy of the column's definition;
// OK hands the operands and the operator back to the field list.
#include "SOURCE/conflists/ObjectFldListDef.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/conflists/ModalResDlg.h"
#include "SOURCE/conflists/OperatorList.h"
#include "SOURCE/dialogs/CtlHelpers.h"
#include "SOURCE/dialogs/KyxDGlst.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/Window.h"

#include <algorithm>
#include <cstring>

namespace {

enum : int {
    kCtlOk = 1,
    kCtlCancel = 2,
    kCtlFld1 = 1347,
    kCtlFld2 = 1348,
    kCtlMod1 = 1120,
    kCtlMod2 = 1121,
    kCtlConst1 = 1108,
    kCtlConst2 = 1116,
    kCtlCombine = 1119,
    kCtlMore1 = 1126,
    kCtlMore2 = 1127,
};

constexpr int kCalcDlgRes = 141;
constexpr int kTxtNoTable = 3117;
constexpr int kCtlLen = 1303;
constexpr int kCtlDec = 1304;
constexpr int kConstMax = 34;

struct CalcDlgState {
    WINDOW Win = NULL_WIN;
    CKyxDbObj* DB = nullptr;
    ExtractDef Def;
    int Result = 2;
};

CalcDlgState* sOpen = nullptr;

void Close(WINDOW Win, CalcDlgState& St, int Button)
{
    St.Result = Button;
    if (Button == kCtlOk) {
        for (int k = 0; k < 2; ++k) {
            const std::string c = CtlText(xvt_win_get_ctl(Win, k == 0 ? kCtlConst1 : kCtlConst2)).substr(0, kConstMax - 1);
            std::snprintf(St.Def.Op[k].FixText, sizeof St.Def.Op[k].FixText, "%s", c.c_str());
        }
    }
    FreeListBoxData(xvt_win_get_ctl(Win, kCtlFld1));
    FreeListBoxData(xvt_win_get_ctl(Win, kCtlFld2));
    St.Win = NULL_WIN;
    xvt_vobj_destroy(Win);
}

void Enable(WINDOW Win, bool On, std::initializer_list<int> Ids)
{
    for (int id : Ids)
        if (const WINDOW c = xvt_win_get_ctl(Win, id); c != NULL_WIN)
            xvt_vobj_set_enabled(c, On);
}

// Refills the operator lists and enables what the chosen columns allow.
void Refresh(WINDOW Win, CalcDlgState& St)
{
    ExtractDef& d = St.Def;
    FillOperatorList(Win, kCtlMod1, 1, d.Op[0].OpText, 0);
    FillOperatorList(Win, kCtlMod2, 1, d.Op[1].OpText, 0);
    if (!d.CombOp[0])
        std::snprintf(d.CombOp, sizeof d.CombOp, "+");
    FillOperatorList(Win, kCtlCombine, 1, d.CombOp, 1);
    const bool has1 = d.Op[0].FldRef.Name()[0] != 0;
    const bool has2 = d.Op[1].FldRef.Name()[0] != 0;
    Enable(Win, has1, {kCtlMod1, kCtlMod1 + 1000});
    Enable(Win, has1 && IsBinaryOperatorSel(Win, kCtlMod1), {kCtlConst1, kCtlConst1 + 1000});
    Enable(Win, has2, {kCtlMod2, kCtlMod2 + 1000});
    Enable(Win, has2 && IsBinaryOperatorSel(Win, kCtlMod2), {kCtlConst2, kCtlConst2 + 1000});
    Enable(Win, has1 && has2, {kCtlCombine, kCtlCombine + 1000});
}

void OnCreate(WINDOW Win, CalcDlgState& St)
{
    St.Win = Win;
    FillFldListByName(xvt_win_get_ctl(Win, kCtlFld1), St.DB, St.Def.Op[0].FldRef.Name(), 1);
    FillFldListByName(xvt_win_get_ctl(Win, kCtlFld2), St.DB, St.Def.Op[1].FldRef.Name(), 1);
    SetCtlText(xvt_win_get_ctl(Win, kCtlConst1), St.Def.Op[0].FixText);
    SetCtlText(xvt_win_get_ctl(Win, kCtlConst2), St.Def.Op[1].FixText);
    // The dialog opens on the second operand's column: Tab goes on over OK
    // and Cancel to the first operand, and from its column over its
    // operator to the second one, which is the order the runs type in.
    xvt_scr_set_focus_vobj(xvt_win_get_ctl(Win, kCtlFld2));
}

void TakeOperator(WINDOW Win, int Id, char* To, size_t Size)
{
    char code[2];
    std::snprintf(To, Size, "%s", GetSelOperator(Win, Id, code));
}

long Events(WINDOW Win, EVENT* Ev)
{
    CalcDlgState* st = sOpen;
    if (!st || !st->DB) {
        AssertFailed("theDB", __FILE__, __LINE__);
        return 0;
    }
    const int id = Ev->type == E_CONTROL ? Ev->v.ctl.id : 0;
    switch (Ev->type) {
    case E_CREATE:
        OnCreate(Win, *st);
        break;
    case E_CLOSE:
        Close(Win, *st, kCtlCancel);
        return 1;
    case E_CONTROL:
        if (id == kCtlOk || id == kCtlCancel) {
            Close(Win, *st, id);
            return 1;
        }
        if (id == kCtlCombine)
            TakeOperator(Win, id, st->Def.CombOp, sizeof st->Def.CombOp);
        else if (id == kCtlMod1 || id == kCtlMod2)
            TakeOperator(Win, id, st->Def.Op[id - kCtlMod1].OpText, sizeof st->Def.Op[0].OpText);
        else if (id == kCtlFld1 || id == kCtlFld2)
            GetFldListSel(xvt_win_get_ctl(Win, id), &st->Def.Op[id - kCtlFld1].FldRef);
        break;
    default:
        break;
    }
    const bool refresh = Ev->type == E_CREATE || id == kCtlMod1 || id == kCtlMod2 || id == kCtlMore1 ||
                         id == kCtlMore2 || id == kCtlFld1 || id == kCtlFld2;
    if (refresh && st->Win != NULL_WIN)
        Refresh(Win, *st);
    return 1;
}

} // namespace

WINDOW CalcFldDlgWin()
{
    return sOpen ? sOpen->Win : NULL_WIN;
}

int CObjectFldListDef::EditCalcFld(WINDOW Win, int No)
{
    CKyxDbObj* table = GetDB();
    if (!table) {
        MessageDlogTxt(kTxtNoTable);
        return -1;
    }
    if (No < 0 || No >= Count())
        return -1;
    (void)UpdateDBDesc(); // the table lists the columns as the dialog shows them
    ObjFldDef e = *Fld(No);
    CalcDlgState st;
    st.DB = table;
    st.Def = e.Def;
    if (RunModalResDlg(sOpen, st, kCalcDlgRes, Events, "CalcFldDlog", [&st] { Close(st.Win, st, kCtlCancel); }) != 0)
        return -1;
    if (st.Result != kCtlOk)
        return 0;
    e.Def.Op[0] = st.Def.Op[0];
    e.Def.Op[1] = st.Def.Op[1];
    std::memcpy(e.Def.CombOp, st.Def.CombOp, sizeof e.Def.CombOp);
    (void)SetFld(No, e);
    if (table->HasFile() && GetCtlLong(xvt_win_get_ctl(Win, kCtlLen)) == 0) {
        int len = 0, dec = 0;
        for (const ExtractOperand& op : e.Def.Op) {
            const int16_t n = op.FldRef.Name()[0] ? table->FldNo(op.FldRef.Name()) : int16_t(0);
            if (n <= 0)
                continue;
            len = std::max(len, table->FldLen(n, 0));
            dec = std::max(dec, table->FldDec(n));
        }
        SetCtlInt(xvt_win_get_ctl(Win, kCtlLen), len);
        SetCtlInt(xvt_win_get_ctl(Win, kCtlDec), dec);
    }
    return 1;
}

void CObjectFldListDef::OnFormula(WINDOW Win)
{
    const int No = mSelLine >= 0 ? EntryOfLine(mSelLine) : -1;
    if (No >= 0)
        (void)DlogToEntry(Win, No, nullptr); // the formula goes into the entry as shown
    (void)EditCalcFld(Win, No);
}
