// The key look-up of the table import and its question about records whose
// key exists.
#include "SOURCE/elemdlg/DuplicateRecords.h"

#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/ResDialogs.h"
#include "SOURCE/tables/CDbObj.h"
#include "platform/kit/App.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/Dialogs.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/Window.h"

#include <string>
#include <strings.h>

int gDbfImportMode = 0;

namespace {

constexpr int kCtlText = 10;
constexpr int kCtlFirstChoice = 101;
constexpr int kChoices = 3;

// The question's window while it is open, and how it ended.
WINDOW sDlg = NULL_WIN;
int sResult = 2;

// A field's text as a key: OEM umlauts converted, blanks and tabs trimmed.
std::string KeyText(CDbObj& table, int16_t fld)
{
    char text[256] = {};
    table.GetText(fld, text);
    OemUmlautsToAnsi(text);
    return TrimBlanks(text);
}

void CheckChoice(WINDOW win, int choice)
{
    WINDOW group[kChoices] = {};
    for (int i = 0; i < kChoices; ++i)
        group[i] = xvt_win_get_ctl(win, kCtlFirstChoice + i);
    if (const WINDOW ctl = xvt_win_get_ctl(win, kCtlFirstChoice + choice); ctl != NULL_WIN)
        xvt_ctl_check_radio_button(ctl, group, kChoices);
}

// The position of the checked radio button; the remembered choice when
// none is checked.
int CheckedChoice(WINDOW win)
{
    for (int i = 0; i < kChoices; ++i)
        if (const WINDOW ctl = xvt_win_get_ctl(win, kCtlFirstChoice + i); ctl != NULL_WIN && xvt_ctl_is_checked(ctl))
            return i;
    return gDbfImportMode;
}

void Close(WINDOW win, int result)
{
    sResult = result;
    sDlg = NULL_WIN;
    xvt_vobj_destroy(win);
}

} // namespace

int FindRecordByKey(CDbObj* Target, int16_t KeyFld, int16_t AltKeyFld, int Count, CDbObj* Source, int16_t SrcKeyFld,
                    int16_t SrcAltKeyFld)
{
    if (!Target || !Source)
        return -1;
    char raw[256] = {};
    Source->GetText(SrcKeyFld, raw);
    int16_t fld = KeyFld;
    std::string key = KeyText(*Source, SrcKeyFld);
    if (IsBlankStr(raw) && SrcAltKeyFld > 0 && AltKeyFld > 0) {
        key = KeyText(*Source, SrcAltKeyFld);
        fld = AltKeyFld;
    }
    for (int i = 0; i < Count; ++i) {
        if (Target->ReadRec(i) < 0)
            continue;
        if (strcasecmp(KeyText(*Target, fld).c_str(), key.c_str()) == 0)
            return i;
    }
    return -1;
}

long DuplicateDlogEvent(WINDOW Win, EVENT* Ev)
{
    switch (Ev->type) {
    case E_CREATE:
        sDlg = Win;
        if (const char* text = reinterpret_cast<const char*>(xvt_vobj_get_data(Win)))
            if (const WINDOW ctl = xvt_win_get_ctl(Win, kCtlText); ctl != NULL_WIN) {
                std::string shown = text;
                OemUmlautsToAnsi(shown.data());
                xvt_vobj_set_title(ctl, shown.c_str());
            }
        CheckChoice(Win, gDbfImportMode);
        break;
    case E_CLOSE:
        Close(Win, 2);
        break;
    case E_CONTROL:
        if (const int id = Ev->v.ctl.id; id >= kCtlFirstChoice && id < kCtlFirstChoice + kChoices) {
            CheckChoice(Win, id - kCtlFirstChoice);
        } else if (id == 1) {
            gDbfImportMode = CheckedChoice(Win);
            Close(Win, id);
        } else if (id == 2) {
            Close(Win, id);
        }
        break;
    default:
        break;
    }
    return 0;
}

int RunDuplicateDlog(const char* text)
{
    sResult = 2;
    if (CreateResDlg(DUPLICATE_DLG_RES, WD_MODAL, EM_ALL, DuplicateDlogEvent, reinterpret_cast<long>(text)) ==
        NULL_WIN) {
        xvt_dm_post_error("Unable to create Dialog!");
        return 2;
    }
    xvt_app_process_pending_events();
    if (sDlg != NULL_WIN) {
        // Nobody answers an unattended run: the remembered choice is taken.
        TraceMsg(0, "DuplicateDlog: no user answers; choice %d is taken\n", gDbfImportMode);
        EVENT ev = MakeEvent(E_CONTROL);
        ev.v.ctl.id = 1;
        xvt_win_dispatch_event(sDlg, &ev);
    }
    return sResult;
}
