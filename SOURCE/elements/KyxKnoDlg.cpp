// The node's element dialog 503: how the node takes part in the
// calculation (pressure or inflow given; load, slack or generator node in
// electric networks), bend node, symbol with the direction of its flag box
// and, in electric networks, the bar. The field pages and the value
// controls from 1001 are the generic element dialog's.
#include "SOURCE/objects/ElementClasses.h"

#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/dialogs/CtlHelpers.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/dialogs/ValidateCtlFld.h"
#include "SOURCE/elements/ChildUpdate.h"
#include "SOURCE/netmodel/MediaPredicates.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/netmodel/NodeLinkColumns.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/objects/WorldView.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/tables/CDbObj.h"
#include "SOURCE/tables/CFldMap.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "SOURCE/tables/OneObjFld.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/Window.h"

#include <array>
#include <cctype>
#include <cstdio>
#include <vector>
#include <cstring>
#include <map>
#include <string>

namespace {

constexpr int kRadioPress = 10;
constexpr int kRadioFlow = 11;
constexpr int kRadioThird = 12;
constexpr int kCheckKnick = 15;
constexpr int kCheckSym100 = 16;
constexpr int kListSymbol = 18;
constexpr int kEdit1 = 20;
constexpr int kEdit2 = 21;
constexpr int kUnit1 = 30;
constexpr int kUnit2 = 31;
constexpr int kName1 = 130;
constexpr int kName2 = 131;
constexpr int kDirFirst = 41;
constexpr int kDirLast = 48;
constexpr int kDirExtra = 49;
constexpr int kFirstSymbolText = 4500;
constexpr int kBarCode = 99;
// The symbol codes of the list entries, in list order.
constexpr std::array<int, 14> kCodes = {0, 7, 8, 10, 20, 30, 40, 5, 99, 1, 2, 3, 4, 6};

// What the dialog keeps while it is open: the node mode (1 pressure given,
// 0 inflow given, -1 one mark only) and the objects that fix the node.
struct KnoDlgState {
    int Mode = 0;
    int Attached = 0;
};

std::map<WINDOW, KnoDlgState>& DlgStates()
{
    static std::map<WINDOW, KnoDlgState> states;
    return states;
}

char Medium()
{
    return gNetzMngr ? gNetzMngr->Medium() : 0;
}

bool Electric()
{
    return IsElectricMedium(Medium()) != 0;
}

// 1 when the network has consumer, meter or house records.
int HasConsumerRecords()
{
    for (uint16_t m : {ABNMNGR, METERMNGR, HAUMNGR}) {
        CKyxObjArr* arr = gNetzMngr ? gNetzMngr->Obj(m) : nullptr;
        if (arr && arr->RecCount() > 0)
            return 1;
    }
    return 0;
}

WINDOW Ctl(WINDOW win, int id)
{
    return xvt_win_get_ctl(win, id);
}

bool Checked(WINDOW win, int id)
{
    WINDOW c = Ctl(win, id);
    return c && xvt_ctl_is_checked(c);
}

void SetChecked(WINDOW win, int id, bool on)
{
    if (WINDOW c = Ctl(win, id))
        xvt_ctl_set_checked(c, on);
}

void SetText(WINDOW win, int id, const char* text)
{
    if (WINDOW c = Ctl(win, id))
        xvt_vobj_set_title(c, text);
}

std::string CtlText(WINDOW win, int id)
{
    char text[256] = {};
    if (WINDOW c = Ctl(win, id))
        xvt_vobj_get_title(c, text, sizeof text);
    return text;
}

// The code of the selected list entry; 0 without a selection.
int SelectedCode(WINDOW win)
{
    WINDOW list = Ctl(win, kListSymbol);
    const int i = list ? xvt_list_get_sel_index(list) : -1;
    return i >= 0 && i < int(kCodes.size()) ? kCodes[size_t(i)] : 0;
}

// The first checked direction radio (41..48), 0 when none is.
int CheckedDirection(WINDOW win)
{
    for (int id = kDirFirst; id <= kDirLast; ++id)
        if (Checked(win, id))
            return id;
    return 0;
}

// The field description of a node column (unit and display text).
OneObjFld FldDesc(CKnoObj* kno, CFldRef& ref)
{
    OneObjFld desc;
    CDbObj* db = kno->DB();
    if (db && db->HasFile())
        if (const int16_t no = ref.GetFldNoInDB(db); no > 0)
            db->FillFldDesc(no, &desc);
    return desc;
}

std::string Trimmed(std::string s)
{
    std::vector<char> buf(s.begin(), s.end());
    buf.push_back(0);
    TrimBlanks(buf.data());
    return buf.data();
}

// The two value columns of an electric node by its checked radio.
CFldRef& ElecDlgFld1(WINDOW win)
{
    return Checked(win, kRadioPress) ? KNOFLDPNLAST : KNOFLDUSOLL;
}

CFldRef& ElecDlgFld2(WINDOW win)
{
    if (Checked(win, kRadioPress))
        return KNOFLDQNLAST;
    return Checked(win, kRadioFlow) ? KNOFLDDELTASOLL : KNOFLDGPSOLL;
}

} // namespace

