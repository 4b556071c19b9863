// The style dialog 151 over an edit copy of one style: name, element type
// and column, the kind with its options and class count, the class limits
// or values and the attribute of every class. OK and Apply hand the copy
// to the style manager, which puts it in place of the style; Cancel and
// the close box leave the style as it was (or as last applied).
#include "SOURCE/conflists/StyleDlog.h"

#include "SOURCE/conflists/DlgCtls.h"
#include "SOURCE/conflists/ModalResDlg.h"
#include "SOURCE/conflists/StyleTables.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/dialogs/CtlHelpers.h"
#include "SOURCE/dialogs/KyxDGlst.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/dialogs/ObjTypeList.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementMngr.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/styles/DbFldStyle.h"
#include "SOURCE/styles/Style.h"
#include "SOURCE/styles/StyleMngr.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "SOURCE/views/GrafWinRefresh.h"
#include "SOURCE/views/SubWinMgr.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/Draw.h"
#include "platform/kit/Window.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

namespace {

constexpr int kAlarm = 12;
constexpr int kVoronoi = 13;
constexpr int kMaxClasses = 8;
constexpr uint32_t kTypeListFlags = 17;
constexpr int kTxtTableClosed = 1583;
constexpr int kTxtOkTableClosed = 1584;
constexpr int kTxtShadeNeedsNumber = 3462;
constexpr int kLegendWinKind = 3;
// Label texts of the text, closed-table and numeric column.
constexpr int kLabel1Texts[] = {208, 714, 763};
constexpr int kLabel2Texts[] = {2311, 2185, 2186};

enum class Column { Closed = -1, Text = 0, Numeric = 1 };

// The element type and field of the last dialog: the start values of a
// style that has none.
int gLastTyp = 1;
CFldRef gLastFld;

struct StyleDlogState {
    CStyle* Orig = nullptr;
    CStyle* Copy = nullptr;
    int Typ = 1;
    CFldRef Fld;
    int Kind = 1;
    int Classes = 2;
    int Mask = 0;
    StyleAttribValues Defaults{};
    std::array<RCT, 9> ClassRects{};
    int FilledTyp = -1;
    int Result = 2;
    WINDOW Win = NULL_WIN;
};
StyleDlogState* sOpen = nullptr;

CKyxDbObj* OpenTable(int typ)
{
    CKyxObjArr* mngr = gNetzMngr && typ > 0 && typ <= gNetzMngr->mMaxObj ? gNetzMngr->Obj(uint16_t(typ)) : nullptr;
    return mngr && mngr->HasDB() ? mngr->DB() : nullptr;
}

Column ColumnOf(StyleDlogState& st)
{
    CKyxDbObj* db = OpenTable(st.Typ);
    if (!db)
        return Column::Closed;
    const int16_t no = db->CheckFldRef(st.Fld);
    if (no <= 0)
        return Column::Numeric;
    const char t = db->FldTyp(no);
    return t == 'N' || t == 'F' ? Column::Numeric : Column::Text;
}

// The class texts of a numeric column start at 200 (nine limits), those
// of a text column at 201 (eight values).
int FirstClassText(Column c)
{
    return c == Column::Text ? STYLE_DLG_CLASSTEXT + 1 : STYLE_DLG_CLASSTEXT;
}

void FillKinds(WINDOW list, int kind)
{
    xvt_list_clear(list);
    for (const int typ : AttribSortArr) {
        char name[128] = {};
        CStyleMngr::TypKindName(typ, name, sizeof name);
        xvt_list_add(list, -1, OemUmlautsToAnsi(name));
    }
    xvt_list_set_sel(list, StyleKindSortPos(kind), true);
}

// The attribute combos of the kind: one line per attribute value.
void FillValueCombo(WINDOW combo, int kind, int value)
{
    xvt_list_clear(combo);
    const int count = std::max(1, CStyleMngr::TypValueCount(kind));
    for (int v = 0; v < count; ++v)
        xvt_list_add(combo, -1, std::to_string(v).c_str());
    xvt_list_set_sel(combo, std::clamp(value, 0, count - 1), true);
}

void FillFields(WINDOW win, StyleDlogState& st)
{
    if (st.FilledTyp == st.Typ)
        return;
    FillFldListSelRef(dlgctl::Ctl(win, STYLE_DLG_FIELDS), st.Typ, &st.Fld, 0, 0, nullptr);
    st.FilledTyp = st.Typ;
}

// The kind-dependent part: options, defaults, the value combos and the
// class counts the kind allows.
void RefreshKind(WINDOW win, StyleDlogState& st, bool showDefaults)
{
    st.Mask = CStyleMngr::TypOptionMask(st.Kind);
    if (st.Kind == COLORSTYLE && !dlgctl::Checked(win, 26))
        st.Mask |= STYLE_QUADRATIC;
    DefaultAttribValues(st.Defaults, st.Kind, st.Classes, dlgctl::Checked(win, 26), dlgctl::Checked(win, 28));
    for (int k = 0; k < kMaxClasses; ++k) {
        const WINDOW combo = dlgctl::Ctl(win, STYLE_DLG_VALUE + k);
        const int shown = showDefaults ? st.Defaults[size_t(k)] : xvt_list_get_sel_index(combo);
        FillValueCombo(combo, st.Kind, shown < 0 ? st.Copy->mStepAttribs[size_t(k)] : shown);
    }
    if (showDefaults && st.Kind == kAlarm)
        xvt_ctl_set_checked(dlgctl::Ctl(win, 28), true);
    EnableAttribOpts(win, st.Mask);
    const int maxClasses = std::clamp(CStyleMngr::TypMaxStepCount(st.Kind, GetAttribOptBits(win, st.Mask)), 2, 8);
    for (int n = 2; n <= kMaxClasses; ++n)
        dlgctl::Enable(win, STYLE_DLG_CLASSES + n, n <= maxClasses);
    st.Classes = std::min(maxClasses, st.Classes);
    if (st.Classes <= 0)
        st.Classes = 1;
    CheckRadioRange(win, STYLE_DLG_CLASSES + std::max(st.Classes, 2), STYLE_DLG_CLASSES + 2,
                    STYLE_DLG_CLASSES + kMaxClasses);
    dlgctl::Enable(win, STYLE_DLG_FIELDS, !(st.Kind == kVoronoi && !dlgctl::Checked(win, 28)));
}

// Class text k of a numeric column sits half a row lower than the
// original place of its control (the limits lie between the classes).
void PlaceClassTexts(WINDOW win, StyleDlogState& st, Column c)
{
    const int half = (st.ClassRects[0].bottom - st.ClassRects[0].top) / 2;
    const bool shade = dlgctl::Checked(win, 26);
    for (int k = 0; k <= kMaxClasses; ++k) {
        RCT r = st.ClassRects[size_t(k)];
        int down = 0;
        if (c != Column::Text) {
            down = half;
            if (shade && k == st.Classes - 1)
                down = 3 * half;
            else if (shade && k > 0 && k < st.Classes - 1)
                down = 2 * half;
        }
        r.top = short(r.top + down);
        r.bottom = short(r.bottom + down);
        if (const WINDOW t = dlgctl::Ctl(win, STYLE_DLG_CLASSTEXT + k))
            xvt_vobj_move(t, &r);
        RCT label = r;
        label.top = short(label.top + 4);
        label.bottom = short(label.bottom + 4);
        if (const WINDOW l = dlgctl::Ctl(win, STYLE_DLG_RELATION + k))
            if (c != Column::Text)
                xvt_vobj_move(l, &label);
    }
}

void RefreshLayout(WINDOW win, StyleDlogState& st)
{
    const Column c = ColumnOf(st);
    const bool text = c == Column::Text;
    if (text)
        CheckRadioPair(win, STYLE_DLG_VALUES, STYLE_DLG_LIMITS, STYLE_DLG_VALUES);
    const bool values = dlgctl::Checked(win, STYLE_DLG_VALUES);
    dlgctl::Show(win, STYLE_DLG_CLASSTEXT, !text);
    dlgctl::Show(win, STYLE_DLG_RELATION, !text);
    dlgctl::Enable(win, 30, !text && (st.Mask & STYLE_QUADRATIC));
    dlgctl::Enable(win, STYLE_DLG_LIMITS, !text);
    dlgctl::Show(win, STYLE_DLG_LABEL1, c != Column::Closed);
    dlgctl::Enable(win, STYLE_DLG_APPLY, st.Orig && st.Orig->mOn);
    const int which = text ? 0 : c == Column::Closed ? 1 : 2;
    xvt_vobj_set_title(dlgctl::Ctl(win, STYLE_DLG_LABEL1), GetStr1(kLabel1Texts[which]));
    xvt_vobj_set_title(dlgctl::Ctl(win, STYLE_DLG_LABEL2), GetStr1(kLabel2Texts[which]));
    dlgctl::Enable(win, STYLE_DLG_CLASSTEXT, values);
    dlgctl::Enable(win, STYLE_DLG_RELATION, values);
    PlaceClassTexts(win, st, c);
    const bool shade = dlgctl::Checked(win, 26);
    const char* upper = dlgctl::Checked(win, 27) ? "<=" : ">=";
    const char* lower = dlgctl::Checked(win, 27) ? ">=" : "<=";
    for (int k = 0; k < kMaxClasses; ++k) {
        dlgctl::Enable(win, STYLE_DLG_VALUE + k, k < st.Classes);
        const bool used = k < st.Classes;
        const bool last = k == st.Classes - 1;
        // A numeric column shows one limit more than classes (up to 208).
        const bool shown = text ? used && !(shade && last) : k < st.Classes && !(shade && last);
        for (const int base : {STYLE_DLG_CLASSTEXT + 1, STYLE_DLG_RELATION + 1}) {
            dlgctl::Show(win, base + k, shown || (!text && k < st.Classes));
            dlgctl::Enable(win, base + k, used && values);
        }
        xvt_vobj_set_title(dlgctl::Ctl(win, STYLE_DLG_RELATION + 1 + k), text ? "=" : upper);
    }
    xvt_vobj_set_title(dlgctl::Ctl(win, STYLE_DLG_RELATION), text ? "" : lower);
    if (const WINDOW preview = dlgctl::Ctl(win, STYLE_DLG_PREVIEW))
        xvt_dwin_invalidate_rect(preview, nullptr);
}

void Create(WINDOW win, StyleDlogState& st)
{
    st.Win = win;
    CStyle& copy = *st.Copy;
    char name[sizeof copy.mName] = {};
    std::snprintf(name, sizeof name, "%s", copy.mName);
    xvt_vobj_set_title(dlgctl::Ctl(win, STYLE_DLG_NAME), OemUmlautsToAnsi(name));
    const auto* fldStyle = dynamic_cast<const CDbFldStyle*>(&copy);
    st.Typ = copy.mMngrIndex > 0 ? copy.mMngrIndex : gLastTyp;
    if (!OpenTable(st.Typ) && !(gNetzMngr && st.Typ <= gNetzMngr->mMaxObj && gNetzMngr->Obj(uint16_t(st.Typ))))
        st.Typ = 1;
    st.Fld = fldStyle && fldStyle->mValueFld.Name()[0] ? fldStyle->mValueFld : gLastFld;
    st.Kind = copy.Typ() >= 1 && copy.Typ() <= MAXATTRTYPE ? copy.Typ() : 1;
    st.Classes = std::clamp(copy.mStepCount, 2, kMaxClasses);
    CheckRadioPair(win, copy.mFlags & STYLE_AUTOSTEPS ? STYLE_DLG_LIMITS : STYLE_DLG_VALUES, STYLE_DLG_LIMITS,
                   STYLE_DLG_VALUES);
    const int first = FirstClassText(ColumnOf(st));
    for (int k = 0; first + k <= STYLE_DLG_CLASSTEXT + kMaxClasses; ++k) {
        char label[STYLE_LABEL_LEN + 1] = {};
        std::snprintf(label, sizeof label, "%.*s", STYLE_LABEL_LEN, copy.mLabels[size_t(k)].data());
        xvt_vobj_set_title(dlgctl::Ctl(win, first + k), OemUmlautsToAnsi(label));
    }
    SetAttribOptChecks(win, copy.mFlags);
    FillObjTypeList(dlgctl::Ctl(win, STYLE_DLG_TYPES), st.Typ, kTypeListFlags);
    FillKinds(dlgctl::Ctl(win, STYLE_DLG_KIND), st.Kind);
    for (int k = 0; k <= kMaxClasses; ++k)
        if (const WINDOW t = dlgctl::Ctl(win, STYLE_DLG_CLASSTEXT + k))
            xvt_vobj_get_outer_rect(t, &st.ClassRects[size_t(k)]);
    FillFields(win, st);
    for (int k = 0; k < kMaxClasses; ++k)
        FillValueCombo(dlgctl::Ctl(win, STYLE_DLG_VALUE + k), st.Kind, copy.mStepAttribs[size_t(k)]);
    RefreshKind(win, st, false);
    RefreshLayout(win, st);
}

void ChooseType(WINDOW win, StyleDlogState& st)
{
    const WINDOW list = dlgctl::Ctl(win, STYLE_DLG_TYPES);
    const int typ = GetListSelId(list);
    if (typ <= 0)
        return;
    if (!OpenTable(typ)) {
        MessageDlog(GetStr1(kTxtTableClosed), GetElementListName(typ));
        FillObjTypeList(list, st.Typ, kTypeListFlags);
        return;
    }
    st.Typ = typ;
    FillFields(win, st);
}

// OK and Apply: the checks, then everything into the copy. False keeps
// the dialog as it is.
bool Store(WINDOW win, StyleDlogState& st)
{
    if (!OpenTable(st.Typ)) {
        MessageDlog(GetStr1(kTxtOkTableClosed), GetElementListName(st.Typ));
        return false;
    }
    const Column c = ColumnOf(st);
    if (dlgctl::Checked(win, 26) && (st.Mask & STYLE_ZEROVALUES) && c != Column::Numeric) {
        MessageDlog("%s", GetStr1(kTxtShadeNeedsNumber));
        return false;
    }
    CStyle& copy = *st.Copy;
    char name[sizeof copy.mName] = {};
    xvt_vobj_get_title(dlgctl::Ctl(win, STYLE_DLG_NAME), name, sizeof name);
    std::snprintf(copy.mName, sizeof copy.mName, "%s", AnsiUmlautsToOem(name));
    copy.mMngrIndex = int16_t(st.Typ);
    std::snprintf(copy.mMngrTag, sizeof copy.mMngrTag, "%s", MngrIDTag(st.Typ));
    if (auto* fldStyle = dynamic_cast<CDbFldStyle*>(&copy))
        fldStyle->mValueFld = st.Fld;
    copy.mStepCount = st.Classes;
    copy.mFlags = GetAttribOptBits(win, st.Mask) | (dlgctl::Checked(win, STYLE_DLG_LIMITS) ? STYLE_AUTOSTEPS : 0);
    for (int k = 0; k < kMaxClasses; ++k)
        copy.mStepAttribs[size_t(k)] = int16_t(std::max(0, xvt_list_get_sel_index(dlgctl::Ctl(win, STYLE_DLG_VALUE + k))));
    const int first = FirstClassText(c);
    for (int k = 0; first + k <= STYLE_DLG_CLASSTEXT + kMaxClasses; ++k) {
        char label[STYLE_LABEL_LEN] = {};
        xvt_vobj_get_title(dlgctl::Ctl(win, first + k), label, sizeof label);
        std::snprintf(copy.mLabels[size_t(k)].data(), STYLE_LABEL_LEN, "%s", AnsiUmlautsToOem(label));
    }
    gLastTyp = st.Typ;
    gLastFld = st.Fld;
    return true;
}

void Close(StyleDlogState& st, int result)
{
    if (st.Win != NULL_WIN)
        FreeListBoxData(dlgctl::Ctl(st.Win, STYLE_DLG_FIELDS));
    CloseModalResDlg(st, result);
}

void Defaults(WINDOW win, StyleDlogState& st)
{
    if (st.Kind == kAlarm) {
        CheckRadioPair(win, STYLE_DLG_VALUES, STYLE_DLG_LIMITS, STYLE_DLG_VALUES);
        st.Classes = 2;
        CheckRadioRange(win, STYLE_DLG_CLASSES + 2, STYLE_DLG_CLASSES + 2, STYLE_DLG_CLASSES + kMaxClasses);
    }
    RefreshKind(win, st, true);
}

void OnControl(WINDOW win, StyleDlogState& st, int id)
{
    if (id == CTL_OK || id == STYLE_DLG_APPLY) {
        if (!Store(win, st))
            return;
        if (id == CTL_OK) {
            Close(st, 1);
            return;
        }
        CStyle* applied = st.Orig;
        if (gStyleMngr.ReplaceStyle(nullptr, 0, &applied, st.Copy, st.Kind) >= 0)
            st.Orig = applied;
        return;
    }
    if (id == CTL_CANCEL) {
        Close(st, 2);
        return;
    }
    if (id == STYLE_DLG_TYPES) {
        ChooseType(win, st);
    } else if (id == STYLE_DLG_FIELDS) {
        GetFldListSel(dlgctl::Ctl(win, STYLE_DLG_FIELDS), &st.Fld);
    } else if (id == STYLE_DLG_LIMITS || id == STYLE_DLG_VALUES) {
        CheckRadioPair(win, id, STYLE_DLG_LIMITS, STYLE_DLG_VALUES);
    } else if (id == STYLE_DLG_KIND) {
        const int pos = xvt_list_get_sel_index(dlgctl::Ctl(win, STYLE_DLG_KIND));
        if (pos >= 0 && pos < MAXATTRTYPE && AttribSortArr[size_t(pos)] != st.Kind) {
            st.Kind = AttribSortArr[size_t(pos)];
            RefreshKind(win, st, true);
        }
    } else if (id >= 26 && id <= 31) {
        dlgctl::Toggle(win, id);
        if (id == 26 || id == 28 || id == 29)
            RefreshKind(win, st, false);
    } else if (id == STYLE_DLG_DEFAULTS) {
        Defaults(win, st);
    } else if (id >= STYLE_DLG_CLASSTEXT && id <= STYLE_DLG_CLASSTEXT + kMaxClasses) {
        CheckRadioPair(win, STYLE_DLG_VALUES, STYLE_DLG_LIMITS, STYLE_DLG_VALUES);
    } else if (id >= STYLE_DLG_CLASSES + 2 && id <= STYLE_DLG_CLASSES + kMaxClasses) {
        st.Classes = id - STYLE_DLG_CLASSES;
        CheckRadioRange(win, id, STYLE_DLG_CLASSES + 2, STYLE_DLG_CLASSES + kMaxClasses);
    } else if (id == STYLE_DLG_CONDITIONS) {
        (void)RunStyleCondDlog(st.Copy, st.Typ, (st.Mask & STYLE_OPT_FILTER) != 0);
    }
    const bool layout = id == STYLE_DLG_TYPES || id == STYLE_DLG_FIELDS || id == STYLE_DLG_LIMITS ||
                        id == STYLE_DLG_VALUES || id == STYLE_DLG_KIND || id == 27 || id == 26 || id == 28 ||
                        id == 29 || id == STYLE_DLG_DEFAULTS ||
                        (id >= STYLE_DLG_CLASSES + 2 && id <= STYLE_DLG_CLASSES + kMaxClasses);
    if (layout && st.Win != NULL_WIN)
        RefreshLayout(win, st);
}

long Events(WINDOW win, EVENT* ev)
{
    if (!sOpen)
        return 1;
    StyleDlogState& st = *sOpen;
    if (ev->type == E_CREATE)
        Create(win, st);
    else if (ev->type == E_CLOSE)
        Close(st, 2);
    else if (ev->type == E_CONTROL)
        OnControl(win, st, ev->v.ctl.id);
    return 1;
}

} // namespace

