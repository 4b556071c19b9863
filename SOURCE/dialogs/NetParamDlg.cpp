// The general network-parameter dialog and its pages.
#include "SOURCE/dialogs/NetParamDlg.h"

#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/CalcParamCtls.h"
#include "SOURCE/dialogs/CtlHelpers.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/dialogs/ParamDlg.h"
#include "SOURCE/dialogs/ParamHolder.h"
#include "SOURCE/dialogs/ViewRefresh.h"
#include "SOURCE/edit/OpMode.h"
#include "SOURCE/editor/EdiDlgState.h"
#include "SOURCE/editor/EdiStartStop.h"
#include "SOURCE/elemdlg/NetParamPages.h"
#include "SOURCE/netmodel/MediaList.h"
#include "SOURCE/netmodel/MediaPredicates.h"
#include "SOURCE/netmodel/NetParamColumns.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "SOURCE/views/GrafWinRefresh.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/Window.h"

#include <cinttypes>
#include <cstdio>
#include <string>
#include <vector>

const int kNetParamItems300[] = {2, 60, 0};
const int kNetParamItems301[] = {20, 23, 40, 41, 51, 77, 79, 143, 235, 232, 0};
const int kNetParamItems302[] = {8, 9, 10, 57, 62, 0};
const int kNetParamItems303[] = {11, 12, 16, 46, 47, 48, 49, 50, 52, 53, 54, 55, 56, 0};
const int kNetParamItems304[] = {13, 14, 15, 58, 59, 71, 112, 124, 125, 0};
const int kCoordParamItems[] = {64, 65, 66, 67, 68, 69, 70, 105, 106, 0};

