// Field value controls: filling dialog controls from a record, checking and
// storing them back, and toggling the check boxes of logical fields.
#include "SOURCE/dialogs/FldPages.h"

#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/editor/EdiCellEdit.h"
#include "SOURCE/tables/CDbObj.h"
#include "SOURCE/tables/CFldRef.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "SOURCE/tables/Dbf.h"
#include "SOURCE/tables/OneObjFld.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/Window.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <strings.h>

namespace {

constexpr int kLabelOffset = 1000;
constexpr int kUnitOffset = 2000;
constexpr int kCheckOffset = 3000;
constexpr int kTextSize = 256;
constexpr int kTxtLogicalUnit = 107;

void SetCtlText(WINDOW win, int id, const char* text)
{
    if (const WINDOW ctl = xvt_win_get_ctl(win, id))
        xvt_vobj_set_title(ctl, text);
}

void Show(WINDOW win, int id, bool visible)
{
    if (const WINDOW ctl = xvt_win_get_ctl(win, id))
        xvt_vobj_set_visible(ctl, visible);
}

void Enable(WINDOW win, int id, bool enabled)
{
    if (const WINDOW ctl = xvt_win_get_ctl(win, id))
        xvt_vobj_set_enabled(ctl, enabled);
}

char* TrimRight(char* text)
{
    size_t n = std::strlen(text);
    while (n > 0 && text[n - 1] == ' ')
        text[--n] = 0;
    return text;
}

bool Usable(CDbObj* db) { return db && db->HasFile(); }

// The field's number in the table; 0 or less makes the item a label line.
int16_t FldOf(CDbObj* db, CFldRef* ref)
{
    return ref ? db->CheckFldRef(*ref) : 0;
}

bool IsLogicalItem(WINDOW win, CDbObj* db, int16_t no, int ctlId)
{
    OneObjFld desc;
    db->FillFldDesc(no, &desc);
    return db->FldTyp(no) == LOGICFLD || IsLogicalFieldCtl(win, ctlId, desc.Unit);
}

void FillLabelLine(WINDOW win, CFldRef* ref, int base, int i)
{
    std::string name = ref->Name();
    SetCtlText(win, base + kLabelOffset + i, OemUmlautsToAnsi(name.data()));
    for (int id : {base + i, base + kLabelOffset + i, base + kUnitOffset + i}) {
        Show(win, id, true);
        Enable(win, id, false);
    }
    Show(win, base + kCheckOffset + i, false);
}

void FillItem(WINDOW win, CDbObj* db, int16_t no, int base, int i)
{
    OneObjFld desc;
    db->FillFldDesc(no, &desc);
    const bool logical = IsLogicalItem(win, db, no, base + i);
    for (int id : {base + i, base + kLabelOffset + i, base + kUnitOffset + i})
        Show(win, id, !logical);
    Show(win, base + kCheckOffset + i, logical);
    std::string label = desc.Text;
    OemUmlautsToAnsi(label.data());
    if (logical) {
        if (const WINDOW box = xvt_win_get_ctl(win, base + kCheckOffset + i)) {
            xvt_vobj_set_title(box, label.c_str());
            xvt_ctl_set_checked(box, db->GetBoolFld(no) != 0);
        }
        return;
    }
    char text[kTextSize];
    db->GetText(no, text);
    // Numbers are shown without the blanks that right-align them.
    SetCtlText(win, base + i, OemUmlautsToAnsi(db->FldIsNum(no, 0) ? TrimBlanks(text) : TrimRight(text)));
    SetCtlText(win, base + kLabelOffset + i, label.c_str());
    std::string unit = desc.Unit;
    SetCtlText(win, base + kUnitOffset + i, OemUmlautsToAnsi(unit.data()));
}

// The typed text of a value control, checked; on failure the control shows
// the text the check left, all of it selected, with the focus.
bool CheckText(WINDOW ctl, CDbObj* db, int mngr, long recNo, int16_t no, std::string& text)
{
    char typed[kTextSize] = {};
    xvt_vobj_get_title(ctl, typed, sizeof typed);
    AnsiUmlautsToOem(typed);
    text = typed;
    auto* kyx = dynamic_cast<CKyxDbObj*>(db);
    const bool valid = kyx ? ValidateFldInput(kyx, mngr, int32_t(recNo), no, text, nullptr) == 0
                           : db->CheckFldValue(no, text.data(), 0, nullptr) != 0;
    if (valid)
        return true;
    std::string shown = text;
    xvt_vobj_set_title(ctl, OemUmlautsToAnsi(shown.data()));
    xvt_scr_set_focus_vobj(ctl);
    xvt_ctl_set_text_sel(ctl, 0, int(shown.size()));
    return false;
}

void StoreText(CDbObj* db, long recNo, int16_t no, const std::string& text)
{
    if (db->ReadRec(int32_t(recNo)) < 0)
        return;
    if (!db->FldIsNum(no, 0) || text.find_first_not_of(' ') == std::string::npos) {
        db->PutText(no, text.c_str());
        return;
    }
    std::string number = text;
    for (char& c : number)
        if (c == ',')
            c = '.';
    db->PutDouble(no, std::strtod(number.c_str(), nullptr));
}

} // namespace

