// The input palette's events: filling its lists when it opens, the
// catalogue lists, taking the controls' values into the preferences,
// showing the preferences again, following its width, and enabling the
// controls that the current mode uses.
#include "SOURCE/dialogs/InputPalette.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/catalogs/TypeTableList.h"
#include "SOURCE/dialogs/CtlHelpers.h"
#include "SOURCE/dialogs/InputPalettePlace.h"
#include "SOURCE/dialogs/NameList.h"
#include "SOURCE/dialogs/VarDlgItems.h"
#include "SOURCE/dialogs/VarText.h"
#include "SOURCE/edit/Modes.h"
#include "SOURCE/elements/OnStr.h"
#include "SOURCE/netmodel/MediaPredicates.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/shell/MenuItems.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/tables/CFldMap.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/Window.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <initializer_list>

namespace {

// Option-table entries shown in the palette (control 1000 + entry), in the
// order they are bound, and the networks they belong to.
enum class PalNets { All, Other, Electric };
struct PaletteVar {
    int No;
    PalNets Nets;
};
constexpr PaletteVar kPaletteVars[] = {
    {40, PalNets::All},       {41, PalNets::All},       {42, PalNets::Other},     {68, PalNets::Other},
    {289, PalNets::Other},    {491, PalNets::All},      {542, PalNets::Electric}, {543, PalNets::Electric},
    {544, PalNets::Electric}, {663, PalNets::All},
};
constexpr int kAutoKNamVar = 40;

constexpr int kCtlAutoKNam = 1040;
constexpr int kCtlKNam = 1041;
constexpr int kCtlLabelKNam = 2041;
constexpr int kCtlLayer = 1290;
constexpr int kCtlType = 1267;
constexpr int kCtlKind = 1291;
constexpr int kCtlSupply = 6000;
constexpr int kSwitchTexts = 4050;
constexpr int kTextYes = 102;
constexpr int kTextNo = 103;
constexpr short kFittingCode = 1011;
constexpr int kLayerTable = 12;
constexpr int kPalTextLen = 256;

constexpr std::initializer_list<int> kNodeModes = {1, 131, 158, 133, 159};
constexpr std::initializer_list<int> kLinkModes = {2, 131, 158, 38};

bool IsPaletteEltNet()
{
    return gNetzMngr && IsElectricMedium(gNetzMngr->Medium());
}

bool PalVarShown(const PaletteVar& v, bool electric)
{
    return v.Nets == PalNets::All || (v.Nets == PalNets::Electric) == electric;
}

bool CurModeIn(std::initializer_list<int> modes)
{
    return std::find(modes.begin(), modes.end(), gModes.CurOpMode) != modes.end();
}

WINDOW PalCtl(WINDOW win, int id)
{
    return xvt_win_get_ctl(win, id);
}

// The switch-state letters in the order of their texts: closed in upper
// and lower case, open in upper and lower case (the first letters of the
// language's yes and no).
TagList SwitchLetters()
{
    const auto upper = [](int text) { return int32_t(std::toupper(static_cast<unsigned char>(GetStr1(text)[0]))); };
    const auto lower = [](int32_t c) { return int32_t(std::tolower(int(c))); };
    const int32_t yes = upper(kTextYes), no = upper(kTextNo);
    return {yes, lower(yes), no, lower(no)};
}

// Fills the switch-state list (electrical networks) or the valve types;
// -1 when the switch texts cannot be loaded.
int FillKindList(WINDOW win, bool electric)
{
    const WINDOW list = PalCtl(win, kCtlKind);
    if (!electric) {
        FillHysTypList(list, std::atoi(gNewObjPrefs.SchTyp), kFittingCode);
        return 0;
    }
    std::unique_ptr<NameList> names = NewNameListFromTexts(kSwitchTexts, -1);
    if (!names) {
        AssertFailed("pp", __FILE__, __LINE__);
        return -1;
    }
    const TagList tags = SwitchLetters();
    names->resize(std::min(names->size(), tags.size()));
    FillListSelTag(list, *names, &tags, static_cast<unsigned char>(gNewObjPrefs.StrEltSwitch[0]));
    return 0;
}

// The name field takes no more characters than the node table's KNAM.
void LimitNameCtl(WINDOW win)
{
    CKyxObjArr* nodes = gNetzMngr ? gNetzMngr->Obj(KNOMNGR) : nullptr;
    if (!nodes || !nodes->mFldMap || !nodes->HasDB() || !nodes->DB()->HasFile())
        return;
    const int16_t fld = (*nodes->mFldMap)[CFldMap::kKnoName].GetFldNoInDB(nodes->DB());
    if (fld > 0)
        LimitEditToDbFld(PalCtl(win, kCtlKNam), nodes->DB(), fld);
}

void RunCatalogueLists(WINDOW win, EVENT* ev, bool electric)
{
    if (CTypeTableDef* layers = gTypeTableList[kLayerTable])
        layers->PaletteEvent(win, ev, kCtlLayer, 0);
    if (CTypeTableDef* types = FindTypeTable(electric ? "CABLETYPE" : "PIPETYPE"))
        types->PaletteEvent(win, ev, kCtlType, 1);
}

void StoreKindSel(WINDOW win, bool electric)
{
    const WINDOW list = PalCtl(win, kCtlKind);
    if (electric) {
        const TagList tags = SwitchLetters();
        if (const int32_t letter = GetListSelTag(list, &tags); letter != 0)
            std::snprintf(gNewObjPrefs.StrEltSwitch, sizeof gNewObjPrefs.StrEltSwitch, "%c", char(letter));
        return;
    }
    int value = 0;
    if (HysTypFromList(list, &value, kFittingCode))
        std::snprintf(gNewObjPrefs.SchTyp, sizeof gNewObjPrefs.SchTyp, "%d", value);
}

// Every bound preference takes its control's value.
void ReadPaletteVars(WINDOW win, bool electric)
{
    for (const PaletteVar& v : kPaletteVars) {
        if (!PalVarShown(v, electric))
            continue;
        const WINDOW ctl = PalCtl(win, 1000 + v.No);
        if (ctl == NULL_WIN)
            continue;
        if (v.No == kAutoKNamVar) {
            gNewObjPrefs.AutoKNam = xvt_ctl_is_checked(ctl) ? 1 : 0;
            continue;
        }
        std::string text = CtlText(ctl);
        if (text.size() >= kPalTextLen)
            text.resize(kPalTextLen - 1);
        (void)WriteVarFromText(v.No, text.c_str()); // a refused text keeps the preference
    }
}

// Every bound preference is shown in its control.
void ShowPaletteVars(WINDOW win, bool electric)
{
    for (const PaletteVar& v : kPaletteVars) {
        if (!PalVarShown(v, electric))
            continue;
        const WINDOW ctl = PalCtl(win, 1000 + v.No);
        if (ctl == NULL_WIN)
            continue;
        if (v.No == kAutoKNamVar)
            xvt_ctl_set_checked(ctl, gNewObjPrefs.AutoKNam != 0);
        else
            xvt_vobj_set_title(ctl, FormatVar(v.No).c_str());
    }
}

// The project list's file can be read (the layers come from it).
bool LayerTableReadable()
{
    const CTypeTableDef* layers = gTypeTableList[kLayerTable];
    if (!layers || !gNetzMngr || !gNetzMngr->mIsOpen)
        return false;
    char path[512];
    layers->GetFileName(path);
    return path[0] && std::ifstream(path, std::ios::binary).good();
}

void EnableByMode(WINDOW win, bool electric)
{
    const int mode = gModes.CurOpMode;
    const bool node = CurModeIn(kNodeModes);
    const bool link = CurModeIn(kLinkModes);
    const bool thermal = gNetzMngr && IsThermalMedium(gNetzMngr->Medium());
    EnableCtls(win, node, {1040, 3000});
    EnableCtls(win, node && thermal, {kCtlSupply});
    EnableCtls(win, mode != 1 && LayerTableReadable(), {kCtlLayer, 3290});
    EnableCtls(win, link, {kCtlType, 3001});
    EnableCtls(win, mode == 2 || mode == 131 || mode == 133, {1491, 3491});
    if (electric) {
        EnableCtls(win, link, {1542, 1543, 1544, 2542, 2543, 2544});
    } else {
        EnableCtls(win, link || mode == 4, {1042, 2042});
        EnableCtls(win, link, {1068, 1289, 2068, 2289});
    }
    EnableCtls(win, mode == 11 || electric, {kCtlKind, 3291});
}

void EnableNameCtl(WINDOW win)
{
    const bool on = CurModeIn(kNodeModes) && xvt_ctl_is_checked(PalCtl(win, kCtlAutoKNam));
    EnableCtls(win, on, {kCtlKNam, kCtlLabelKNam});
}

void TogglePalCheck(WINDOW win, int id)
{
    if (const WINDOW box = PalCtl(win, id); box != NULL_WIN)
        xvt_ctl_set_checked(box, !xvt_ctl_is_checked(box));
}

// A control event; -1 when the handler is to return 0, -2 for 1 at once,
// else 0 to go on.
int PaletteControl(WINDOW win, const EVENT* ev, bool electric)
{
    const int id = ev->v.ctl.id;
    if (id == CTL_OK) {
        PaletteFocusGrafWin();
        return -1;
    }
    if (id == CTL_CANCEL) {
        SetOpMode(146); // the standard mode; the palette may be gone afterwards
        return -2;
    }
    if (id == kCtlAutoKNam || id == kCtlSupply)
        TogglePalCheck(win, id);
    gNewObjPrefs.VorlaufElements = xvt_ctl_is_checked(PalCtl(win, kCtlSupply)) ? 1 : 0;
    if (id == kCtlKind)
        StoreKindSel(win, electric);
    ReadPaletteVars(win, electric);
    return 0;
}

// The contents of a new palette; -1 when the switch texts are missing.
int CreateContents(WINDOW win, bool electric)
{
    InputPaletteWin = win;
    if (FillKindList(win, electric) != 0)
        return -1;
    xvt_ctl_set_checked(PalCtl(win, kCtlSupply), gNewObjPrefs.VorlaufElements != 0);
    LimitNameCtl(win);
    return 0;
}

} // namespace