WINDOW StyleDlogWin()
{
    return sOpen ? sOpen->Win : NULL_WIN;
}

bool EditStyle(CStyle* style)
{
    if (!style) {
        InternalError("theStyle", 0, __FILE__, __LINE__);
        return false;
    }
    const std::unique_ptr<CStyle> copy = CStyleMngr::NewStyle(style->Typ(), style);
    if (!copy) {
        InternalError("EditStyleCopy", style->Typ(), __FILE__, __LINE__);
        return false;
    }
    StyleDlogState st;
    st.Orig = style;
    st.Copy = copy.get();
    if (RunModalResDlg(sOpen, st, STYLE_DLG_RES, Events, "EditStyle", [&st] { Close(st, 2); }) != 0)
        return false;
    if (st.Result == 2)
        return false;
    CStyle* replaced = st.Orig;
    return gStyleMngr.ReplaceStyle(nullptr, 0, &replaced, copy.get(), st.Kind) >= 0;
}

bool EditStyleByIndex(int i)
{
    return EditStyle(gStyleMngr.Style(i));
}

void OpenStyleList()
{
    if (gStyleMngr.OpenListDlog() < 0)
        return;
    (void)UpdateStyleMenu();
    gStyleMngr.RebuildActiveLists();
    (void)gStyleMngr.UpdateFldStyles(0, 0, 0);
    gSubWinMgr.UpdateSubs(kLegendWinKind);
    InvalidateGrafWin();
}