// The enabling rules, after opening and after a click on a mode, the bend
// box or the symbol list.
static void EnableKnoDlg(CKnoObj* kno, WINDOW win, const KnoDlgState& st)
{
    const bool knick = Checked(win, kCheckKnick);
    if (Electric()) {
        char buf[256] = {};
        CFldRef* flds[2] = {&ElecDlgFld1(win), &ElecDlgFld2(win)};
        const int names[2] = {kName1, kName2};
        const int units[2] = {kUnit1, kUnit2};
        const int edits[2] = {kEdit1, kEdit2};
        for (int i = 0; i < 2; ++i) {
            const OneObjFld desc = FldDesc(kno, *flds[i]);
            std::string name = desc.Text;
            if (const size_t cut = name.find(" ("); cut != std::string::npos)
                name.resize(cut);
            SetText(win, names[i], name.c_str());
            SetText(win, units[i], desc.Unit);
            SetText(win, edits[i], Trimmed(kno->GetStr(*flds[i], buf)).c_str());
        }
        const bool records = HasConsumerRecords() != 0;
        const bool load = Checked(win, kRadioPress);
        EnableCtls(win, !(records && load), {kEdit1, kEdit2, kUnit1, kUnit2, kName1, kName2});
        EnableCtls(win, !records && load, {1001, 1002, 2001, 2002, 3001, 3002});
    } else {
        if (st.Mode == -1)
            CheckRadioRange(win, kRadioThird, kRadioPress, kRadioThird);
        else
            CheckRadioRange(win, st.Mode == 1 ? kRadioPress : kRadioFlow, kRadioPress, kRadioFlow);
        const bool free = !knick && st.Attached == 0;
        EnableCtls(win, st.Mode == 1 && free, {kEdit1, kUnit1});
        EnableCtls(win, st.Mode == 0 && free && !HasConsumerRecords(), {kEdit2, kUnit2});
        EnableCtls(win, free, {kRadioPress, kRadioFlow});
    }
    EnableCtls(win, !knick, {kListSymbol});
    const bool dirs = SelectedCode(win) > 8 && !kno->HasState(KNOSTATE_KNICK);
    EnableCtls(win, dirs, {41, 42, 43, 44, 45, 46, 47, 48, kDirExtra});
}