namespace {

constexpr int kReopenText = 2355;
constexpr int kUnitWithPipesText = 1846;
constexpr int kNetPagesHelp = 10546;

struct NetParamState {
    int CoordsChanged = 0;
    int Metres = 0;
    std::string RotHyp;
    std::string RotAnka;
};

NetParamState& State()
{
    static NetParamState s;
    return s;
}

char Medium()
{
    return gNetzMngr ? gNetzMngr->Medium() : 0;
}

WINDOW Ctl(WINDOW Dlg, int Id)
{
    return xvt_win_get_ctl(Dlg, Id);
}

// The field of the record by name, as its text (empty without the field).
std::string RecText(const char* Name)
{
    CParamHolder* h = ParamHolder();
    if (!h || !h->DB())
        return {};
    CFldRef ref(Name, 0);
    const int16_t no = ref.GetFldNoInDB(h->DB());
    char text[256] = {};
    return no > 0 ? h->DB()->GetText(no, text) : "";
}

const CFldRef& MeterRef()
{
    return GENFLDOPTNMETER;
}

// One line of list 6200 for manager k, or nothing when the manager is not
// listed.
bool TableLine(uint16_t k, std::string& Line)
{
    CKyxObjArr* m = gNetzMngr->Obj(k);
    CElementDesc* d = m ? m->Desc() : nullptr;
    if (!d || !d->HasRecords() || d->IsPointSrvr())
        return false;
    const bool hasTable = m->HasDB() != 0;
    const bool open = m->mDB && m->mDB->HasFile();
    if ((hasTable && !open) || (!hasTable && m->Count() == 0))
        return false;
    char count[32];
    if (hasTable && (d->Flags() & 0x80000))
        std::snprintf(count, sizeof count, "%" PRId32, m->mDB->RecCount());
    else if (!hasTable || d->HasObjects())
        std::snprintf(count, sizeof count, "%" PRId32, m->Count());
    else
        std::snprintf(count, sizeof count, "(%" PRId32 ")", m->mDB->RecCount());
    char line[128];
    std::snprintf(line, sizeof line, "%-16s\t: %s", m->Name(), count);
    Line = line;
    return true;
}

void FillTableList(WINDOW List)
{
    if (List == NULL_WIN || !gNetzMngr)
        return;
    xvt_list_clear(List);
    std::string line;
    for (uint16_t k = 1; k <= gNetzMngr->mMaxObj; ++k)
        if (TableLine(k, line))
            xvt_list_add(List, -1, line.c_str());
}

void Create300(WINDOW Dlg)
{
    if (gNetzMngr)
        SetCtlText(Ctl(Dlg, 6500), gNetzMngr->NetName());
    std::vector<char> medium;
    const std::string name = GetMediumName(Medium());
    medium.assign(name.begin(), name.end());
    medium.push_back(0);
    OemUmlautsToAnsi(medium.data());
    if (const WINDOW c = Ctl(Dlg, 6501))
        xvt_vobj_set_title(c, medium.data());
    CParamHolder* h = ParamHolder();
    if (h && h->HasFld(MeterRef()) && Ctl(Dlg, 6100) && Ctl(Dlg, 6101)) {
        CFldRef ref = MeterRef();
        CheckRadioPair(Dlg, h->DB()->GetBoolFld(ref.GetFldNoInDB(h->DB())) ? 6100 : 6101, 6100, 6101);
    }
    FillTableList(Ctl(Dlg, 6200));
    EnableIds(Dlg, {301, 302, 303, 304}, !IsElectricMedium(Medium()));
    EnableIds(Dlg, {305, 6100, 6101, 1002}, true);
}

void RunPage(WINDOW Dlg, int Page)
{
    static const struct {
        int No;
        const int* Items;
        int Help;
    } kPages[] = {{301, kNetParamItems301, 10541}, {302, kNetParamItems302, 10542}, {303, kNetParamItems303, 10543},
                  {304, kNetParamItems304, 10544}, {305, kCoordParamItems, 10545}};
    for (const auto& p : kPages)
        if (p.No == Page)
            (void)RunParamDlg(Dlg, p.No, &NetParamPageHandler, p.Items, p.Help);
}

void Control300(WINDOW Dlg, int Id)
{
    if (Id >= 301 && Id <= 305) {
        if (Id == 305)
            State().Metres = xvt_ctl_is_checked(Ctl(Dlg, 6100)) ? 1 : 0;
        RunPage(Dlg, Id);
    } else if (Id == 310) {
        (void)RunNetParamPages(kNetPagesHelp);
    } else if ((Id == 6100 || Id == 6101) && gNetzMngr && gNetzMngr->Obj(LEIMNGR)->Count() > 0) {
        MessageDlogTxt(kUnitWithPipesText);
    } else if (Id == CTL_OK) {
        CParamHolder* h = ParamHolder();
        if (h && h->HasFld(MeterRef()))
            h->SetFldBool(MeterRef(), xvt_ctl_is_checked(Ctl(Dlg, 6100)) ? 1 : 0);
    }
}

// Page 301: QUALI and QUABER exclude each other.
void QualiRule(WINDOW Dlg)
{
    const WINDOW quali = Ctl(Dlg, 1077);
    const WINDOW quaber = Ctl(Dlg, 1235);
    if (!quali || !quaber)
        return;
    if (xvt_ctl_is_checked(quali))
        xvt_ctl_set_checked(quaber, false);
    else if (xvt_ctl_is_checked(quaber))
        xvt_ctl_set_checked(quali, false);
    EnableIds(Dlg, {1077}, !xvt_ctl_is_checked(quaber));
    EnableIds(Dlg, {1235}, !xvt_ctl_is_checked(quali));
}

// Condensation is read by its column name; without the column it counts
// as off.
bool KondAus()
{
    CParamHolder* h = ParamHolder();
    if (!h || !h->HasFld(GENFLDKOND_AUS))
        return false;
    CFldRef ref = GENFLDKOND_AUS;
    return h->DB()->GetBoolFld(ref.GetFldNoInDB(h->DB())) != 0;
}

void Create303(WINDOW Dlg)
{
    const char m = Medium();
    if (!IsGasMedium(m))
        EnableIds(Dlg, {2001, 2004, 2005, 2006, 2007, 1049, 1016}, false);
    if (!IsWaterMedium(m) && !IsThermalMedium(m))
        EnableIds(Dlg, {2101, 2102, 2103, 2104, 2105, 1047, 1048}, false);
    if (IsThermalMedium(m))
        EnableIds(Dlg, {1012, 2012, 3012}, false);
    if (!KondAus())
        EnableIds(Dlg, {2301, 2302, 2303, 2304, 2305, 2306, 2307, 2308, 2309, 1052, 1053, 1055, 1056}, false);
}

void Create304(WINDOW Dlg)
{
    if (!IsThermalMedium(Medium()))
        EnableIds(Dlg, {1071, 2071, 3071, 4071}, false);
    else
        EnableIds(Dlg, {2101, 2104, 2105, 1059}, false);
}

void Create305(WINDOW Dlg)
{
    State().RotHyp = RecText("ROTATEHYP");
    State().RotAnka = RecText("ROTATEANKA");
    for (int id : {2064, 2065, 2066, 2067, 2069, 2070, 2105, 2106})
        if (const WINDOW c = Ctl(Dlg, id))
            xvt_vobj_set_title(c, State().Metres ? "m" : "km");
}

void Destroy305()
{
    if (RecText("ROTATEHYP") != State().RotHyp || RecText("ROTATEANKA") != State().RotAnka)
        State().CoordsChanged = 1;
}

void ReopenNetwork()
{
    const std::string name = gNetzMngr->NetName();
    const std::filesystem::path dir = gNetzMngr->NetDir();
    const int readOnly = gNetzMngr->IsReadOnly();
    CloseAllEdiWins();
    SetOpMode(0);
    gNetzMngr->CloseNetwork();
    if (gNetzMngr->OpenNetwork(name.c_str(), dir, readOnly) != 0)
        TraceMsg(0, "RunNetParamDlog: the network %s could not be opened again\n", name.c_str());
}

} // namespace

