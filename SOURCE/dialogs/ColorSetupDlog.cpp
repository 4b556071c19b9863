// The colour set-up: the dark-background switch presets the colour combos
// for a dark or a light plan, and the palette editor takes the colour
// table through the system's colour chooser, whose colours have red and
// blue the other way round.
#include "SOURCE/dialogs/ColorSetupDlog.h"

#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/base/WRect.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/dialogs/VarDlgItems.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/styles/ColorTable.h"
#include "SOURCE/views/GrafWinRefresh.h"
#include "SOURCE/views/SubWinMgr.h"
#include "SOURCE/views/WinTypes.h"
#include "platform/kit/ColorDialog.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/Window.h"

#include <string>

namespace {

// The editor's background colour, then the colours of gColors: plan
// background and foreground, the editor's cell colours, groups, window
// transparency and the dark background.
constexpr int kColorVars[] = {266, 209, 210, 322, 323, 324, 325, 326, 327, 328,
                              329, 330, 331, 332, 334, 335, 696, 699, -1};

// A colour combo and the colour-map index it takes for a light and for a
// dark background.
struct ColorPreset {
    int var;
    int light;
    int dark;
};
constexpr ColorPreset kPresets[] = {
    {266, 1, 0}, // gOptnEdi.BgColor
    {322, 1, 0}, // gColors.EdiBgCalcParam
    {329, 1, 0}, // gColors.EdiBgDefaultParam
    {323, 1, 0}, // gColors.EdiBgResult
    {327, 1, 0}, // gColors.EdiBgResultInvalid
    {331, 1, 0}, // gColors.EdiBgInactive
    {210, 0, 1}, // gColors.PictFg
    {326, 0, 1}, // gColors.EdiTx
    {209, 9, 0}, // gColors.PictBg
    {324, 2, 10}, // gColors.EdiTxCalcParam
    {325, 4, 11}, // gColors.EdiTxResult
    {328, 8, 9}, // gColors.EdiTxResultInvalid
    {330, 8, 9}, // gColors.EdiTxDefaultParam
    {332, 9, 8}, // gColors.EdiTxInactive
};

constexpr int kTxtPaletteAsk = 1571;
constexpr int kTxtPaletteHow = 1572;
constexpr int kTxtDefaults = 229;
// The chooser starts on the third colour.
constexpr int kStartColor = 2;

// Selects the line of colour-map index `value` in the combo of `var`.
void PresetColor(WINDOW win, int var, int value)
{
    if (const WINDOW combo = xvt_win_get_ctl(win, VARCTL_VALUE + var))
        xvt_list_set_sel(combo, GetColorNoByXvtColor(value) - 1, true);
}

void ChooseColorTable()
{
    kit::ColorChoice choice;
    for (size_t i = 0; i < choice.custom.size(); ++i)
        choice.custom[i] = uint32_t(SwapRedBlue(uint32_t(xColorMap[i])));
    choice.color = choice.custom[kStartColor];
    choice.slot = kStartColor;
    const int answer = kit::ChooseColorNative(gApplWin.GrafWin, GetStr1(kTxtPaletteAsk), choice);
    if (answer < 0)
        TraceMsg(0, "EditColorPalette: no colour chooser answers; the colours stay\n");
    if (answer != 1)
        return;
    for (size_t i = 0; i < choice.custom.size(); ++i)
        xColorMap[i] = SwapRedBlue(choice.custom[i]);
}

} // namespace

CColorSetupDialog::CColorSetupDialog() : CVarMapDlog(RES_ID, HELP_CONTEXT, 0, 0, kColorVars) {}

void CColorSetupDialog::DarkBackground(WINDOW win, EVENT* ev)
{
    const WINDOW box = xvt_win_get_ctl(win, CTL_DARK);
    const bool dark = box && xvt_ctl_is_checked(box);
    SetGreyShades(dark ? 1 : 0);
    ReadVarCtls(win, ev);
    FreeVarCtls(win, ev);
    InitVarCtls(win, ev);
    for (const ColorPreset& p : kPresets)
        PresetColor(win, p.var, dark ? p.dark : p.light);
}

long CColorSetupDialog::EventHandler(WINDOW win, EVENT* ev)
{
    const long result = CVarMapDlog::EventHandler(win, ev);
    if (ev->type != E_CONTROL || !xvt_vobj_is_valid(win))
        return result;
    if (ev->v.ctl.id == CTL_DARK)
        DarkBackground(win, ev);
    else if (ev->v.ctl.id == CTL_PALETTE)
        EditColorPalette();
    return result;
}

void EditColorPalette()
{
    const ButtonTexts& b = gButtonTexts;
    if (Ask4Dlog(b.Ok, b.Cancel, nullptr, nullptr, "%s", GetStr1(kTxtPaletteAsk)) != 0)
        return;
    // The question reads texts itself: the label is kept apart.
    const std::string defaults = GetStr1(kTxtDefaults);
    const int how = Ask4Dlog(b.Ok, b.Cancel, defaults.c_str(), nullptr, "%s", GetStr2(kTxtPaletteHow));
    if (how == 1)
        return;
    if (how == 2)
        ResetColorMap();
    else
        ChooseColorTable();
    InvalidateGrafWin();
    gSubWinMgr.UpdateSubs(LEGENDWIN);
}
