// The record dialog of one consumption-area record (dialog 157): the
// amount and temperature of its load case with the check boxes that say
// whether they are given, the values the allocation computed, and the
// texts of the area that the multiple-record edit loads and stores for all
// its records: identifier, name, text, wind class and federal state.
#include "SOURCE/catalogs/GebieteListDlog.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/dialogs/CtlHelpers.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/loadprof/TumHolidays.h"
#include "SOURCE/tables/CDbObj.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/Window.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

enum : int {
    kOk = 1,
    kCancel = 2,
    kApply = 50,
    kIdCtl = 101,
    kAmountCtl = 103,
    kValue4Ctl = 104,
    kValue5Ctl = 105,
    kNameCtl = 106,
    kTextCtl = 107,
    kTempCtl = 108,
    kWindCtl = 109,
    kStateCtl = 110,
    kValue11Ctl = 111,
    kHasAmount = 1103,
    kHasTemp = 1108,
    kHasWind = 1109,
    kHasState = 1110,
};

enum : int16_t {
    kFldArea = 1,
    kFldAmount = 3,
    kFld4 = 4,
    kFld5 = 5,
    kFldName = 6,
    kFldText = 7,
    kFldTemp = 8,
    kFldWind = 9,
    kFldState = 10,
    kFld11 = 11,
};

// Line k of the wind-class list stands for wind class k - 2.
constexpr int kTxtFirstWindClass = 7760;
constexpr int kWindClassLines = 5;
constexpr int kWindClassOffset = 2;

// The text controls of the area's texts.
constexpr std::pair<int, int16_t> kTexts[] = {{kIdCtl, kFldArea}, {kNameCtl, kFldName}, {kTextCtl, kFldText}};

WINDOW Ctl(WINDOW win, int id)
{
    return xvt_win_get_ctl(win, id);
}

bool Checked(WINDOW win, int id)
{
    const WINDOW c = Ctl(win, id);
    return c && xvt_ctl_is_checked(c);
}

void SetChecked(WINDOW win, int id, bool on)
{
    if (const WINDOW c = Ctl(win, id))
        xvt_ctl_set_checked(c, on);
}

std::string FieldText(CDbObj& db, int16_t no)
{
    char text[256] = {};
    db.GetText(no, text);
    return TrimBlanks(text);
}

bool FieldBlank(CDbObj& db, int16_t no)
{
    return IsBlankStr(FieldText(db, no).c_str()) != 0;
}

// A text field into its control for the screen, limited to the field's
// width.
void ShowText(WINDOW win, int id, CDbObj& db, int16_t no)
{
    const WINDOW c = Ctl(win, id);
    if (!c)
        return;
    std::string text = FieldText(db, no);
    xvt_vobj_set_title(c, OemUmlautsToAnsi(text.data()));
    LimitEditToDbFld(c, &db, no);
}

// A number field as "%f" without trailing zeros, limited to its width.
void ShowNumber(WINDOW win, int id, CDbObj& db, int16_t no)
{
    const WINDOW c = Ctl(win, id);
    if (!c)
        return;
    SetCtlDouble(c, db.GetDouble(no));
    LimitEditToDbFld(c, &db, no);
}

double Number(WINDOW win, int id)
{
    const WINDOW c = Ctl(win, id);
    return c ? GetCtlDouble(c) : 0.0;
}

int Selected(WINDOW win, int id)
{
    const WINDOW c = Ctl(win, id);
    return c ? xvt_list_get_sel_index(c) : -1;
}

void FillWindClasses(WINDOW win, CDbObj& db)
{
    const WINDOW list = Ctl(win, kWindCtl);
    if (!list)
        return;
    xvt_list_clear(list);
    for (int k = 0; k < kWindClassLines; ++k)
        xvt_list_add(list, -1, GetStr1(kTxtFirstWindClass + k));
    const int line = int(std::strtol(FieldText(db, kFldWind).c_str(), nullptr, 10)) + kWindClassOffset;
    if (line >= 0 && line < kWindClassLines)
        xvt_list_set_sel(list, line, true);
}

void FillStates(WINDOW win, CDbObj& db)
{
    const WINDOW list = Ctl(win, kStateCtl);
    if (!list)
        return;
    xvt_list_clear(list);
    int selected = 0;
    const char* const* names = GetStateNameList(FieldText(db, kFldState).c_str(), selected);
    for (int i = 0; names && names[i]; ++i)
        xvt_list_add(list, -1, names[i]);
    if (xvt_list_count_all(list) > 0)
        xvt_list_set_sel(list, selected, true);
}