long NetParamDlgHandler(WINDOW Dlg, EVENT* ev)
{
    if (ev->type == E_CONTROL)
        Control300(Dlg, ev->v.ctl.id);
    const long result = ParamDlgHandler(Dlg, ev);
    if (ev->type == E_CREATE && xvt_vobj_is_valid(Dlg))
        Create300(Dlg);
    return result;
}

long NetParamPageHandler(WINDOW Dlg, EVENT* ev)
{
    const int* items = CurParamItems();
    if (ev->type == E_DESTROY && items == kCoordParamItems)
        Destroy305();
    const long result = ParamDlgHandler(Dlg, ev);
    if (!xvt_vobj_is_valid(Dlg))
        return result;
    if (ev->type == E_CREATE) {
        if (items == kNetParamItems301 && IsWaterMedium(Medium()))
            EnableIds(Dlg, {1051}, false);
        else if (items == kNetParamItems303)
            Create303(Dlg);
        else if (items == kNetParamItems304)
            Create304(Dlg);
        else if (items == kCoordParamItems)
            Create305(Dlg);
    }
    if (items == kNetParamItems301)
        QualiRule(Dlg);
    return result;
}

namespace {

// Dialog 300 on a holder of its own, which is gone when the dialog ends:
// the dialog's result, or -1 when the parameters cannot be opened.
int RunDialog300()
{
    CParamHolder holder;
    if (!holder.IsOpen())
        return -1;
    (void)SaveViewStateBeforeDlog();
    State().CoordsChanged = 0;
    SetParamHolder(&holder);
    const int result = RunParamDlg(NULL_WIN, 300, &NetParamDlgHandler, kNetParamItems300, 0);
    SetParamHolder(nullptr);
    return result;
}

} // namespace

int RunNetParamDlog()
{
    if (!gNetzMngr || RunDialog300() < 0)
        return -1;
    (void)gNetzMngr->ReadGenData();
    if (State().CoordsChanged && AskYesNoTxt(kReopenText) == 1)
        ReopenNetwork();
    (void)RefreshAfterDlog(0);
    UpdateAllEdiWins(0);
    InvalidateGrafWin();
    return 0;
}
