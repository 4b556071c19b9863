// Dialog 515 of the regulator: kind of regulation, symbol variant, set
// points, active switch and the result lines of the last calculation.
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/dialogs/CtlHelpers.h"
#include "SOURCE/dialogs/ValidateCtlFld.h"
#include "SOURCE/netmodel/FittingConsumerColumns.h"
#include "SOURCE/netmodel/MediaUnits.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/Window.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int kRadioPressure = 10;
constexpr int kRadioFlow = 11;
constexpr int kSymbolList = 18;
constexpr int kEditPmess = 19;
constexpr int kBoxActive = 20;
constexpr int kUnitPmess = 30;
constexpr int kUnitFluss = 31;
constexpr int kLabel1 = 40;
constexpr int kLabel2 = 41;
constexpr int kLine1 = 60;
constexpr int kLine2 = 61;
constexpr int kEditQsoll = 78;
constexpr int kTxtOtherMode = 1513;
constexpr int kTxtOpen = 1514;
constexpr int kTxtClosed = 1515;
constexpr int kTxtPressureLabels = 1516;
constexpr int kTxtFlowLabels = 1518;
constexpr int kTxtFlowControl = 761;
constexpr int kTxtPressureControl = 762;
constexpr int kTxtFirstSymbol = 4600;
constexpr int kSymbols = 8;
constexpr int kValueLen = 32;
constexpr int kBuf = 256;

void SetText(WINDOW win, int id, const char* text)
{
    if (WINDOW ctl = xvt_win_get_ctl(win, id))
        SetCtlText(ctl, text);
}

bool Checked(WINDOW win, int id)
{
    const WINDOW ctl = xvt_win_get_ctl(win, id);
    return ctl && xvt_ctl_is_checked(ctl);
}

void SetChecked(WINDOW win, int id, bool on)
{
    if (WINDOW ctl = xvt_win_get_ctl(win, id))
        xvt_ctl_set_checked(ctl, on);
}

// The unit shown for column ref of the regulator's table.
const char* Unit(CRegObj* reg, CFldRef& ref)
{
    CDbObj* db = reg->DB();
    const int16_t no = db ? db->CheckFldRef(ref) : int16_t(0);
    return no > 0 ? GetFldUnitText(db, uint16_t(reg->MngrIndex()), no) : "";
}

void FillSymbolList(WINDOW win, int symbol)
{
    WINDOW list = xvt_win_get_ctl(win, kSymbolList);
    if (!list)
        return;
    for (int i = 0; i < kSymbols && ResStrExists(kTxtFirstSymbol + i); ++i)
        xvt_list_add(list, -1, GetStr1(kTxtFirstSymbol + i));
    xvt_list_set_sel(list, symbol, true);
}

// The result lines: the kind the calculation found when it differs from
// the one asked for, and the open or closed state.
void FillResultLines(CRegObj* reg, WINDOW win)
{
    char rtyp[kBuf] = {};
    char rstatus[kBuf] = {};
    TrimBlanks(reg->GetStr(REGFLDRTYP, rtyp));
    TrimBlanks(reg->GetStr(REGFLDRSTATUS, rstatus));
    char line[600] = {};
    if (*rstatus && *rstatus != *rtyp)
        std::snprintf(line, sizeof line, GetStr1(kTxtOtherMode),
                      GetStr1(*rstatus == 'Q' ? kTxtFlowControl : kTxtPressureControl));
    SetText(win, kLine1, line);
    const char* state = reg->GetLogical(REGFLDOFFEN) ? GetStr1(kTxtOpen)
                        : reg->GetLogical(REGFLDZU)  ? GetStr1(kTxtClosed)
                                                     : "";
    SetText(win, kLine2, state);
}

void FocusPmess(WINDOW win)
{
    if (WINDOW edit = xvt_win_get_ctl(win, kEditPmess)) {
        xvt_scr_set_focus_vobj(edit);
        xvt_ctl_set_text_sel(edit, 0, 2000);
    }
}

// PMESS and QSOLL checked, then stored with the switches; 0 when stored,
// 1 when a value was not corrected.
int StoreRegValues(CRegObj* reg, WINDOW win)
{
    CDbObj* db = reg->DB();
    if (!db)
        return 1;
    char pmess[kBuf] = {};
    char qsoll[kBuf] = {};
    if (ValidateCtlFldValue(xvt_win_get_ctl(win, kEditPmess), db, db->CheckFldRef(REGFLDPMESS), pmess,
                            kValueLen + 1) != 0)
        return 1;
    if (ValidateCtlFldValue(xvt_win_get_ctl(win, kEditQsoll), db, db->CheckFldRef(REGFLDQSOLL), qsoll,
                            kValueLen + 1) != 0)
        return 1;
    if (reg->GoToRec() != 0)
        return 1;
    reg->SetDouble(REGFLDPMESS, std::atof(pmess));
    reg->SetDouble(REGFLDQSOLL, std::atof(qsoll));
    reg->SetLogical(REGFLDAKTIV, Checked(win, kBoxActive) ? 1 : 0);
    reg->SetStr(REGFLDRTYP, Checked(win, kRadioFlow) ? "Q" : "P");
    WINDOW list = xvt_win_get_ctl(win, kSymbolList);
    const int sel = list ? xvt_list_get_sel_index(list) : -1;
    if (sel >= 0)
        reg->SetInt(REGFLDSYMBOL, sel);
    return 0;
}

void FillDialog(CRegObj* reg, WINDOW win)
{
    char text[kBuf] = {};
    reg->Describe(text);
    xvt_vobj_set_title(win, OemUmlautsToAnsi(text));
    SetText(win, kEditPmess, TrimBlanks(reg->GetStr(REGFLDPMESS, text)));
    SetText(win, kEditQsoll, TrimBlanks(reg->GetStr(REGFLDQSOLL, text)));
    SetText(win, kUnitPmess, Unit(reg, REGFLDPMESS));
    SetText(win, kUnitFluss, Unit(reg, REGFLDFLUSS));
    FillSymbolList(win, int(reg->mElemState & 7));
    TrimBlanks(reg->GetStr(REGFLDRTYP, text));
    CheckRadioPair(win, *text == 'Q' ? kRadioFlow : kRadioPressure, kRadioPressure, kRadioFlow);
    FillResultLines(reg, win);
    SetChecked(win, kBoxActive, (reg->mElemState & 8) != 0);
}

} // namespace

int CRegObj::EditDlgEvent(WINDOW win, EVENT* ev)
{
    if (ev->type != E_CREATE && ev->type != E_CONTROL)
        return 1;
    bool focus = ev->type == E_CREATE;
    if (ev->type == E_CREATE) {
        FillDialog(this, win);
    } else {
        const int id = ev->v.ctl.id;
        if (id == DLG_OK || id == DLG_APPLY) {
            // An invalid set point keeps the dialog open with nothing stored.
            if (StoreRegValues(this, win) != 0)
                return -1;
        } else if (id == kRadioPressure || id == kRadioFlow) {
            CheckRadioPair(win, id, kRadioPressure, kRadioFlow);
            focus = true;
        } else if (id == kBoxActive) {
            SetChecked(win, kBoxActive, !Checked(win, kBoxActive));
        }
    }
    const int labels = Checked(win, kRadioPressure) ? kTxtPressureLabels : kTxtFlowLabels;
    SetText(win, kLabel1, GetStr1(labels));
    SetText(win, kLabel2, GetStr1(labels + 1));
    if (focus)
        FocusPmess(win);
    return 1;
}
