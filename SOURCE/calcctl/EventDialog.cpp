// The event dialog (204): the target, the time, the target field with its
// caption and unit, the value (or a list of the field's enumeration texts)
// and the interpolation flag.
#include "SOURCE/objects/ElementClasses.h"

#include "SOURCE/base/DateTexts.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/dialogs/CtlHelpers.h"
#include "SOURCE/dialogs/KyxDGlst.h"
#include "SOURCE/dialogs/ValidateCtlFld.h"
#include "SOURCE/editor/EdiNotify.h"
#include "SOURCE/shell/OnlineMode.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/tables/CFldRef.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "SOURCE/tables/OneObjFld.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/Window.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

enum : int {
    kCtlTarget = 101,
    kCtlTime = 102,
    kCtlField = 103,
    kCtlValue = 104,
    kCtlInterpol = 105,
    kCtlEnum = 204,
    kCtlCaption = 1103,
    kCtlUnit = 2103,
};
constexpr int kTxtUnit = 3642;
constexpr int kTxtTypeFirst = 4728;
constexpr int kValueWidth = 32;

// The enumeration of the field shown: its texts and the base that turns a
// value into the code of its entry (code = value + base).
struct FieldEnum {
    std::vector<std::string> texts;
    int base = 0;
};

// Whether the enumeration list is shown instead of the value (-1 not yet
// known), and the base of the shown enumeration. One event dialog is open
// at a time (it is modal).
int sgEnumShown = -1;
int sgEnumBase = 0;

WINDOW Ctl(WINDOW win, int id)
{
    return xvt_win_get_ctl(win, id);
}

// The enumeration of the field for the target, if it has one. In online
// mode the type of a pipe valve (manager 11, field TYP) is one of two
// texts.
bool FieldEnumOf(CEventDummyObj* e, const char* field, FieldEnum& out)
{
    if (!gOptnEdi.ResolveTagFields)
        return false;
    if (IsOnlineMode() && e->mClientIDEx.mTyp == HYSMNGR && std::strcmp(field, "TYP") == 0) {
        out.texts = {GetStr1(kTxtTypeFirst), GetStr1(kTxtTypeFirst + 1)};
        out.base = -1;
        return true;
    }
    return false;
}

// The caption and unit of the chosen field, and the value or enumeration
// control that fits it.
void ShowFieldPart(CEventDummyObj* e, WINDOW win)
{
    CFldRef fld;
    GetFldListSel(Ctl(win, kCtlField), &fld);
    OneObjFld desc;
    if (e->mClientIDEx.IsValid(nullptr, 1)) {
        CDbHandle db;
        e->mClientIDEx.TargetDB(db);
        if (const int16_t no = db.Valid() ? db->FldNo(fld.Name()) : 0; no > 0)
            db->FillFldDesc(no, &desc);
    }
    SetCtlText(Ctl(win, kCtlCaption), desc.Text[0] ? desc.Text : fld.Name());
    char unit[256];
    std::snprintf(unit, sizeof unit, GetStr1(kTxtUnit), desc.Unit);
    SetCtlText(Ctl(win, kCtlUnit), unit);

    FieldEnum fieldEnum;
    const int shown = FieldEnumOf(e, fld.Name(), fieldEnum) ? 1 : 0;
    if (shown != sgEnumShown) {
        xvt_vobj_set_visible(Ctl(win, kCtlValue), shown == 0);
        xvt_vobj_set_visible(Ctl(win, kCtlEnum), shown == 1);
        sgEnumShown = shown;
    }
    if (!shown)
        return;
    sgEnumBase = fieldEnum.base;
    const WINDOW list = Ctl(win, kCtlEnum);
    xvt_list_clear(list);
    for (const std::string& text : fieldEnum.texts)
        xvt_list_add(list, -1, text.c_str());
    std::string value = CtlText(Ctl(win, kCtlValue));
    TrimBlanks(value.data());
    value.resize(std::strlen(value.c_str()));
    if (value.empty()) {
        xvt_list_set_sel(list, 0, true);
        SetCtlText(Ctl(win, kCtlValue), std::to_string(0 - sgEnumBase));
    } else {
        xvt_list_set_sel(list, std::atoi(value.c_str()) + sgEnumBase, true);
    }
}