static void OpenKnoDlg(CKnoObj* kno, WINDOW win, KnoDlgState& st)
{
    char buf[512] = {};
    xvt_vobj_set_title(win, kno->Describe(buf));
    const bool electric = Electric();
    if (Medium() == 'S') {
        SetText(win, kRadioPress, GetStr1(2854));
        SetText(win, kRadioFlow, GetStr1(2855));
        ShowCtls(win, 0, {kEdit1, kUnit1});
    }
    if (electric) {
        SetText(win, kRadioPress, GetStr1(3032));
        SetText(win, kRadioFlow, GetStr1(3033));
        SetText(win, kRadioThird, GetStr1(3034));
        const char c = char(std::toupper(static_cast<unsigned char>(kno->GetStr(KNOFLDISSLACK, buf)[0])));
        CheckRadioRange(win, c == 'S' || c == 'J' ? kRadioFlow : c == 'G' ? kRadioThird : kRadioPress, kRadioPress,
                        kRadioThird);
    } else {
        SetText(win, kEdit1, Trimmed(kno->GetStr(KNOFLDMESSDRUCK, buf)).c_str());
        double flow = kno->dGetFld(KNOFLDZUFLUSS);
        if (Medium() != 'S')
            flow = -flow;
        char shown[256] = {};
        CDbObj* db = kno->DB();
        const int16_t no = db && db->HasFile() ? KNOFLDZUFLUSS.GetFldNoInDB(db) : 0;
        if (no > 0)
            db->FormatFldVal(no, flow, shown);
        else
            std::snprintf(shown, sizeof shown, "%g", flow);
        SetText(win, kEdit2, Trimmed(shown).c_str());
        SetText(win, kUnit1, FldDesc(kno, KNOFLDMESSDRUCK).Unit);
        SetText(win, kUnit2, FldDesc(kno, KNOFLDZUFLUSS).Unit);
    }
    SetChecked(win, kCheckKnick, kno->HasState(KNOSTATE_KNICK));
    SetChecked(win, kCheckSym100, kno->HasState(KNOSTATE_SYMBOL100));
    const bool fu = kno->HasState(KNOSTATE_FLOWUNKNOWN);
    const bool pf = kno->HasState(KNOSTATE_PRESSFIXED);
    st.Mode = fu && pf ? 1 : (!fu && !pf ? 0 : -1);

    int code = kno->SymbolCode();
    if (kno->IsBar() && code == 0)
        code = kBarCode;
    int found = -1;
    for (int c = code; c >= 0 && found < 0; --c)
        for (size_t i = 0; i < kCodes.size(); ++i)
            if (kCodes[i] == c) {
                found = int(i);
                break;
            }
    if (WINDOW list = Ctl(win, kListSymbol)) {
        xvt_list_clear(list);
        for (size_t i = 0; i < kCodes.size(); ++i)
            xvt_list_add(list, -1, GetStr1(kFirstSymbolText + int(i)));
        if (found >= 0)
            xvt_list_set_sel(list, found, true);
    }
    if (found >= 0) {
        const int foundCode = kCodes[size_t(found)];
        if (foundCode < 9)
            CheckRadioRange(win, kDirFirst, kDirFirst, kDirLast);
        else if (const int radio = 40 + (kno->SymbolCode() - foundCode); radio >= kDirFirst && radio <= kDirLast)
            CheckRadioRange(win, radio, kDirFirst, kDirLast);
    }

    st.Attached = 0;
    if (!electric) {
        st.Attached = kno->CountConnectedObjs(0, 0, 0, 1, 1, 1, 1, 0, 0, 0);
        if (st.Attached != 0)
            MessageDlogTxt(2629);
        else if (HasConsumerRecords())
            MessageDlogTxt(2992);
    } else if (HasConsumerRecords()) {
        MessageDlogTxt(2992);
    }
    ShowCtls(win, electric ? 1 : 0, {kRadioThird});
    EnableKnoDlg(kno, win, st);
}

// Stores the dialog: -1 when the generic handler refuses, else 0.
// Checks the value controls that storing reads against their columns, in
// the order they are stored; false when one stays invalid (nothing stored).
static bool ValuesValid(CKnoObj* kno, WINDOW win, const KnoDlgState& st)
{
    CDbObj* db = kno->DB();
    if (!db || !db->HasFile())
        return true;
    struct Check {
        int Id;
        CFldRef* Fld;
    };
    std::vector<Check> checks;
    if (Electric()) {
        checks = {{kEdit1, &ElecDlgFld1(win)}, {kEdit2, &ElecDlgFld2(win)}};
    } else if (Checked(win, kRadioPress) || Checked(win, kRadioFlow)) {
        if (st.Mode != 0)
            checks.push_back({kEdit1, &KNOFLDMESSDRUCK});
        checks.push_back({kEdit2, &KNOFLDZUFLUSS});
    }
    for (const Check& c : checks) {
        const int16_t no = c.Fld->GetFldNoInDB(db);
        char buf[256] = {};
        if (no > 0 && Ctl(win, c.Id) && ValidateCtlFldValue(Ctl(win, c.Id), db, no, buf, int(sizeof buf)) != 0)
            return false;
    }
    return true;
}