// Each value control is enabled only while its check box says the value
// is given.
void UpdateEnabled(WINDOW win)
{
    for (const int id : {kAmountCtl, kTempCtl, kWindCtl, kStateCtl})
        EnableCtls(win, Checked(win, id + 1000), {id});
}

} // namespace

void CGebieteListDlog::LoadEditDlog(WINDOW win)
{
    if (!mDB || mDB->ReadRec(mCurRec) < 0)
        return;
    ShowNumber(win, kAmountCtl, *mDB, kFldAmount);
    SetChecked(win, kHasAmount, mDB->GetDouble(kFldAmount) != AREA_NO_AMOUNT);
    for (const auto& [id, no] : {std::pair<int, int16_t>{kValue4Ctl, kFld4}, {kValue5Ctl, kFld5}})
        if (const WINDOW c = Ctl(win, id))
            xvt_vobj_set_title(c, FieldText(*mDB, no).c_str());
    ShowNumber(win, kValue11Ctl, *mDB, kFld11);
    ShowText(win, kTempCtl, *mDB, kFldTemp);
    SetChecked(win, kHasTemp, !FieldBlank(*mDB, kFldTemp));
}

int CGebieteListDlog::StoreEditDlog(WINDOW win)
{
    if (!mDB || mDB->ReadRec(mCurRec) < 0)
        return -1;
    if (Checked(win, kHasTemp))
        mDB->PutDouble(kFldTemp, Number(win, kTempCtl));
    else
        mDB->PutText(kFldTemp, "");
    mDB->PutDouble(kFldAmount, Checked(win, kHasAmount) ? Number(win, kAmountCtl) : AREA_NO_AMOUNT);
    if (mDB->Flush() < 0) {
        ReportFileError(nullptr, mPath);
        return -1;
    }
    return 0;
}

void CGebieteListDlog::LoadEditTexts(WINDOW win)
{
    if (!mDB || mDB->ReadRec(mCurRec) < 0)
        return;
    for (const auto& [id, no] : kTexts)
        ShowText(win, id, *mDB, no);
    FillWindClasses(win, *mDB);
    FillStates(win, *mDB);
    SetChecked(win, kHasWind, !FieldBlank(*mDB, kFldWind));
    SetChecked(win, kHasState, !FieldBlank(*mDB, kFldState));
    UpdateEnabled(win);
}

void CGebieteListDlog::StoreEditTexts(WINDOW win)
{
    if (!mDB || mDB->ReadRec(mCurRec) < 0)
        return;
    for (const auto& [id, no] : kTexts) {
        char text[256] = {};
        if (const WINDOW c = Ctl(win, id))
            xvt_vobj_get_title(c, text, sizeof text);
        mDB->PutText(no, AnsiUmlautsToOem(text));
    }
    const int wind = Selected(win, kWindCtl);
    mDB->PutDouble(kFldWind, wind >= 0 ? wind - kWindClassOffset : -3);
    char code[32] = {};
    if (const int state = Selected(win, kStateCtl); state >= 0)
        GetStateCode(state, code, sizeof code);
    mDB->PutText(kFldState, code);
    if (!Checked(win, kHasWind))
        mDB->PutText(kFldWind, "");
    if (!Checked(win, kHasState))
        mDB->PutText(kFldState, "");
    if (mDB->Flush() < 0)
        ReportFileError(nullptr, mPath);
}

long CGebieteListDlog::OnEditControl(WINDOW win, const EVENT* ev)
{
    const int id = ev->v.ctl.id;
    switch (id) {
    case kOk:
    case kApply:
        if (StoreEditDlog(win) == 0 && id == kOk) {
            gDlgData.Result = kOk;
            xvt_vobj_destroy(win);
            return 0;
        }
        break;
    case kCancel:
        gDlgData.Result = kCancel;
        xvt_vobj_destroy(win);
        return 0;
    case kHasAmount:
    case kHasTemp:
    case kHasWind:
    case kHasState:
        SetChecked(win, id, !Checked(win, id));
        break;
    default:
        break;
    }
    UpdateEnabled(win);
    return 1;
}

long CGebieteListDlog::EditEventHandler(WINDOW win, EVENT* ev)
{
    switch (ev->type) {
    case E_CREATE:
        LoadEditDlog(win);
        UpdateEnabled(win);
        break;
    case E_CONTROL:
        return OnEditControl(win, ev);
    case E_USER + 1:
        LoadEditTexts(win);
        break;
    case E_USER + 2:
        StoreEditTexts(win);
        break;
    case E_CLOSE:
        gDlgData.Result = kCancel;
        xvt_vobj_destroy(win);
        return 0;
    default:
        break;
    }
    return 1;
}