void FillDialog(CEventDummyObj* e, WINDOW win)
{
    char title[1024] = {};
    e->Describe(title);
    xvt_vobj_set_title(win, OemUmlautsToAnsi(title));
    if (e->mClientIDEx.IsValid(nullptr, 1)) {
        char description[IDNAME_BUFSIZE + 64] = {};
        SetCtlText(Ctl(win, kCtlTarget), e->mClientIDEx.Description(description, sizeof description));
    }
    CFldRef time("TIME");
    char stamp[256] = {};
    e->GetStr(time, stamp);
    // A new event has no time yet: the field stays empty.
    if (*TrimBlanks(stamp))
        TimeStampToText(stamp, sizeof stamp, 1);
    SetCtlText(Ctl(win, kCtlTime), stamp);
    if (e->mClientIDEx.mTyp != 0)
        FillFldListBoxDef(Ctl(win, kCtlField), e->mClientIDEx.mTyp, &e->mClientIDEx.mFld);
    CFldRef value("VALUE");
    char valueText[256] = {};
    e->GetStr(value, valueText);
    SetCtlText(Ctl(win, kCtlValue), TrimBlanks(valueText));
    CFldRef interpol("INTERPOL");
    xvt_ctl_set_checked(Ctl(win, kCtlInterpol), e->GetLogical(interpol) != 0);
    sgEnumShown = -1;
    ShowFieldPart(e, win);
}

// OK: the value checked against the target field and the time checked;
// both right, the dialog is written into the record. -1 keeps the dialog
// open.
int ReadDialog(CEventDummyObj* e, WINDOW win)
{
    CFldRef fld;
    GetFldListSel(Ctl(win, kCtlField), &fld);
    char value[256] = {};
    std::snprintf(value, sizeof value, "%s", CtlText(Ctl(win, kCtlValue)).c_str());
    if (e->mClientIDEx.IsValid(nullptr, 1)) {
        CDbHandle db;
        e->mClientIDEx.TargetDB(db);
        if (const int16_t no = db.Valid() ? db->FldNo(fld.Name()) : 0; no > 0)
            if (ValidateCtlFldValue(Ctl(win, kCtlValue), db.DB(), no, value, kValueWidth + 1) != 0)
                return -1;
    }
    char time[256] = {};
    std::snprintf(time, sizeof time, "%s", CtlText(Ctl(win, kCtlTime)).c_str());
    std::tm tm{};
    if (ParseTimeText(time, &tm, 1, 0, nullptr) == 0)
        return -1;
    NormalizeTimeText(time, sizeof time, 1, 0, nullptr);
    CFldRef timeRef("TIME");
    e->SetStr(timeRef, time);
    (void)e->mClientIDEx.SetFld(e, fld);
    if (e->mClientIDEx.ReadWriteObjRec(e, 1, 0) != 0)
        return -1;
    CFldRef fieldRef("FIELD");
    e->SetStr(fieldRef, fld.Name());
    CFldRef valueRef("VALUE");
    e->SetStr(valueRef, TrimBlanks(value));
    CFldRef interpol("INTERPOL");
    e->SetLogical(interpol, xvt_ctl_is_checked(Ctl(win, kCtlInterpol)) ? 1 : 0);
    e->RecordChanged(0);
    return 1;
}

void CloseDialog(CEventDummyObj* e, WINDOW win, int result)
{
    EdiRecordChanged(e->MngrIndex(), e->RecNo());
    FreeListBoxData(Ctl(win, kCtlField));
    gEventDlgResult = result;
}

} // namespace

int CEventDummyObj::EditDlgEvent(WINDOW win, EVENT* ev)
{
    switch (ev->type) {
    case E_CREATE:
        FillDialog(this, win);
        return 1;
    case E_CLOSE:
        CloseDialog(this, win, DLG_CANCEL);
        return 1;
    case E_DESTROY:
        // OK and Cancel have freed the list's data already; a dialog taken
        // down otherwise frees it here, while its list still exists.
        if (const WINDOW list = Ctl(win, kCtlField); list != NULL_WIN)
            FreeListBoxData(list);
        return 1;
    case E_CONTROL:
        break;
    default:
        return 1;
    }
    switch (ev->v.ctl.id) {
    case kCtlField:
        ShowFieldPart(this, win);
        return 1;
    case kCtlEnum:
        if (gOptnEdi.ResolveTagFields) {
            char code[32];
            std::snprintf(code, sizeof code, "%d", xvt_list_get_sel_index(Ctl(win, kCtlEnum)) - sgEnumBase);
            SetCtlText(Ctl(win, kCtlValue), code);
        }
        return 1;
    case kCtlInterpol: {
        const WINDOW check = Ctl(win, kCtlInterpol);
        xvt_ctl_set_checked(check, !xvt_ctl_is_checked(check));
        return 1;
    }
    case DLG_OK: {
        if (ReadDialog(this, win) != 1)
            return -1;
        CloseDialog(this, win, DLG_OK);
        return 1;
    }
    case DLG_CANCEL:
        CloseDialog(this, win, DLG_CANCEL);
        return 1;
    default:
        return 1;
    }
}
