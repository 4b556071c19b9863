// The digitizer's line settings: port, baud rate, data and stop bits as
// lists of fixed names, the parity as a list of texts whose first letter
// is the parity letter; the start string, time-out and display switch are
// ordinary controls of their option variables.
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/dialogs/CtlHelpers.h"
#include "SOURCE/dialogs/DigiDlog.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/shell/OptionVars.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/Window.h"

#include <array>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace {

// Port, baud rate, parity, data and stop bits, start string, time-out and
// the display switch.
constexpr int kKonfVars[] = {49, 56, 57, 58, 59, 60, 142, 70, -1};
constexpr std::array<std::string_view, 4> kPortNames = {"COM1", "COM2", "COM3", "COM4"};
constexpr std::array<std::string_view, 8> kBaudNames = {"110", "300", "600", "1200", "2400", "4800", "9600", "19200"};
constexpr std::array<std::string_view, 2> kDataNames = {"7", "8"};
constexpr std::array<std::string_view, 2> kStopNames = {"1", "2"};
constexpr int kTxtFirstParity = 4400;
constexpr int kParityCount = 3;
constexpr int kTxtDisplayAsk = 1574;

// Fills list `id` with names and selects line `sel`.
template <size_t N>
void FillNames(WINDOW win, int id, const std::array<std::string_view, N>& names, int sel)
{
    const WINDOW ctl = xvt_win_get_ctl(win, id);
    if (!ctl)
        return;
    xvt_list_clear(ctl);
    for (std::string_view name : names)
        (void)xvt_list_add(ctl, -1, std::string(name).c_str());
    xvt_list_set_sel(ctl, sel, true);
}

// The line whose name is the number `value`; -1 when none is.
template <size_t N>
int LineOfNumber(const std::array<std::string_view, N>& names, int32_t value)
{
    for (size_t i = 0; i < N; ++i)
        if (std::atol(std::string(names[i]).c_str()) == value)
            return int(i);
    return -1;
}

// The selected line of list `id`, -1 when none is.
int SelLine(WINDOW win, int id)
{
    const WINDOW ctl = xvt_win_get_ctl(win, id);
    return ctl ? xvt_list_get_sel_index(ctl) : -1;
}

// The number of the selected line; `value` when none is selected.
template <size_t N>
int32_t SelNumber(WINDOW win, int id, const std::array<std::string_view, N>& names, int32_t value)
{
    const int sel = SelLine(win, id);
    return sel >= 0 && sel < int(N) ? int32_t(std::atol(std::string(names[size_t(sel)]).c_str())) : value;
}

} // namespace

CDigiKonfDlog::CDigiKonfDlog() : CVarMapDlog(RES_ID, HELP_CONTEXT, 0, 0, kKonfVars) {}

void CDigiKonfDlog::FillLists(WINDOW win)
{
    // Under the calibration dialog the port is counted from 1.
    FillNames(win, CTL_PORT, kPortNames, gOptnDigi.Port - CDigiDlog::PortOffset());
    FillNames(win, CTL_BAUD, kBaudNames, LineOfNumber(kBaudNames, gOptnDigi.Baud));
    FillNames(win, CTL_DATA, kDataNames, LineOfNumber(kDataNames, gOptnDigi.Data));
    FillNames(win, CTL_STOP, kStopNames, LineOfNumber(kStopNames, gOptnDigi.Stop));
    const WINDOW parity = xvt_win_get_ctl(win, CTL_PARITY);
    if (!parity)
        return;
    xvt_list_clear(parity);
    for (int i = 0; i < kParityCount; ++i) {
        const char* text = GetStr1(kTxtFirstParity + i);
        (void)xvt_list_add(parity, -1, text);
        if (text[0] != '\0' && text[0] == gOptnDigi.Pari[0])
            xvt_list_set_sel(parity, i, true);
    }
}

void CDigiKonfDlog::ReadLists(WINDOW win)
{
    const int port = SelLine(win, CTL_PORT);
    if (port >= 0 && port < int(kPortNames.size()))
        gOptnDigi.Port = port + CDigiDlog::PortOffset();
    gOptnDigi.Baud = SelNumber(win, CTL_BAUD, kBaudNames, gOptnDigi.Baud);
    gOptnDigi.Data = SelNumber(win, CTL_DATA, kDataNames, gOptnDigi.Data);
    gOptnDigi.Stop = SelNumber(win, CTL_STOP, kStopNames, gOptnDigi.Stop);
    char text[256] = {};
    const int parity = SelLine(win, CTL_PARITY);
    if (parity >= 0 && xvt_list_get_elt(xvt_win_get_ctl(win, CTL_PARITY), parity, text, sizeof text) && text[0]) {
        std::memset(gOptnDigi.Pari, 0, sizeof gOptnDigi.Pari);
        gOptnDigi.Pari[0] = text[0];
    }
}

long CDigiKonfDlog::EventHandler(WINDOW win, EVENT* ev)
{
    const long result = CVarMapDlog::EventHandler(win, ev);
    if (ev->type == E_CREATE) {
        FillLists(win);
        return result;
    }
    if (ev->type != E_CONTROL)
        return result;
    const int id = ev->v.ctl.id;
    if (id == CTL_OK) {
        ReadLists(win);
    } else if (id == CTL_DISPLAY) {
        const WINDOW box = xvt_win_get_ctl(win, CTL_DISPLAY);
        if (box && xvt_ctl_is_checked(box) && AskYesNoTxt(kTxtDisplayAsk) != 1) {
            xvt_ctl_set_checked(box, false);
            gOptnDigi.Display = 0;
        }
    }
    return result;
}
