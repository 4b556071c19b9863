// The result text window: its buttons, its events and the double click on
// a result line. Opening windows is in ResultTextOpen.cpp, the outside
// editor in TextEditorStart.cpp.
#include "SOURCE/views/ResultTextWin.h"

#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/dialogs/InputDlogs.h"
#include "SOURCE/dialogs/StatusWindow.h"
#include "SOURCE/editor/EdiNotify.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/shell/StatusProgress.h"
#include "SOURCE/views/CtlLayout.h"
#include "SOURCE/views/ObjRefInText.h"
#include "SOURCE/views/SubWinMgr.h"
#include "platform/kit/App.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/Window.h"

#include <cstdlib>
#include <cstring>
#include <strings.h>

namespace {

constexpr int kCtlOk = 1;
constexpr int kCtlCancel = 2;
constexpr int kCtlPrint = 10;
constexpr int kCtlSearch = 11;
constexpr int kCtlSaveAs = 12;
constexpr int kCtlShowAgain = 1193;
constexpr int kTxtPrint = 2425;
constexpr int kTxtShowAgain = 2426;
constexpr int kTxtSearchPrompt = 2532;
constexpr int kTxtSearch = 2835;
constexpr int kTxtSaveAs = 3493;
constexpr int kTxtExternalTable = 280;
constexpr short kCmdSearch = 20101;
// The key that repeats the last search (F4).
constexpr short kKeyFindAgain = 334;
constexpr int kMaxSearch = 256;
constexpr int kMaxResultLine = 256;

// The search text of the result windows, kept for the run.
char* LastSearch()
{
    static char text[kMaxSearch] = {};
    return text;
}

int Metric(ATTR_NUM attr)
{
    return int(xvt_vobj_get_attr(WINDOW(xvt_vobj_get_attr(NULL_WIN, ATTR_TASK_WINDOW)), attr));
}

bool IsResultType(int type)
{
    return type == RESULTTEXTWIN || type == RESULTTEXTWIN2;
}

// Text 280 followed by a record number names a record of the external
// tables; 0 when the line does not.
long ExternalTableRecord(const char* line)
{
    const char* label = GetStr1(kTxtExternalTable);
    const size_t n = std::strlen(label);
    for (const char* p = line; n > 0 && *p; ++p) {
        if (strncasecmp(p, label, n) != 0)
            continue;
        const char* q = p + n;
        while (*q == ' ')
            ++q;
        if (*q >= '0' && *q <= '9')
            return std::strtol(q, nullptr, 10);
    }
    return 0;
}

} // namespace

CCalcResultWin::CCalcResultWin(int type, int readme, int attr2, int readOnly, int fixedFont, int lineNumbers)
    : CTextWin(attr2, readOnly, fixedFont, lineNumbers, COLOR_LTGRAY, 0), mReadme(readme), mType(type)
{
}

RCT CCalcResultWin::GetTextRect(const RCT& client)
{
    RCT r = CTextWin::GetTextRect(client);
    r.bottom = client.bottom - (Metric(ATTR_CTL_BUTTON_HEIGHT) + 4);
    if (mReadme)
        r.bottom -= Metric(ATTR_CTL_EDIT_HEIGHT) + 2;
    return r;
}

void CCalcResultWin::Buttons(int create)
{
    if (create)
        SetCtlFontSansSerif8(mWin);
    // From the right edge leftwards: print, search, save as.
    const CtlDescr buttons[] = {{kCtlPrint, GetStr1(kTxtPrint), WC_PUSHBUTTON, 0},
                                {kCtlSearch, GetStr2(kTxtSearch), WC_PUSHBUTTON, 0},
                                {kCtlSaveAs, GetStr3(kTxtSaveAs), WC_PUSHBUTTON, 0},
                                {0, nullptr, 0, 0}};
    CreateButtonRow(mWin, create, 1, 1, mReadme ? kCtlShowAgain : 0, mReadme ? GetStr4(kTxtShowAgain) : nullptr,
                    buttons);
    if (!create)
        return;
    if (mReadme)
        xvt_ctl_set_checked(xvt_win_get_ctl(mWin, kCtlShowAgain), gOptn.ShowHelpText != 0);
    else if (!UsesFixedFont())
        xvt_vobj_set_visible(xvt_win_get_ctl(mWin, kCtlSaveAs), false);
}

