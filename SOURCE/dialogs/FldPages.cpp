// Field pages: filling dialog controls from a record, checking and writing
// them back, and toggling the check boxes of logical fields.
#include "SOURCE/dialogs/FldPages.h"

#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/tables/CDbObj.h"
#include "SOURCE/tables/CFldRef.h"
#include "SOURCE/tables/Dbf.h"
#include "SOURCE/tables/OneObjFld.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/Window.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int kCaptionOffset = 1000;
constexpr int kUnitOffset = 2000;
constexpr int kCheckOffset = 3000;
constexpr int kTextSize = 256;

void SetCtlText(WINDOW win, int id, const char* text)
{
    if (const WINDOW ctl = xvt_win_get_ctl(win, id))
        xvt_vobj_set_title(ctl, text);
}

char* TrimRight(char* text)
{
    size_t n = std::strlen(text);
    while (n > 0 && text[n - 1] == ' ')
        text[--n] = 0;
    return text;
}

// The field's number in the table, 0 when the table lacks it.
int16_t FldOf(CDbObj* db, CFldRef* ref)
{
    return ref ? db->CheckFldRef(*ref) : 0;
}

bool IsLogical(CDbObj* db, int16_t no) { return db->FldTyp(no) == LOGICFLD; }

bool Usable(CDbObj* db) { return db && db->HasFile(); }

} // namespace

void FillFldPage(WINDOW win, CDbObj* db, long recNo, CFldRef** fields, int baseId)
{
    if (!fields || !Usable(db) || db->ReadRec(int32_t(recNo)) < 0)
        return;
    for (int i = 0; fields[i]; ++i) {
        const int16_t no = FldOf(db, fields[i]);
        if (no <= 0)
            continue;
        OneObjFld desc;
        db->FillFldDesc(no, &desc);
        SetCtlText(win, baseId + kCaptionOffset + i, desc.Text);
        SetCtlText(win, baseId + kUnitOffset + i, desc.Unit);
        if (IsLogical(db, no)) {
            if (const WINDOW box = xvt_win_get_ctl(win, baseId + kCheckOffset + i)) {
                xvt_vobj_set_title(box, desc.Text);
                xvt_ctl_set_checked(box, db->GetBoolFld(no) != 0);
            }
            continue;
        }
        // Numbers are shown without the blanks that right-align them.
        char text[kTextSize];
        db->GetText(no, text);
        SetCtlText(win, baseId + i, db->FldIsNum(no, 0) ? TrimBlanks(text) : TrimRight(text));
    }
}

int ReadFldPage(WINDOW win, int /*mngr*/, CDbObj* db, long recNo, CFldRef** fields, int baseId)
{
    if (!fields)
        return 0;
    if (!Usable(db) || db->ReadRec(int32_t(recNo)) < 0)
        return -1;
    struct Value {
        int16_t no;
        bool logical;
        bool checked;
        std::string text;
    };
    std::vector<Value> values;
    for (int i = 0; fields[i]; ++i) {
        const int16_t no = FldOf(db, fields[i]);
        if (no <= 0)
            continue;
        if (IsLogical(db, no)) {
            if (const WINDOW box = xvt_win_get_ctl(win, baseId + kCheckOffset + i))
                values.push_back({no, true, xvt_ctl_is_checked(box), {}});
            continue;
        }
        const WINDOW ctl = xvt_win_get_ctl(win, baseId + i);
        if (!ctl)
            continue;
        char text[kTextSize];
        xvt_vobj_get_title(ctl, text, sizeof text);
        if (!db->CheckFldValue(no, text, 0, nullptr)) {
            xvt_scr_set_focus_vobj(ctl);
            xvt_ctl_set_text_sel(ctl, 0, int(std::strlen(text)));
            return -1;
        }
        values.push_back({no, false, false, text});
    }
    for (const Value& v : values) {
        if (v.logical)
            db->SetBoolFld(v.no, v.checked ? 1 : 0);
        else
            db->PutText(v.no, v.text.c_str());
    }
    return 0;
}

int FldPageEvent(WINDOW win, EVENT* ev, CDbObj* db, CFldRef** fields, int baseId)
{
    if (!ev || ev->type != E_CONTROL || !fields || !Usable(db))
        return 0;
    const int i = ev->v.ctl.id - baseId - kCheckOffset;
    if (i < 0)
        return 0;
    for (int k = 0; fields[k]; ++k) {
        if (k != i)
            continue;
        const int16_t no = FldOf(db, fields[k]);
        const WINDOW box = xvt_win_get_ctl(win, ev->v.ctl.id);
        if (no <= 0 || !IsLogical(db, no) || !box)
            return 0;
        xvt_ctl_set_checked(box, !xvt_ctl_is_checked(box));
        return 1;
    }
    return 0;
}
