// The input palette's life: opening it beside the graphic window, closing,
// toggling and reopening it, refreshing its controls and the menu
// predicates of its command.
#include "SOURCE/dialogs/InputPalette.h"

#include "SOURCE/base/WRect.h"
#include "SOURCE/dialogs/InputPalettePlace.h"
#include "SOURCE/dialogs/ResDialogs.h"
#include "SOURCE/edit/Modes.h"
#include "SOURCE/netmodel/MediaPredicates.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/shell/MenuItems.h"
#include "SOURCE/shell/MenuTables.h"
#include "SOURCE/shell/OptionVars.h"
#include "platform/kit/App.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/Dialogs.h"
#include "platform/kit/DlgNavigate.h"
#include "platform/kit/Inject.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/WinState.h"
#include "platform/kit/Window.h"

WINDOW InputPaletteWin = NULL_WIN;

void PaletteFocusGrafWin()
{
    const WINDOW graf = gApplWin.GrafWin;
    if (graf == NULL_WIN || !xvt_vobj_is_valid(graf))
        return;
    xvt_scr_set_focus_vobj(graf);
    xvt_vobj_raise(graf);
}

void OpenInputPalette()
{
    if (InputPaletteWin != NULL_WIN)
        return;
    const bool electric = gNetzMngr && IsElectricMedium(gNetzMngr->Medium());
    const int res = electric ? INPUTPALETTE_ELT_RES : INPUTPALETTE_RES;
    if (CreateResDlg(res, WD_MODELESS, EM_ALL, InputPaletteEvent, 0) == NULL_WIN) {
        xvt_dm_post_error("Unable to create Dialog!");
        return;
    }
    xvt_app_process_pending_events();
    PaletteFocusGrafWin();
}

void CloseInputPalette()
{
    if (InputPaletteWin != NULL_WIN) {
        const WINDOW win = InputPaletteWin;
        if (xvt_vobj_is_valid(win))
            xvt_vobj_destroy(win);
        InputPaletteWin = NULL_WIN;
    }
    UpdateMenu();
}

void ToggleInputPalette()
{
    if (InputPaletteWin != NULL_WIN)
        CloseInputPalette();
    else
        OpenInputPalette();
}

void ReopenInputPalette(int ForgetPlace)
{
    if (InputPaletteWin == NULL_WIN)
        return;
    CloseInputPalette();
    if (ForgetPlace)
        gNewObjPrefs.PalettWinRect = KitRct{};
    OpenInputPalette();
}

void UpdateInputPalette()
{
    if (InputPaletteWin == NULL_WIN)
        return;
    EVENT ev = MakeEvent(E_USER);
    InputPaletteEvent(InputPaletteWin, &ev);
}

void RaiseInputPalette()
{
    if (InputPaletteWin == NULL_WIN)
        return;
    xvt_vobj_raise(InputPaletteWin);
    // As a dialog takes the focus: on its first control that takes it,
    // where a user's Tab steps through the fields start.
    const WINDOW first = kit::FirstDlgFocus(InputPaletteWin);
    if (first != NULL_WIN)
        kit::FocusDlgControl(first);
    else
        xvt_scr_set_focus_vobj(InputPaletteWin);
}

int IsInputPaletteOpen(int)
{
    return InputPaletteWin != NULL_WIN ? 1 : 0;
}

int IsPaletteCmdDisabled(int arg)
{
    const COpMode* mode = gModes.CurMode;
    if (mode && mode->UsesPalette() && !MenuDisableIfNoNetwork(arg))
        return 0;
    return 1;
}