void CCalcResultWin::SearchPrompt()
{
    char text[kMaxSearch];
    std::strcpy(text, LastSearch());
    (void)GetStringDlog(kTxtSearchPrompt, text, kMaxSearch - 1, 1, "%s", "");
    if (gStrDlogCancelled)
        return;
    std::strcpy(LastSearch(), text);
    Find(text, 0);
}

void CCalcResultWin::Control(int id)
{
    switch (id) {
    case kCtlOk:
        if (!CanClose())
            return;
        if (mReadme)
            gOptn.ShowHelpText = xvt_ctl_is_checked(xvt_win_get_ctl(mWin, kCtlShowAgain)) ? 1 : 0;
        gSubWinMgr.CloseSubByWin(this, 0);
        return;
    case kCtlCancel: gSubWinMgr.CloseSubByWin(this, 0); return;
    case kCtlPrint: Print(); return;
    case kCtlSearch: SearchPrompt(); return;
    case kCtlSaveAs: SaveAs(); return;
    case kCtlShowAgain: {
        const WINDOW box = xvt_win_get_ctl(mWin, kCtlShowAgain);
        xvt_ctl_set_checked(box, !xvt_ctl_is_checked(box));
        return;
    }
    default: return;
    }
}

long CCalcResultWin::EventHandler(EVENT* ev, WINDOW win)
{
    mWin = win;
    switch (ev->type) {
    case E_COMMAND:
        if (ev->v.cmd.tag != kCmdSearch)
            break;
        SearchPrompt();
        return 0;
    case E_CREATE: {
        const long result = TextEvents(ev, win);
        Buttons(1);
        return result;
    }
    case E_SIZE: {
        const long result = TextEvents(ev, win);
        if (mWin != NULL_WIN)
            Buttons(0);
        return result;
    }
    case E_DESTROY:
        if (gStatusWindow != nullptr && gStatusWindow->mLayout == 2 && gStatusWindow->mDlgWin != NULL_WIN)
            xvt_scr_set_focus_vobj(gStatusWindow->mDlgWin);
        break;
    case E_CHAR:
        if (ev->v.chr.ch == K_ESC) {
            if (CanClose())
                gSubWinMgr.CloseSubByWin(this, 0);
            return 0;
        }
        if (ev->v.chr.ch == kKeyFindAgain) {
            Find(LastSearch(), 0);
            return 0;
        }
        break;
    case E_CONTROL: Control(ev->v.ctl.id); return 0;
    case E_MOUSE_DBL:
        if (IsResultType(mType))
            return CKyxChildWin::EventHandler(ev, win);
        break;
    default: break;
    }
    return TextEvents(ev, win);
}

int CCalcResultWin::MouseDouble(const CWorldPoint&, EVENT* ev)
{
    if (mTx == NULL_TXEDIT)
        return 0;
    TX_POS start, end;
    xvt_tx_get_sel(mTx, &start, &end);
    char line[kMaxResultLine] = {};
    if (!GetLineText(start.par, 0, line, sizeof line))
        return 0;
    if (mType == RESULTTEXTWIN) {
        const long n = ExternalTableRecord(line);
        const CKyxObjArr* arr = gNetzMngr && FREMDMNGR < gNetzMngr->mObjects.size()
                                    ? gNetzMngr->mObjects[FREMDMNGR]
                                    : nullptr;
        if (n >= 1 && arr && arr->RecCount() >= n) {
            OpenEdiWin(FREMDMNGR, int32_t(n - 1), 0);
            return 0;
        }
    }
    if (!IsNetworkOpen() || !IsResultType(mType))
        return 0;
    if (FindObjRefInText(line, ev ? ev->v.mouse.control : 0, 0, nullptr))
        xvt_tx_set_sel(mTx, {start.par, 0}, {start.par, int(std::strlen(line))});
    return 0;
}
