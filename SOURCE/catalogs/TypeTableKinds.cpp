// The cable, street, old layer and layer catalogues: the cable's voltage
// and current in the palette, the street list texts, the old layer names
// of the network as choices and palette lines, and the layers of the
// project map as choices and palette lines.
#include "SOURCE/catalogs/TypeTableKinds.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/dialogs/NameListDlog.h"
#include "SOURCE/edit/ModeServices.h"
#include "SOURCE/editor/CatalogueRec.h"
#include "SOURCE/elemdlg/LayerWin.h"
#include "SOURCE/netfiles/ProjectMap.h"
#include "SOURCE/netfiles/ProjectStates.h"
#include "SOURCE/netmodel/MediaPredicates.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/tables/CDbObj.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/Window.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <strings.h>
#include <vector>

namespace {

constexpr int kCtlCables = 1267;
constexpr int kCtlVoltage = 1542;
constexpr int kCtlCurrent = 1543;
constexpr int16_t kCableVoltageFld = 12;
constexpr int16_t kCableCurrentFld = 10;
constexpr int kTxtNoSelection = 1568;
constexpr int kOkCtl = 1;
constexpr int kOldLayerCount = 10;

std::string FieldText(CDbObj* table, int16_t no)
{
    char text[256] = {};
    if (no <= table->FldCount())
        TrimBlanks(table->GetText(no, text));
    return text;
}

bool ReadsChoice(const EVENT* ev, int listCtl)
{
    return ev->type == E_CREATE || (ev->type == E_CONTROL && (ev->v.ctl.id == listCtl || ev->v.ctl.id == kOkCtl));
}

// The ten old layer entries of consumers or of the other elements.
const OldAbLeiTyps* OldLayers(int16_t Typ)
{
    CNetMngrData* data = gNetzMngr ? gNetzMngr->Data() : nullptr;
    if (!data)
        return nullptr;
    return Typ == ABNMNGR ? data->mOldAbnTyps.data() : data->mOldLeiTyps.data();
}

// "name key", each within its field.
std::string OldLayerLine(const OldAbLeiTyps& e)
{
    const std::string name(e.Name, strnlen(e.Name, sizeof e.Name));
    return name + " " + std::string(e.Code, strnlen(e.Code, sizeof e.Code));
}

} // namespace

int CCableTypTableDef::PaletteEvent(WINDOW Win, EVENT* Ev, int ListCtl, int Flag)
{
    CTypeTableDef::PaletteEvent(Win, Ev, ListCtl, Flag);
    if (!Ev || Ev->type != E_CONTROL || Ev->v.ctl.id != kCtlCables || !mPalletSortDBF || !gNetzMngr ||
        !IsElectricMedium(gNetzMngr->Medium()))
        return 0;
    const int32_t rec = mPalletSortDBF->SelectedRec(xvt_win_get_ctl(Win, kCtlCables));
    char path[512];
    std::unique_ptr<CDbObj> cat = rec >= 0 ? OpenCatalogueRecord(GetFileName(path), rec) : nullptr;
    if (!cat)
        return 0;
    const std::pair<int, int16_t> shown[] = {{kCtlVoltage, kCableVoltageFld}, {kCtlCurrent, kCableCurrentFld}};
    for (const auto& [ctl, fld] : shown) {
        std::string text = FieldText(cat.get(), fld);
        if (const WINDOW c = xvt_win_get_ctl(Win, ctl))
            xvt_vobj_set_title(c, OemUmlautsToAnsi(text.data()));
    }
    return 0;
}

char* CStreetListStrBuilder::Build(CDbObj* Table, int32_t Rec, char* Out)
{
    Out[0] = '\0';
    if (!Table || Table->ReadRec(Rec) < 0)
        return Out;
    std::string text = FieldText(Table, 3) + " \t(";
    for (int16_t fld : {int16_t(4), int16_t(14)})
        if (const std::string part = FieldText(Table, fld); !IsBlankStr(part.c_str()))
            text += part + " ";
    text += FieldText(Table, 1) + ")";
    std::snprintf(Out, 256, "%s", text.c_str());
    return Out;
}

CListStrBuilder* CStreetListTableDef::GetListStrBuilder()
{
    static CStreetListStrBuilder sBuilder;
    return &sBuilder;
}

