// The field controls of the profile record dialog (see the header).
#include "SOURCE/catalogs/ProfileEditFields.h"

#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/catalogs/ProfileRecord.h"
#include "SOURCE/dialogs/CtlHelpers.h"
#include "SOURCE/netmodel/GenFileParams.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/tables/CDbObj.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/CtlColors.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/Window.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>

namespace {

constexpr int kCtlHeatLimit = 140;
constexpr int kCtlMeanTemp = 143;
constexpr COLOR kGreyText = 0x9808080;
constexpr COLOR kGreyBack = 0xbffffff;

ProfileFldCtl sFldCtls[] = {
    {102, "PMAX", PROFCTL_PERCENT, {}, nullptr},  {103, "PMIN", PROFCTL_PERCENT, {}, nullptr},
    {129, "FAKTOR", PROFCTL_PERCENT, {}, nullptr}, {132, "GRUNDLAST", PROFCTL_CHECK, {}, nullptr},
    {133, "RUNHOURS", 0, {}, nullptr},            {134, "TEMP1", 0, {}, nullptr},
    {135, "DAYRUN1", 0, {}, nullptr},             {136, "TEMP2", 0, {}, nullptr},
    {137, "DAYRUN2", 0, {}, nullptr},             {138, "TEMP3", 0, {}, nullptr},
    {139, "DAYRUN3", 0, {}, nullptr},             {144, "TEMP4", 0, {}, nullptr},
    {145, "DAYRUN4", 0, {}, nullptr},             {131, "TAU", 0, {}, nullptr},
    {154, "TUM_A", 0, {}, nullptr},               {155, "TUM_B", 0, {}, nullptr},
    {156, "TUM_C", 0, {}, nullptr},               {157, "TUM_D", 0, {}, nullptr},
    {183, "INTERPOL", PROFCTL_CHECK, {}, nullptr}, {140, "TEMPTRESH", 0, {}, nullptr},
    {141, "TAUPLUS", 0, {}, nullptr},             {142, "TEMPTRESHP", 0, {}, nullptr},
    {143, "TEMPAVERG", 0, {}, nullptr},
};

WINDOW Ctl(WINDOW win, int id)
{
    return xvt_win_get_ctl(win, id);
}

// A control's text reads as 0 (an empty text too).
bool ReadsAsZero(const char* text)
{
    std::string t = text;
    std::replace(t.begin(), t.end(), ',', '.');
    return std::atof(t.c_str()) == 0;
}

std::string Shown(WINDOW ctl)
{
    char text[256] = {};
    xvt_vobj_get_title(ctl, text, sizeof text);
    return text;
}

void KeepOwn(ProfileFldCtl& row, const std::string& text)
{
    std::snprintf(row.Own, sizeof row.Own, "%s", text.c_str());
}

// The row's own text back into the control, or the network value in grey.
void ShowOwnOrDefault(WINDOW ctl, ProfileFldCtl& row)
{
    KeepOwn(row, Shown(ctl));
    if (!ReadsAsZero(row.Own) || !row.Default) {
        kit::ResetCtlColors(ctl);
        return;
    }
    SetCtlFloat(ctl, *row.Default);
    row.Own[0] = '\0';
    kit::SetCtlColor(ctl, kit::CTL_COLOR_TEXT, kGreyText);
    kit::SetCtlColor(ctl, kit::CTL_COLOR_BACK, kGreyBack);
}

void LoadRow(WINDOW ctl, CDbObj& table, const ProfileFldCtl& row)
{
    const int16_t no = ProfileFld(table, row.Fld);
    if (row.Flags & PROFCTL_CHECK) {
        xvt_ctl_set_checked(ctl, no > 0 && table.GetBoolFld(no));
        return;
    }
    char text[256] = {};
    if (no > 0 && (row.Flags & PROFCTL_PERCENT))
        std::snprintf(text, sizeof text, "%.*f", std::max(0, table.FldDec(no) - 2), table.GetDouble(no) * 100);
    else if (no > 0)
        TrimBlanks(table.GetText(no, text));
    xvt_vobj_set_title(ctl, OemUmlautsToAnsi(text));
    if (no > 0)
        kit::SetEditTextLimit(ctl, table.FldLen(no, 1));
}

void StoreRow(WINDOW ctl, CDbObj& table, const ProfileFldCtl& row)
{
    const int16_t no = ProfileFld(table, row.Fld);
    if (no <= 0)
        return;
    if (row.Flags & PROFCTL_CHECK) {
        table.SetBoolFld(no, xvt_ctl_is_checked(ctl) ? 1 : 0);
        return;
    }
    if (row.Default && ReadsAsZero(row.Own)) {
        table.PutText(no, "");
        return;
    }
    const double value = GetCtlDouble(ctl);
    table.PutDouble(no, (row.Flags & PROFCTL_PERCENT) ? value / 100 : value);
}

} // namespace

