// The fire-flow dialog: its three radio groups, the scope texts with the
// numbers of objects and selected objects, the enabled states that follow
// the mode and the object type, and OK, which runs the analysis.
#include "SOURCE/tools/BrandStationDlog.h"

#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/calcrun/CalcRunState.h"
#include "SOURCE/dialogs/CalcParamCtls.h"
#include "SOURCE/dialogs/CtlHelpers.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/netmodel/MediaUnits.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementMngr.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/shell/OptionVarsTool.h"
#include "SOURCE/tools/FireFlowStation.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/Window.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

constexpr int kHelpId = 10300;
constexpr int kVars[] = {410, 451, 642, 643, 655, 679, -1};
constexpr int kModeFirst = 6001;      // 6001 .. 6004: modes 0 .. 3
constexpr int kScopeFirst = 6201;     // 6201 .. 6203: selection 0 .. 2
constexpr int kHydrants = 6301;
constexpr int kHouses = 6302;
constexpr int kZetaField = 6100;
constexpr int kZetaSpin = 8100;
constexpr float kZetaStep = 0.1f;
constexpr int kTxtAllOf = 3674;
constexpr int kTxtSelectedOf = 3675;
constexpr int kTxtHouseEvaluation = 3906;
constexpr int kTxtNotWritten = 1721;

void CheckOneOf(WINDOW win, int on, int first, int count)
{
    CheckRadioRange(win, on, first, first + count - 1);
}

int CheckedOf(WINDOW win, int first, int count, int fallback)
{
    for (int i = 0; i < count; ++i)
        if (IsChecked(win, first + i))
            return i;
    return fallback;
}

CKyxObjArr* Mngr(uint16_t Typ)
{
    return gNetzMngr ? gNetzMngr->Obj(Typ) : nullptr;
}

long Count(uint16_t Typ)
{
    CKyxObjArr* arr = Mngr(Typ);
    return arr ? arr->Count() : 0;
}

long Selected(uint16_t Typ)
{
    CKyxObjArr* arr = Mngr(Typ);
    return arr ? arr->SelectCount() : 0;
}

void SetTitle(WINDOW win, int id, const std::string& text)
{
    if (const WINDOW ctl = xvt_win_get_ctl(win, id); ctl != NULL_WIN)
        xvt_vobj_set_title(ctl, text.c_str());
}

std::string WithCount(const std::string& text, long count)
{
    char number[32];
    std::snprintf(number, sizeof number, " (%ld)", count);
    return text + number;
}

std::string Formatted(int textId, const char* name)
{
    char text[256];
    std::snprintf(text, sizeof text, GetStr1(textId), name);
    return text;
}

} // namespace

CBrandStation::CBrandStation() : CVarMapDlog(kBrandStationDlogRes, kHelpId, 0, 0, nullptr) {}

const int* CBrandStation::VarList()
{
    return kVars;
}

void CBrandStation::ShowChoices(WINDOW win)
{
    CheckOneOf(win, kModeFirst + std::clamp(int(gOptnTool.BrandStationMode), 0, 3), kModeFirst, 4);
    CheckOneOf(win, kScopeFirst + std::clamp(int(gOptnTool.BrandStationUseSelection), 0, 2), kScopeFirst, 3);
    CheckOneOf(win, gOptnTool.BrandCheckHouse ? kHouses : kHydrants, kHydrants, 2);
    if (const long hyds = Selected(HYDMNGR); hyds > 0)
        if (const WINDOW ctl = xvt_win_get_ctl(win, kScopeFirst + 2); ctl != NULL_WIN) {
            char title[256] = {};
            xvt_vobj_get_title(ctl, title, sizeof title);
            SetTitle(win, kScopeFirst + 2, WithCount(title, hyds));
        }
    if (const WINDOW ctl = xvt_win_get_ctl(win, kZetaField); ctl != NULL_WIN && gNetzMngr && gNetzMngr->GenData())
        SetCtlFloat(ctl, gNetzMngr->GenData()->ZETAHYD);
}