static int StoreKnoDlg(CKnoObj* kno, WINDOW win, EVENT* ev, KnoDlgState& st)
{
    if (!ValuesValid(kno, win, st))
        return -1;
    int code = SelectedCode(win);
    const bool bar = code == kBarCode;
    if (code > 8)
        code += CheckedDirection(win) ? CheckedDirection(win) - 40 : 0;
    const bool knick = Checked(win, kCheckKnick);
    const bool sym100 = Checked(win, kCheckSym100);
    const bool changed = knick != (kno->HasState(KNOSTATE_KNICK) != 0) ||
                         sym100 != (kno->HasState(KNOSTATE_SYMBOL100) != 0) || code != kno->SymbolCode() ||
                         bar != (kno->IsBar() != 0);
    if (changed)
        kno->UnDraw(1, 0);
    const bool electric = Electric();
    if (!electric && (Checked(win, kRadioPress) || Checked(win, kRadioFlow))) {
        if (st.Mode != 0)
            kno->SetDouble(KNOFLDMESSDRUCK, GetCtlDouble(Ctl(win, kEdit1)));
        const double flow = GetCtlDouble(Ctl(win, kEdit2));
        kno->SetDouble(KNOFLDZUFLUSS, Medium() == 'S' ? flow : -flow);
        st.Mode = Checked(win, kRadioPress) ? 1 : 0;
        kno->SetStr(KNOFLDFSTATUS, st.Mode == 1 ? "?" : "");
        kno->SetStr(KNOFLDDSTATUS, st.Mode == 1 ? "!" : "");
        CFldMap* map = kno->Manager() ? kno->Manager()->mFldMap.get() : nullptr;
        if (st.Mode == 0 && IsThermalMedium(Medium()) && map) {
            CFldRef& heat = (*map)[CFldMap::kWaermeMeng];
            const double q = kno->dGetFld(heat);
            char text[256] = {};
            std::snprintf(text, sizeof text, GetStr1(2628), q);
            if (q != 0 && AskDlog(text, 1) == 1)
                kno->SetDouble(heat, 0);
        }
    }
    if (electric) {
        kno->SetStr(ElecDlgFld1(win), CtlText(win, kEdit1).c_str());
        kno->SetStr(ElecDlgFld2(win), CtlText(win, kEdit2).c_str());
        kno->SetStr(KNOFLDISSLACK, Checked(win, kRadioFlow) ? "S" : Checked(win, kRadioThird) ? "G" : "L");
        CFldMap* map = kno->Manager() ? kno->Manager()->mFldMap.get() : nullptr;
        if (map && bar != (kno->IsBar() != 0) && (bar || code == 0)) {
            const bool scheme = gOptnGraf.Scheme != 0;
            CFldRef& x2 = (*map)[scheme ? CFldMap::kXSchema2 : CFldMap::kXPos2];
            CFldRef& y2 = (*map)[scheme ? CFldMap::kYSchema2 : CFldMap::kYPos2];
            CFldRef* xf = kno->XFld();
            CFldRef* yf = kno->YFld();
            double x = xf ? kno->dGetFld(*xf) : 0;
            const double y = yf ? kno->dGetFld(*yf) : 0;
            if (bar) {
                const double scale = WorldToDevX(1) - WorldToDevX(0);
                x += scale != 0 ? 100.0 / scale : 100.0;
            }
            kno->SetDouble(x2, x);
            kno->SetDouble(y2, y);
        }
    }
    kno->SetLogical(KNOFLDKNICK, knick ? 1 : 0);
    kno->SetInt(KNOFLDSYMBOL, code + (sym100 ? 100 : 0));
    if (kno->CStuffedPntObj::EditDlgEvent(win, ev) == -1)
        return -1;
    const int oldCode = kno->SymbolCode();
    if (kno->FlushRec() < 0)
        return -1;
    kno->ReadOwnRec();
    if (changed) {
        UpdateChildObjs(kno);
        if (code != oldCode || kno->HasState(KNOSTATE_SYMBOL100))
            kno->SetDisplayClass(kno->SizeClass());
        kno->UnDraw(0, 0);
    }
    return 0;
}

int CKnoObj::EditDlgEvent(WINDOW win, EVENT* ev)
{
    KnoDlgState& st = DlgStates()[win];
    if (ev->type == E_CREATE) {
        OpenKnoDlg(this, win, st);
    } else if (ev->type == E_DESTROY) {
        DlgStates().erase(win);
    } else if (ev->type == E_CONTROL) {
        const int id = ev->v.ctl.id;
        if (id >= kDirFirst && id <= kDirLast) {
            CheckRadioRange(win, id, kDirFirst, kDirLast);
        } else if (id == kRadioPress || id == kRadioFlow || id == kRadioThird) {
            if (Electric())
                CheckRadioRange(win, id, kRadioPress, kRadioThird);
            else
                st.Mode = id == kRadioPress ? 1 : 0;
            EnableKnoDlg(this, win, st);
            if (WINDOW focus = Ctl(win, !Electric() && id == kRadioFlow ? kEdit2 : kEdit1))
                xvt_scr_set_focus_vobj(focus);
            return 0;
        } else if (id == kCheckKnick || id == kCheckSym100) {
            SetChecked(win, id, !Checked(win, id));
            if (id == kCheckKnick)
                EnableKnoDlg(this, win, st);
            return 0;
        } else if (id == kListSymbol) {
            EnableKnoDlg(this, win, st);
        } else if (id == DLG_OK || id == DLG_APPLY) {
            return StoreKnoDlg(this, win, ev, st);
        }
    }
    return CStuffedPntObj::EditDlgEvent(win, ev);
}
