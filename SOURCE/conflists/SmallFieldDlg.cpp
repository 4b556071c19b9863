// The small field dialog 530: a few fields of one object's record, each a
// row of caption, value (or check box) and unit, edited modally.
#include "SOURCE/conflists/SmallFieldDlg.h"

#include "SOURCE/conflists/ModalResDlg.h"

#include "SOURCE/base/LogFile.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/FldPages.h"
#include "SOURCE/dialogs/ResDialogs.h"
#include "SOURCE/objects/KyxDrawObj.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "SOURCE/tables/CFldRef.h"
#include "platform/kit/App.h"
#include "platform/kit/Controls.h"
#include "platform/kit/Dialogs.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/Window.h"

#include <array>

namespace {

constexpr int kCaptionOffset = 1000;
constexpr int kUnitOffset = 2000;
constexpr int kCheckOffset = 3000;
constexpr int kTextSize = 256;

// The object and its null-terminated field list while the dialog is open.
struct SmallFieldState {
    CKyxDrawObj* Obj = nullptr;
    std::array<CFldRef*, SMALLFIELD_MAX + 1> Fields{};
    WINDOW Win = NULL_WIN;
};
SmallFieldState* sOpen = nullptr;

void Show(WINDOW win, int id, bool visible)
{
    if (const WINDOW ctl = xvt_win_get_ctl(win, id))
        xvt_vobj_set_visible(ctl, visible);
}

// Rows beyond the fields given stay hidden.
void HideUnusedRows(WINDOW win, const SmallFieldState& st)
{
    for (int i = 0; i < SMALLFIELD_MAX; ++i) {
        if (st.Fields[size_t(i)])
            continue;
        for (int offset : {0, kCaptionOffset, kUnitOffset, kCheckOffset})
            Show(win, SMALLFIELD_FIRST + offset + i, false);
    }
}

void Close(WINDOW win, SmallFieldState& st)
{
    st.Win = NULL_WIN;
    xvt_vobj_destroy(win);
    st.Obj->RecordChanged(0);
}

// OK: the values checked and written; 0 when the record was written.
int Store(WINDOW win, SmallFieldState& st)
{
    CKyxDrawObj* obj = st.Obj;
    if (StoreFieldCtls(win, obj->MngrIndex(), obj->DB(), obj->RecNo(), st.Fields.data(), SMALLFIELD_FIRST) != 0)
        return -1;
    if (obj->FlushRec() < 0) {
        char text[kTextSize] = {};
        CurLogPrintf(LOG_ERROR, "%s: the record could not be written.\n", obj->Describe(text));
        return -1;
    }
    return 0;
}

long ObjFieldsDlogEvent(WINDOW win, EVENT* ev)
{
    if (!sOpen || !sOpen->Obj)
        return 1;
    SmallFieldState& st = *sOpen;
    CDbObj* db = st.Obj->DB();
    switch (ev->type) {
    case E_CREATE: {
        st.Win = win;
        char title[kTextSize] = {};
        st.Obj->Describe(title);
        xvt_vobj_set_title(win, OemUmlautsToAnsi(title));
        FillFieldCtls(win, db, st.Obj->RecNo(), st.Fields.data(), SMALLFIELD_FIRST);
        HideUnusedRows(win, st);
        break;
    }
    case E_CLOSE:
        Close(win, st);
        break;
    case E_CONTROL:
        if (ev->v.ctl.id == 1) {
            if (Store(win, st) == 0)
                Close(win, st);
        } else if (ev->v.ctl.id == 2) {
            Close(win, st);
        } else {
            ToggleFieldCheck(win, ev, db, st.Fields.data(), SMALLFIELD_FIRST);
        }
        break;
    default:
        break;
    }
    return 1;
}

} // namespace

WINDOW SmallFieldDlgWin()
{
    return sOpen ? sOpen->Win : NULL_WIN;
}

int EditObjFields(CKyxDrawObj* obj, std::initializer_list<CFldRef*> fields)
{
    if (!obj || !obj->HasDB() || !obj->DB()->HasFile())
        return -1;
    SmallFieldState st;
    st.Obj = obj;
    size_t n = 0;
    for (CFldRef* f : fields)
        if (f && n < SMALLFIELD_MAX)
            st.Fields[n++] = f;
    return RunModalResDlg(sOpen, st, SMALLFIELD_DLG_RES, ObjFieldsDlogEvent, "EditObjFields", [&st] { Close(st.Win, st); });
}
