// The calculation-parameter dialog 306 of pipe networks and its pages 307
// (genetic optimisation) and 308 (meter days).
#include "SOURCE/dialogs/CalcParamDlg.h"

#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/calcrun/CalcRunState.h"
#include "SOURCE/catalogs/PipeTypeCount.h"
#include "SOURCE/dialogs/CalcKind.h"
#include "SOURCE/dialogs/CalcParamCtls.h"
#include "SOURCE/dialogs/CtlHelpers.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/dialogs/NameList.h"
#include "SOURCE/dialogs/NetParamDlg.h"
#include "SOURCE/dialogs/ParamDlg.h"
#include "SOURCE/dialogs/ParamHolder.h"
#include "SOURCE/loadprof/ConsumptionAreas.h"
#include "SOURCE/netmodel/MediaPredicates.h"
#include "SOURCE/netmodel/NetParamColumns.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/tables/CDbObj.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "SOURCE/tables/FldLimits.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DatePicker.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/ListRows.h"
#include "platform/kit/Window.h"

#include <cstdlib>
#include <string>

const int kCalcItems306[] = {8, 24, 72, 237, 238, 94, 111, 112, 250, 251, 252, 234, 188, 0};
const int kCalcItems307[] = {81, 82, 83, 236, 0};
const int kCalcItems308[] = {109, 0};