int COldEbeneTypeTableDef::ChooseValue(int16_t Typ, int16_t, char* Value)
{
    const OldAbLeiTyps* layers = OldLayers(Typ);
    if (!layers)
        return 0;
    NameList names;
    int32_t initial = 1;
    for (int i = 0; i < kOldLayerCount; ++i) {
        names.push_back(OldLayerLine(layers[i]));
        if (initial == 1 && Value && strcasecmp(layers[i].Code, Value) == 0)
            initial = i + 1;
    }
    gDlgData.Result = 0;
    const int32_t chosen = SelectFromNameListDef(names, initial);
    if (gDlgData.Result != 2 && chosen >= 1 && chosen <= kOldLayerCount && Value)
        std::snprintf(Value, 256, "%s", layers[chosen - 1].Code);
    return 0;
}

int COldEbeneTypeTableDef::PaletteEvent(WINDOW Win, EVENT* Ev, int ListCtl, int)
{
    if (!Ev)
        return 0;
    if (!gNetzMngr) {
        AssertFailed("gNetzMngr", __FILE__, __LINE__);
        return 0;
    }
    const WINDOW list = xvt_win_get_ctl(Win, ListCtl);
    const OldAbLeiTyps* layers = OldLayers(gCurInputTyp);
    if (Ev->type == E_CREATE && list != NULL_WIN && layers) {
        xvt_list_clear(list);
        xvt_list_add(list, -1, GetStr1(kTxtNoSelection));
        int selected = 0;
        for (int i = 0; i < kOldLayerCount; ++i) {
            std::string line = OldLayerLine(layers[i]);
            xvt_list_add(list, -1, OemUmlautsToAnsi(line.data()));
            if (!selected && mCurValue[0] && strcasecmp(layers[i].Code, mCurValue) == 0)
                selected = i + 1;
        }
        xvt_list_set_sel(list, selected, true);
    }
    if (!ReadsChoice(Ev, ListCtl))
        return 0;
    const int line = list != NULL_WIN ? xvt_list_get_sel_index(list) : -1;
    if (line > 0 && line <= kOldLayerCount && layers)
        std::snprintf(mCurValue, sizeof mCurValue, "%s", layers[line - 1].Code);
    else
        mCurValue[0] = '\0';
    return 0;
}

int CLayerTableDef::ChooseValue(int16_t, int16_t, char* Value)
{
    int16_t layer = int16_t(Value ? std::atoi(Value) : 0);
    if (!RunLayerDlog(&layer, 0) || !Value)
        return 0;
    if (layer == 0)
        Value[0] = '\0';
    else
        std::snprintf(Value, 256, "%d", int(layer));
    return 0;
}

namespace {

// The project map's layers as the palette lists them (numbers by line).
std::vector<uint16_t>& PaletteLayers()
{
    static std::vector<uint16_t> sLayers;
    return sLayers;
}

} // namespace

int CLayerTableDef::PaletteEvent(WINDOW Win, EVENT* Ev, int ListCtl, int)
{
    if (!Ev)
        return 0;
    if (!gNetzMngr) {
        AssertFailed("gNetzMngr", __FILE__, __LINE__);
        return 0;
    }
    const WINDOW list = xvt_win_get_ctl(Win, ListCtl);
    std::vector<uint16_t>& layers = PaletteLayers();
    if (Ev->type == E_CREATE && list != NULL_WIN) {
        xvt_list_clear(list);
        xvt_list_add(list, -1, GetStr1(kTxtNoSelection));
        layers.clear();
        CSortedProjects sorted;
        gNetzMngr->Data()->ProjectMap().GetSorted(sorted);
        int selected = -1;
        for (const CProjectRec* rec : sorted) {
            layers.push_back(rec->mID);
            std::string title = rec->mFullName;
            xvt_list_add(list, -1, OemUmlautsToAnsi(title.data()));
            char number[16];
            std::snprintf(number, sizeof number, "%d", int(rec->mID));
            if (selected < 0 && strcasecmp(number, mCurValue) == 0)
                selected = int(layers.size());
        }
        if (selected < 0)
            mCurValue[0] = '\0';
        xvt_list_set_sel(list, selected < 0 ? 0 : selected, true);
    }
    if (!ReadsChoice(Ev, ListCtl))
        return 0;
    const int line = list != NULL_WIN ? xvt_list_get_sel_index(list) : -1;
    char value[sizeof mCurValue] = {};
    if (line > 0 && size_t(line) <= layers.size())
        std::snprintf(value, sizeof value, "%d", int(layers[size_t(line - 1)]));
    const bool changed = strcasecmp(value, mCurValue) != 0;
    std::snprintf(mCurValue, sizeof mCurValue, "%s", value);
    if (changed && Ev->type != E_CREATE)
        CheckCurProject();
    return 0;
}