long InputPaletteEvent(WINDOW Win, EVENT* Ev)
{
    const bool electric = IsPaletteEltNet();
    const EVENT_TYPE type = Ev->type;
    if (type == E_CREATE) {
        PlaceInputPalette(Win);
        if (CreateContents(Win, electric) != 0)
            return -1;
    }
    RunCatalogueLists(Win, Ev, electric);
    if (type == E_DESTROY) {
        StorePalettePlace(Win);
        InputPaletteWin = NULL_WIN;
    }
    if (type == E_CLOSE) {
        xvt_vobj_destroy(Win);
        UpdateCheckMarksAllWins(IsInputPaletteOpen, nullptr);
        return 0;
    }
    if (type == E_CONTROL) {
        const int step = PaletteControl(Win, Ev, electric);
        if (step == -1)
            return 0;
        if (step == -2)
            return 1;
    }
    if (type == E_CREATE || type == E_USER)
        ShowPaletteVars(Win, electric);
    if (type == E_SIZE)
        PaletteSizeEvent(Win, Ev);
    if (type == E_CREATE) {
        EnableByMode(Win, electric);
        // The next size event stretches from the width the palette has now.
        RememberPaletteSize(Win);
    }
    if (type == E_CREATE || (type == E_CONTROL && Ev->v.ctl.id == kCtlAutoKNam))
        EnableNameCtl(Win);
    return 1;
}