void CBrandStation::UpdateCtls(WINDOW win, bool ObjectSwitched)
{
    const bool houses = IsChecked(win, kHouses);
    const uint16_t typ = houses ? HAUMNGR : HYDMNGR;
    const bool stepped = IsChecked(win, kModeFirst + 2) || IsChecked(win, kModeFirst + 3);
    EnableCtls(win, !houses, {kModeFirst});
    EnableCtls(win, houses || IsChecked(win, kModeFirst + 1) || stepped, {1410, 2410, 3410, 4410});
    EnableCtls(win, stepped, {1451});
    EnableCtls(win, houses, {1642, 2642, 3642, 1643, 2643, 3643, 4643, 1655, 1679});
    const long selected = Selected(typ);
    EnableCtls(win, selected > 0, {kScopeFirst + 1});
    EnableCtls(win, !houses && selected >= 2, {kScopeFirst + 2});
    const char* name = GetElementListName(typ);
    SetTitle(win, kScopeFirst, WithCount(Formatted(kTxtAllOf, name), Count(typ)));
    const std::string some = Formatted(kTxtSelectedOf, name);
    SetTitle(win, kScopeFirst + 1, selected > 0 ? WithCount(some, selected) : some);
    if (ObjectSwitched && selected == 0)
        CheckOneOf(win, kScopeFirst, kScopeFirst, 3);
}

void CBrandStation::Confirm(WINDOW win)
{
    const bool houses = IsChecked(win, kHouses);
    gOptnTool.BrandCheckHouse = houses ? 1 : 0;
    gOptnTool.BrandStationMode = CheckedOf(win, kModeFirst, 4, 0);
    gOptnTool.BrandStationUseSelection = CheckedOf(win, kScopeFirst, 3, 0);
    if (!houses && gOptnTool.BrandStationUseSelection == 2 && Selected(HYDMNGR) == 1)
        gOptnTool.BrandStationUseSelection = 1;
    if (houses && gOptnTool.BrandStationMode == 0)
        gOptnTool.BrandStationMode = 1;
    if (gNetzMngr && gNetzMngr->GenData()) {
        if (const WINDOW ctl = xvt_win_get_ctl(win, kZetaField); ctl != NULL_WIN)
            gNetzMngr->GenData()->ZETAHYD = float(GetCtlDouble(ctl));
        if (gNetzMngr->WriteGenData() != 0) {
            // Not written: the dialog stays open, the user may cancel.
            MessageDlog(GetStr2(kTxtNotWritten), gNetzMngr->NetName(), "ZETAHYD");
            gDlgData.KeepOpen = 1;
            return;
        }
        InitMediumUnits();
    }
    if (gCalcRunState.HouseAssign) {
        if (AskYesNoTxt(kTxtHouseEvaluation) != 1)
            return;
        gCalcRunState.HouseAssign = 0;
    }
    if (xvt_vobj_is_valid(win))
        xvt_vobj_destroy(win);
    gDlgData.Destroyed = 1;
    (void)RunFireFlowStation();
}

long CBrandStation::EventHandler(WINDOW win, EVENT* ev)
{
    const long result = CVarMapDlog::EventHandler(win, ev);
    if (!xvt_vobj_is_valid(win))
        return result;
    if (ev->type == E_CREATE) {
        ShowChoices(win);
        UpdateCtls(win, true);
        return result;
    }
    if (ev->type != E_CONTROL)
        return result;
    const int id = ev->v.ctl.id;
    if (id == 1) {
        Confirm(win);
    } else if (id == kZetaSpin) {
        SpinCtlValue(win, ev, kZetaField, kZetaStep);
    } else if (id >= kModeFirst && id < kModeFirst + 4) {
        CheckOneOf(win, id, kModeFirst, 4);
        UpdateCtls(win, false);
    } else if (id >= kScopeFirst && id < kScopeFirst + 3) {
        CheckOneOf(win, id, kScopeFirst, 3);
    } else if (id == kHydrants || id == kHouses) {
        CheckOneOf(win, id, kHydrants, 2);
        UpdateCtls(win, true);
    }
    return result;
}