ProfileFldCtl* ProfileFldCtls(int* Count)
{
    if (Count)
        *Count = int(std::size(sFldCtls));
    return sFldCtls;
}

const float* ProfileCtlDefault(int Row)
{
    if (Row < 0 || Row >= int(std::size(sFldCtls)))
        return nullptr;
    ProfileFldCtl& row = sFldCtls[Row];
    const GenFileParams* gen = gNetzMngr ? gNetzMngr->GenData() : nullptr;
    row.Default = nullptr;
    if (gen && row.Ctl == kCtlHeatLimit)
        row.Default = &gen->TRESHTEMP;
    else if (gen && row.Ctl == kCtlMeanTemp)
        row.Default = &gen->MAINTEMP;
    return row.Default;
}

void LoadProfileFldCtls(WINDOW Win, CDbObj& Table)
{
    for (int i = 0; i < int(std::size(sFldCtls)); ++i) {
        sFldCtls[i].Own[0] = '\0';
        ProfileCtlDefault(i);
        if (const WINDOW ctl = Ctl(Win, sFldCtls[i].Ctl))
            LoadRow(ctl, Table, sFldCtls[i]);
    }
}

void StoreProfileFldCtls(WINDOW Win, CDbObj& Table)
{
    for (const ProfileFldCtl& row : sFldCtls)
        if (const WINDOW ctl = Ctl(Win, row.Ctl))
            StoreRow(ctl, Table, row);
}

ProfileCtlValues ProfileCtlValuesOf(WINDOW Win)
{
    ProfileCtlValues values;
    for (const ProfileFldCtl& row : sFldCtls) {
        const WINDOW ctl = Ctl(Win, row.Ctl);
        if (!ctl)
            continue;
        values[row.Ctl] = (row.Flags & PROFCTL_CHECK) ? (xvt_ctl_is_checked(ctl) ? 1.0 : 0.0) : GetCtlDouble(ctl);
    }
    return values;
}

ProfileCtlValues ProfileCtlValuesOfRecord(CDbObj& Table)
{
    ProfileCtlValues values;
    for (int i = 0; i < int(std::size(sFldCtls)); ++i) {
        const ProfileFldCtl& row = sFldCtls[i];
        const float* network = ProfileCtlDefault(i);
        if (row.Flags & PROFCTL_CHECK)
            values[row.Ctl] = ProfileBool(Table, row.Fld) ? 1.0 : 0.0;
        else if (network && ProfileFieldBlank(Table, ProfileFld(Table, row.Fld)))
            values[row.Ctl] = *network;
        else
            values[row.Ctl] = ProfileNum(Table, row.Fld);
    }
    return values;
}

void UpdateProfileDefaults(WINDOW Win, const EVENT* Ev)
{
    for (ProfileFldCtl& row : sFldCtls) {
        const WINDOW ctl = row.Default ? Ctl(Win, row.Ctl) : NULL_WIN;
        if (!ctl)
            continue;
        if (Ev->type == E_CREATE) {
            ShowOwnOrDefault(ctl, row);
            continue;
        }
        if (Ev->type != E_CONTROL || Ev->v.ctl.id != row.Ctl)
            continue;
        if (IsCtlFocusIn(Ev, row.Ctl)) {
            if (Shown(ctl) != row.Own) {
                xvt_vobj_set_title(ctl, row.Own);
                kit::ResetCtlColors(ctl);
            }
        } else if (IsCtlFocusOut(Ev, row.Ctl)) {
            ShowOwnOrDefault(ctl, row);
        } else {
            KeepOwn(row, Shown(ctl));
        }
    }
}
