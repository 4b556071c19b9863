// The style dialog 151 over an edit copy of one style: its name and its
// kind. OK hands the copy to the style manager, which puts it in place of
// the style and rebuilds the style menu; Cancel and the close box leave
// the style as it was.
#include "SOURCE/conflists/StyleDlog.h"

#include "SOURCE/conflists/ModalResDlg.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/ResDialogs.h"
#include "SOURCE/styles/Style.h"
#include "SOURCE/styles/StyleMngr.h"
#include "platform/kit/App.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/Dialogs.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/Window.h"

#include <cstdio>
#include <memory>

namespace {

// The kinds in the kind list, by type code.
constexpr int kLastKind = 14;

// The copy, the kind chosen and the dialog's end while it is open.
struct StyleDlogState {
    CStyle* Copy = nullptr;
    int Kind = 0;
    int Result = 2;
    WINDOW Win = NULL_WIN;
};
StyleDlogState* sOpen = nullptr;

void FillKinds(WINDOW list, int kind)
{
    for (int typ = 0; typ <= kLastKind; ++typ) {
        char name[128] = {};
        CStyleMngr::TypKindName(typ, name, sizeof name);
        xvt_list_add(list, -1, OemUmlautsToAnsi(name));
    }
    xvt_list_set_sel(list, kind >= 0 && kind <= kLastKind ? kind : 0, true);
}

void Create(WINDOW win, StyleDlogState& st)
{
    st.Win = win;
    char name[sizeof st.Copy->mName] = {};
    std::snprintf(name, sizeof name, "%s", st.Copy->mName);
    if (const WINDOW edit = xvt_win_get_ctl(win, STYLE_DLG_NAME))
        xvt_vobj_set_title(edit, OemUmlautsToAnsi(name));
    if (const WINDOW list = xvt_win_get_ctl(win, STYLE_DLG_KIND))
        FillKinds(list, st.Kind);
}

// OK: the name (back to the stored code page) and the kind go into the copy.
void Store(WINDOW win, StyleDlogState& st)
{
    char name[sizeof st.Copy->mName] = {};
    if (const WINDOW edit = xvt_win_get_ctl(win, STYLE_DLG_NAME))
        xvt_vobj_get_title(edit, name, sizeof name);
    std::snprintf(st.Copy->mName, sizeof st.Copy->mName, "%s", AnsiUmlautsToOem(name));
    if (const WINDOW list = xvt_win_get_ctl(win, STYLE_DLG_KIND)) {
        const int sel = xvt_list_get_sel_index(list);
        if (sel >= 0 && sel <= kLastKind)
            st.Kind = sel;
    }
}

void Close(WINDOW win, StyleDlogState& st, int result)
{
    st.Result = result;
    st.Win = NULL_WIN;
    xvt_vobj_destroy(win);
}

long Events(WINDOW win, EVENT* ev)
{
    if (!sOpen)
        return 1;
    StyleDlogState& st = *sOpen;
    if (ev->type == E_CREATE) {
        Create(win, st);
    } else if (ev->type == E_CLOSE) {
        Close(win, st, 2);
    } else if (ev->type == E_CONTROL && ev->v.ctl.id == 1) {
        Store(win, st);
        Close(win, st, 1);
    } else if (ev->type == E_CONTROL && ev->v.ctl.id == 2) {
        Close(win, st, 2);
    }
    return 1;
}

// Runs dialog 151 on the copy: 1 after OK, 2 after Cancel, -1 when it could
// not be created.
int RunModal(StyleDlogState& st)
{
    if (RunModalResDlg(sOpen, st, STYLE_DLG_RES, Events, "RunStyleDlog", [&st] { Close(st.Win, st, 2); }) != 0)
        return -1;
    return st.Result;
}

} // namespace

WINDOW StyleDlogWin()
{
    return sOpen ? sOpen->Win : NULL_WIN;
}

int RunStyleDlog(CStyle* style)
{
    if (!style) {
        InternalError("theStyle", 0, __FILE__, __LINE__);
        return 0;
    }
    const std::unique_ptr<CStyle> copy = CStyleMngr::NewStyle(style->Typ(), style);
    if (!copy) {
        InternalError("EditStyleCopy", style->Typ(), __FILE__, __LINE__);
        return 0;
    }
    StyleDlogState st;
    st.Copy = copy.get();
    st.Kind = style->Typ();
    if (RunModal(st) != 1)
        return 0;
    CStyle* replaced = style;
    return gStyleMngr.ReplaceStyle(nullptr, 0, &replaced, copy.get(), st.Kind) >= 0 ? 1 : 0;
}