namespace {

constexpr int kKindList = 102;
constexpr int kLoadCaseList = 1004;
constexpr int kKindTexts = 5900;
constexpr int kNoLoadCaseText = 100;
constexpr int kNoMeasureTableText = 3144;
constexpr int kLastCalcFailedText = 3355;
constexpr int kStopText = 214;
constexpr int kGoOnText = 215;
constexpr int kYesText = 102;
constexpr int kNoText = 103;
constexpr int kNoRunText = 2978;
constexpr int kStartLabelKind1 = 2823;
constexpr int kStartLabelOther = 2822;
constexpr int kPeriodEndText = 1190;
constexpr int kRunVerbra = 249;
constexpr int kLargeNetRecords = 10000;
// The water-quality boxes and the run state's switches they show.
constexpr struct {
    int Id;
    int CCalcRunState::*Switch;
} kQualityBoxes[4] = {{1200, &CCalcRunState::BerWA},
                      {1202, &CCalcRunState::BerCA},
                      {1203, &CCalcRunState::BerCaRed},
                      {1204, &CCalcRunState::BerBio}};

CalcDlgMemory sMemory;

char Medium()
{
    return gNetzMngr ? gNetzMngr->Medium() : 0;
}

// Whether the list of kinds leaves out Kind for the network's medium.
bool KindLeftOut(int Kind)
{
    const char m = Medium();
    if (Kind == CALCKIND_TRANSIENTGAS)
        return !IsGasMedium(m);
    if (IsMeasureKind(Kind))
        return !IsSEMedium(m);
    if (Kind == CALCKIND_WATERQUALITY)
        return !IsWaterMedium(m);
    return false;
}

void FillKindList(WINDOW List)
{
    if (List == NULL_WIN)
        return;
    FillListFromTextsSelTagDef(List, kKindTexts, -1, GetCalcKind());
    for (int kind = xvt_list_count_all(List); kind >= 1; --kind)
        if (KindLeftOut(kind))
            xvt_list_rem(List, kind - 1);
    if (xvt_list_get_sel_index(List) < 0 && xvt_list_count_all(List) > 0)
        xvt_list_set_sel(List, 0, true);
}

bool TableOpen(uint16_t Mngr)
{
    CKyxObjArr* m = gNetzMngr ? gNetzMngr->Obj(Mngr) : nullptr;
    return m && m->mDB && m->mDB->HasFile();
}

int32_t Records(uint16_t Mngr)
{
    CKyxObjArr* m = gNetzMngr ? gNetzMngr->Obj(Mngr) : nullptr;
    if (!m)
        return 0;
    return m->mDB && m->mDB->HasFile() ? m->mDB->RecCount() : m->Count();
}

char RunVerbraLetter()
{
    return gNetzMngr && gNetzMngr->GenData() ? gNetzMngr->GenData()->RUNVERBRA3 : 0;
}

// The kind of the selected line: the line number plus the kinds left out
// before it; kind 1 when no line is selected.
int SelectedCalcKind(WINDOW Dlg)
{
    const WINDOW list = CtlOf(Dlg, kKindList);
    const int line = list ? xvt_list_get_sel_index(list) : -1;
    int shown = -1;
    for (int kind = 1; kind <= CALCKIND_COUNT; ++kind)
        if (!KindLeftOut(kind) && ++shown == line)
            return kind;
    return 1;
}

void Enabling(WINDOW Dlg)
{
    const int k = SelectedCalcKind(Dlg);
    const bool t = IsDynamicKind(k) != 0;
    EnableIds(Dlg, {1094, 307, 2094, 155}, k == 3);
    EnableIds(Dlg, {1237, 2237, 3237, 1111, 2111, 3111, 210}, t);
    EnableIds(Dlg, {1238}, t && k != 4 && k != 7);
    EnableIds(Dlg, {kLoadCaseList, 2004}, xvt_list_count_all(CtlOf(Dlg, kLoadCaseList)) > 0);
    EnableIds(Dlg, {103, 1008}, true);
    EnableIds(Dlg, {1234}, TableOpen(MEASUREPOINTSMNGR) && !IsMeasureKind(k));
    SetChecked(Dlg, 1234, sMemory.Check1234 || IsMeasureKind(k));
    EnableIds(Dlg, {249, 12}, !t);
    SetChecked(Dlg, 249, t || sMemory.Check249);
}

void Showing(WINDOW Dlg)
{
    const int k = SelectedCalcKind(Dlg);
    if (const WINDOW label = CtlOf(Dlg, 2072))
        xvt_vobj_set_title(label, GetStr1(k == 1 ? kStartLabelKind1 : kStartLabelOther));
    ShowIds(Dlg, {1094, 307, 2094, 155}, k == 3);
    ShowIds(Dlg, {1200, 1202, 1203, 1204, 1250, 2250, 3250, 1251, 2251, 3251}, k == 7);
    ShowIds(Dlg, {1252, 2252, 3252, 4252}, k == 8 || k == 10);
    ShowIds(Dlg, {1188}, k == 1 || k == 2 || k == 5);
}

void ShowPeriodEnd(WINDOW Dlg)
{
    if (const WINDOW c = CtlOf(Dlg, 210)) {
        const std::string end = PeriodEndText(Dlg, 711, 1072, 1237);
        const std::string text = std::string("(") + GetStr1(kPeriodEndText) + " " + end + ")";
        xvt_vobj_set_title(c, text.c_str());
    }
}

void FillLoadCases(WINDOW Dlg)
{
    const WINDOW list = CtlOf(Dlg, kLoadCaseList);
    if (list == NULL_WIN)
        return;
    (void)ReadConsumptionAreas();
    const std::string current = RecFldText(GENFLDLASTFALL);
    FillLoadCaseList(list, current.empty() ? nullptr : current.c_str());
    xvt_list_add(list, 0, GetStr1(kNoLoadCaseText));
    if (current.empty() || xvt_list_get_sel_index(list) < 0)
        xvt_list_set_sel(list, 0, true);
}

void Create306(WINDOW Dlg)
{
    FillKindList(CtlOf(Dlg, kKindList));
    SetChecked(Dlg, 103, gCalcRunState.HouseAssign);
    for (const auto& box : kQualityBoxes)
        SetChecked(Dlg, box.Id, gCalcRunState.*box.Switch);
    if (const GenFileParams* gen = gNetzMngr ? gNetzMngr->GenData() : nullptr) {
        SetCtlLong(CtlOf(Dlg, 1250), gen->EPQUALSTEP);
        SetCtlLong(CtlOf(Dlg, 1251), gen->EPREPSTEP);
    }
    FillLoadCases(Dlg);
    ShowIds(Dlg, {711}, HasSeTimeDate() != 0);
    // The picker tells of a new date through its notifications, which come
    // to this handler as its control events.
    if (const WINDOW picker = CtlOf(Dlg, 711))
        (void)kit::DatePickerSetNotify(picker, &ParamNotifyProc);
    if (HasSeTimeDate())
        ReadSeTimeDate(Dlg);
    const int32_t records = Records(ABNMNGR) + Records(METERMNGR) + Records(MEASUREDATAMNGR);
    ShowIds(Dlg, {12}, records > kLargeNetRecords);
    const char letter = RunVerbraLetter();
    ShowIds(Dlg, {249}, letter != 0);
    SetChecked(Dlg, 249, letter != 0 && CDbObj::IsTrueChar(letter));
    SetChecked(Dlg, 1094, true);
    sMemory.LargeNet = 0;
    sMemory.Check1234 = IsChecked(Dlg, 1234);
    sMemory.Check249 = IsChecked(Dlg, 249);
}

// The checks of OK before anything is read: false keeps the dialog open.
bool OkChecks(WINDOW Dlg)
{
    const int k = SelectedCalcKind(Dlg);
    if (k == 3 && !CountDiaOptPipes(1))
        return false;
    if (k == 5 && !TableOpen(MEASUREDATAMNGR)) {
        MessageDlogTxt(kNoMeasureTableText);
        return false;
    }
    if ((k == 6 || k == 9) && gNetzMngr && gNetzMngr->GenData()->LASTERRNO) {
        const std::string stop = GetStr1(kStopText);
        const std::string goOn = GetStr1(kGoOnText);
        if (Ask4Dlog(stop.c_str(), nullptr, goOn.c_str(), nullptr, "%s", GetStr1(kLastCalcFailedText)) == 0)
            return false;
    }
    if (HasSeTimeDate())
        (void)WriteSeTimeDate(Dlg);
    SetChecked(Dlg, 1234, sMemory.Check1234);
    return true;
}

// What OK stores besides the items, read while the controls still exist:
// the load case, the kind and the remembered boxes. 0, or -1 when the
// record could not be written.
int OkProcessing(WINDOW Dlg)
{
    CParamHolder* h = ParamHolder();
    if (!h)
        return -1;
    // The load case is written by its column name; a table without the
    // column keeps no load case.
    const WINDOW cases = CtlOf(Dlg, kLoadCaseList);
    const int line = cases ? xvt_list_get_sel_index(cases) : -1;
    h->SetFldText(GENFLDLASTFALL, line > 0 ? ListLineText(cases, line).c_str() : "");
    const int kind = SelectedCalcKind(Dlg);
    SetCalcKind(h, kind);
    gCalcRunState.HouseAssign = IsChecked(Dlg, 103);
    if (RunVerbraLetter()) {
        const bool on = IsChecked(Dlg, kRunVerbra);
        const char letter[2] = {GetStr1(on ? kYesText : kNoText)[0], 0};
        if (!on)
            MessageDlogTxt(kNoRunText);
        if (const int16_t fld = GetGenParFldNo(kRunVerbra, h->DB()))
            h->DB()->PutText(fld, letter);
    }
    if (gCalcRunState.WaterQuality)
        for (const auto& box : kQualityBoxes)
            gCalcRunState.*box.Switch = IsChecked(Dlg, box.Id);
    return h->Write();
}

// OK and the large-network button: the items, then the rest; the dialog
// ends with OK when both were written.
void Confirm(WINDOW Dlg, bool LargeNet)
{
    if (ReadParamItems(Dlg) != 0 || OkProcessing(Dlg) != 0)
        return;
    if (LargeNet)
        sMemory.LargeNet = 1;
    EndParamDlg(Dlg, CTL_OK);
}

void Toggle(WINDOW Dlg, int Id)
{
    SetChecked(Dlg, Id, !IsChecked(Dlg, Id));
    if ((Id == 1202 || Id == 1203) && IsChecked(Dlg, Id))
        SetChecked(Dlg, Id == 1202 ? 1203 : 1202, false);
    if (Id == 1234)
        sMemory.Check1234 = IsChecked(Dlg, Id);
    if (Id == kRunVerbra)
        sMemory.Check249 = IsChecked(Dlg, Id);
}

void StoreStartTime(WINDOW Dlg)
{
    std::string t = CtlText(CtlOf(Dlg, 1072));
    for (char& c : t)
        if (c == ':')
            c = '.';
    if (gNetzMngr)
        gNetzMngr->GenData()->ZEITVON = float(std::atof(t.c_str()));
}

// The controls of the pipe dialog itself: true when the event is done
// with and the common handling must not see it.
bool Control306(WINDOW Dlg, EVENT* ev)
{
    const int id = ev->v.ctl.id;
    switch (id) {
    case CTL_OK:
        if (OkChecks(Dlg))
            Confirm(Dlg, false);
        return true;
    case 12:
        Confirm(Dlg, true);
        return true;
    case 307:
        (void)RunParamDlg(Dlg, 307, &CalcOptPageHandler, kCalcItems307, 0);
        return true;
    case 308:
        (void)RunParamDlg(Dlg, 308, &CalcMeterDaysHandler, kCalcItems308, 0);
        return true;
    case 300:
        if (ReadParamItems(Dlg) != 0)
            return true;
        (void)RunParamDlg(Dlg, 300, &NetParamDlgHandler, kNetParamItems300, 0);
        InitParamItems(Dlg);
        if (const WINDOW ok = CtlOf(Dlg, CTL_OK))
            xvt_scr_set_focus_vobj(ok);
        return true;
    case 154:
        StoreStartTime(Dlg);
        (void)RunProfileListDlog();
        return true;
    case 155:
        (void)RunPipeTypeDlog(1);
        return true;
    case 3252:
        SpinCtlValue(Dlg, ev, 1252, 0.1f);
        return true;
    case 103:
    case 249:
    case 1188:
    case 1200:
    case 1201:
    case 1202:
    case 1203:
    case 1204:
    case 1234:
        Toggle(Dlg, id);
        if (id == 103)
            Enabling(Dlg);
        return true;
    default:
        return false;
    }
}

} // namespace

