// The validity dialog of a profile record: two date ranges and the kinds
// of day (Monday to Sunday and the public holidays) with their factors.
#include "SOURCE/catalogs/DbfDlogPrivate.h"
#include "SOURCE/catalogs/ProfileEditPrivate.h"
#include "SOURCE/catalogs/ProfileListDlog.h"
#include "SOURCE/catalogs/ProfileRecord.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/DateTexts.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/dialogs/CtlHelpers.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/dialogs/ResDialogs.h"
#include "SOURCE/tables/CDbObj.h"
#include "platform/kit/Controls.h"
#include "platform/kit/Dialogs.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/Window.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

enum : int {
    kOk = 1,
    kCancel = 2,
    kFirstDate = 142,
    kFirstFactor = 146,
    kDatesUsed = 300,
    kFirstKindCheck = 546,
    kNoRestriction = 6201,
    kKindsChosen = 6202,
    kKindFactors = 6203,
};

constexpr int kValidityRes = 242;
constexpr int kTxtBadDate = 3235;
constexpr int kTxtNoKind = 3607;
constexpr int kDateWidth = 10;
constexpr int kShortDateMax = 5;
constexpr const char* kDateFlds[4] = {"DATEA1", "DATEA2", "DATEB1", "DATEB2"};

WINDOW sValidityDlg = NULL_WIN;

WINDOW Ctl(WINDOW win, int id)
{
    return xvt_win_get_ctl(win, id);
}

bool Checked(WINDOW win, int id)
{
    return ProfileChecked(win, id);
}

void Toggle(WINDOW win, int id)
{
    if (const WINDOW c = Ctl(win, id))
        xvt_ctl_set_checked(c, !xvt_ctl_is_checked(c));
}

std::string Trimmed(WINDOW win, int id)
{
    char text[256] = {};
    if (const WINDOW c = Ctl(win, id))
        xvt_vobj_get_title(c, text, sizeof text);
    return TrimBlanks(text);
}

void Show(WINDOW win, int from, int to, bool on)
{
    for (int id = from; id <= to; ++id)
        if (const WINDOW c = Ctl(win, id))
            xvt_vobj_set_visible(c, on);
}

void UpdateShown(WINDOW win)
{
    const bool dates = Checked(win, kDatesUsed);
    Show(win, 142, 145, dates);
    Show(win, 442, 445, dates);
    Show(win, 611, 611, dates);
    Show(win, 546, 553, Checked(win, kKindsChosen));
    const bool factors = Checked(win, kKindFactors);
    for (int base : {146, 246, 446})
        Show(win, base, base + 7, factors);
    Show(win, 612, 612, factors);
}