int IsLogicalFieldCtl(WINDOW win, int ctlId, const char* unit)
{
    if (!xvt_win_get_ctl(win, ctlId))
        return 1;
    return unit && strcasecmp(unit, GetStr1(kTxtLogicalUnit)) == 0 ? 1 : 0;
}

void FillFieldCtls(WINDOW win, CDbObj* db, long recNo, CFldRef** items, int base)
{
    if (!items || !Usable(db) || db->ReadRec(int32_t(recNo)) < 0)
        return;
    for (int i = 0; items[i]; ++i) {
        if (const int16_t no = FldOf(db, items[i]); no > 0)
            FillItem(win, db, no, base, i);
        else
            FillLabelLine(win, items[i], base, i);
    }
}

int StoreFieldCtls(WINDOW win, int mngr, CDbObj* db, long recNo, CFldRef** items, int base)
{
    if (!items)
        return 0;
    if (!Usable(db) || db->ReadRec(int32_t(recNo)) < 0)
        return -1;
    for (int i = 0; items[i]; ++i) {
        const int16_t no = FldOf(db, items[i]);
        const WINDOW ctl = xvt_win_get_ctl(win, base + i);
        if (no <= 0 || !ctl || IsLogicalItem(win, db, no, base + i))
            continue;
        std::string text;
        if (!CheckText(ctl, db, mngr, recNo, no, text))
            return -1;
        StoreText(db, recNo, no, text);
    }
    for (int i = 0; items[i]; ++i) {
        const int16_t no = FldOf(db, items[i]);
        const WINDOW box = xvt_win_get_ctl(win, base + kCheckOffset + i);
        if (no <= 0 || !box || !IsLogicalItem(win, db, no, base + i) || db->ReadRec(int32_t(recNo)) < 0)
            continue;
        db->SetBoolFld(no, xvt_ctl_is_checked(box) ? 1 : 0);
    }
    return 0;
}

int ToggleFieldCheck(WINDOW win, EVENT* ev, CDbObj* db, CFldRef** items, int base)
{
    if (!ev || ev->type != E_CONTROL || !items || !Usable(db))
        return 0;
    const int i = ev->v.ctl.id - base - kCheckOffset;
    if (i < 0)
        return 0;
    for (int k = 0; items[k] && k <= i; ++k) {
        if (k != i)
            continue;
        const int16_t no = FldOf(db, items[k]);
        const WINDOW box = xvt_win_get_ctl(win, ev->v.ctl.id);
        if (no <= 0 || !box || !IsLogicalItem(win, db, no, base + k))
            return 0;
        xvt_ctl_set_checked(box, !xvt_ctl_is_checked(box));
        return 1;
    }
    return 0;
}