CalcDlgMemory& CalcDlgRemembered()
{
    return sMemory;
}

long CalcPipeDlgHandler(WINDOW Dlg, EVENT* ev)
{
    const int id = ev->type == E_CONTROL ? ev->v.ctl.id : 0;
    if (ev->type == E_CONTROL && Control306(Dlg, ev))
        return 1;
    const long result = ParamDlgHandler(Dlg, ev);
    if (!xvt_vobj_is_valid(Dlg))
        return result;
    if (ev->type == E_CREATE) {
        Create306(Dlg);
        Enabling(Dlg);
        Showing(Dlg);
        ShowPeriodEnd(Dlg);
    } else if (ev->type == E_CONTROL) {
        if (id == kKindList)
            Enabling(Dlg);
        if (id == kKindList)
            Showing(Dlg);
        if (id == 1072 || id == 711 || id == 1237)
            ShowPeriodEnd(Dlg);
    }
    return result;
}

long CalcOptPageHandler(WINDOW Dlg, EVENT* ev)
{
    const long result = ParamDlgHandler(Dlg, ev);
    if (ev->type == E_CREATE && xvt_vobj_is_valid(Dlg))
        EnableIds(Dlg, {1081, 1236, 2002, 2003}, true);
    return result;
}

long CalcMeterDaysHandler(WINDOW Dlg, EVENT* ev)
{
    if (ev->type == E_CONTROL && ev->v.ctl.id == 3109) {
        SpinCtlValue(Dlg, ev, 1109, 1.0f);
        return 1;
    }
    const long result = ParamDlgHandler(Dlg, ev);
    if (!xvt_vobj_is_valid(Dlg))
        return result;
    const bool radio = ev->type == E_CONTROL && (ev->v.ctl.id == 6100 || ev->v.ctl.id == 6101);
    if (ev->type == E_CREATE || radio) {
        const WINDOW days = CtlOf(Dlg, 1109);
        if (days != NULL_WIN && std::atof(CtlText(days).c_str()) == 0)
            SetCtlText(days, "365");
    }
    return result;
}