// "d.m" with a numeric day 1 .. 31 and month 1 .. 12.
bool IsShortDate(const std::string& text)
{
    const size_t dot = text.find('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 >= text.size())
        return false;
    const std::string d = text.substr(0, dot);
    const std::string m = text.substr(dot + 1);
    const auto digits = [](const std::string& s) {
        for (char c : s)
            if (!std::isdigit(static_cast<unsigned char>(c)))
                return false;
        return true;
    };
    if (!digits(d) || !digits(m))
        return false;
    const int day = std::atoi(d.c_str());
    const int month = std::atoi(m.c_str());
    return day >= 1 && day <= 31 && month >= 1 && month <= 12;
}

void Load(WINDOW win, CDbObj& db)
{
    bool present = false;
    for (int i = 0; i < 4; ++i) {
        const WINDOW edit = Ctl(win, kFirstDate + i);
        const int16_t no = ProfileFld(db, kDateFlds[i]);
        if (!edit)
            continue;
        char text[256] = {};
        ProfileText(db, kDateFlds[i], text);
        DbfDateToText(TrimBlanks(text), 0);
        const int width = no > 0 ? (db.FldIsDate(no) ? kDateWidth : db.FldLen(no, 0)) : kDateWidth;
        kit::SetEditTextLimit(edit, width < 8 ? width : kDateWidth);
        const bool date = text[0] && std::strchr(text, '.');
        xvt_vobj_set_title(edit, date ? text : "");
        present = present || date;
    }
    bool other = false, some = false;
    for (int k = 1; k <= PROFILE_DAY_KINDS; ++k) {
        const int16_t no = ProfileFld(db, ProfileDayKindFld(k));
        const double f = no > 0 ? db.GetDouble(no) : 0.0;
        if (const WINDOW edit = Ctl(win, kFirstFactor + k - 1)) {
            SetCtlDouble(edit, f);
            if (no > 0)
                kit::SetEditTextLimit(edit, db.FldLen(no, 0));
        }
        if (const WINDOW check = Ctl(win, kFirstKindCheck + k - 1))
            xvt_ctl_set_checked(check, f > 0);
        other = other || (f != 0 && f != 100 && f != -1);
        some = some || f == 100 || f == -1;
    }
    CheckRadioRange(win, other ? kKindFactors : some ? kKindsChosen : kNoRestriction, kNoRestriction, kKindFactors);
    if (const WINDOW c = Ctl(win, kDatesUsed))
        xvt_ctl_set_checked(c, present);
}

// The typed dates: false (after the message, the edit focused) for one
// that is no date.
bool DatesValid(WINDOW win)
{
    if (!Checked(win, kDatesUsed))
        return true;
    for (int i = 0; i < 4; ++i) {
        const std::string text = Trimmed(win, kFirstDate + i);
        if (text.empty())
            continue;
        if (text.size() <= kShortDateMax) {
            if (IsShortDate(text))
                continue;
            xvt_scr_set_focus_vobj(Ctl(win, kFirstDate + i));
            MessageDlog(GetStr1(kTxtBadDate), text.c_str());
            return false;
        }
        if (!IsValidDateText(text.c_str(), 0, nullptr)) {
            xvt_scr_set_focus_vobj(Ctl(win, kFirstDate + i));
            return false;
        }
    }
    return true;
}

bool KindChosen(WINDOW win)
{
    if (Checked(win, kNoRestriction))
        return true;
    for (int k = 0; k < PROFILE_DAY_KINDS; ++k) {
        const WINDOW edit = Ctl(win, kFirstFactor + k);
        if (Checked(win, kKindFactors) ? edit && GetCtlDouble(edit) > 0 : Checked(win, kFirstKindCheck + k))
            return true;
    }
    MessageDlogTxt(kTxtNoKind);
    return false;
}

int Store(WINDOW win, CDbObj& db)
{
    const bool dates = Checked(win, kDatesUsed);
    for (int i = 0; i < 4; ++i) {
        std::string text = dates ? Trimmed(win, kFirstDate + i) : std::string();
        char stored[256];
        std::snprintf(stored, sizeof stored, "%s", text.c_str());
        if (text.size() > kShortDateMax && DateTextToDbf(stored, sizeof stored) != 0)
            return -1;
        PutProfileText(db, kDateFlds[i], stored);
    }
    for (int k = 1; k <= PROFILE_DAY_KINDS; ++k) {
        double f = 0;
        if (Checked(win, kKindsChosen))
            f = Checked(win, kFirstKindCheck + k - 1) ? 100 : -1;
        else if (Checked(win, kKindFactors))
            f = Ctl(win, kFirstFactor + k - 1) ? GetCtlDouble(Ctl(win, kFirstFactor + k - 1)) : 0;
        PutProfileNum(db, ProfileDayKindFld(k), f);
    }
    return db.Flush() < 0 ? -1 : 0;
}

long ValidityCallback(WINDOW win, EVENT* ev)
{
    auto* dlg = reinterpret_cast<CProfileListDlog*>(xvt_vobj_get_data(win));
    if (ev->type == E_CREATE)
        sValidityDlg = win;
    if (ev->type == E_DESTROY)
        sValidityDlg = NULL_WIN;
    return dlg ? ProfileValidityEvent(*dlg, win, ev) : 0;
}

} // namespace

WINDOW CurProfileValidityDlg()
{
    return sValidityDlg;
}

long ProfileValidityEvent(CProfileListDlog& Dlg, WINDOW Win, EVENT* Ev)
{
    CDbObj* db = Dlg.mDB.get();
    if (!db || db->ReadRec(Dlg.mCurRec) < 0)
        return 1;
    if (Ev->type == E_CREATE)
        Load(Win, *db);
    if (Ev->type == E_CLOSE) {
        xvt_vobj_destroy(Win);
        return 0;
    }
    if (Ev->type != E_CREATE && Ev->type != E_CONTROL)
        return 1;
    const int id = Ev->type == E_CONTROL ? Ev->v.ctl.id : 0;
    if (id == kOk) {
        if (!DatesValid(Win) || !KindChosen(Win))
            return 1;
        if (Store(Win, *db) != 0)
            ReportFileError(nullptr, Dlg.mPath);
        xvt_vobj_destroy(Win);
        return 0;
    }
    if (id == kCancel) {
        xvt_vobj_destroy(Win);
        return 0;
    }
    if (id == kDatesUsed || (id >= kFirstKindCheck && id < kFirstKindCheck + PROFILE_DAY_KINDS))
        Toggle(Win, id);
    if (id >= kNoRestriction && id <= kKindFactors)
        CheckRadioRange(Win, id, kNoRestriction, kKindFactors);
    UpdateShown(Win);
    return 1;
}

void CProfileListDlog::RunValidityDlog(WINDOW win)
{
    if (CreateResDlg(kValidityRes, WD_MODAL, EM_ALL, ValidityCallback, long(reinterpret_cast<intptr_t>(this))) ==
        NULL_WIN)
        xvt_dm_post_error("Unable to create Dialog!");
    else
        EndUnansweredDialog(CurProfileValidityDlg);
    if (const WINDOW ok = xvt_win_get_ctl(win, kOk))
        xvt_scr_set_focus_vobj(ok);
}
