// The enable state and titles of the edit menu's object commands: the
// items whose rules read the selection or the clipboard, and the GIS
// commands', are refreshed together.
#include "SOURCE/edit/EditMenuState.h"

#include "SOURCE/base/ResStrings.h"
#include "SOURCE/edit/ClipFormat.h"
#include "SOURCE/edit/CopyCmd.h"
#include "SOURCE/edit/EditCmds.h"
#include "SOURCE/edit/ModeServices.h"
#include "SOURCE/elements/GisMenu.h"
#include "SOURCE/shell/MenuItems.h"
#include "SOURCE/views/SubWinMgr.h"
#include "SOURCE/views/WinTypes.h"
#include "platform/kit/Clipboard.h"

#include <cstdio>
#include <string>

namespace {

constexpr int kTextCopyTitle = 2359;
constexpr int kTextPasteTitle = 2360;
constexpr int kTextDeleteTitle = 2361;
constexpr int kTextCutTitle = 2362;
constexpr int kTextObjects = 2363;
constexpr int kTextCells = 2364;
constexpr int kTextSelectAllTitle = 3920;
constexpr int kSelectAllCmd = 20220;

std::string Text(int id)
{
    char buffer[256];
    return LoadResString(id, buffer, sizeof buffer);
}

void SetTitle(WINDOW win, int cmd, int format, const std::string& word)
{
    char title[512];
    std::snprintf(title, sizeof title, Text(format).c_str(), word.c_str());
    SetMenuItemTitle(win, cmd, title);
}

std::string Trimmed(std::string s)
{
    const size_t first = s.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

} // namespace

void UpdateEditMenuItems()
{
    for (MenuPredicate rule :
         {CopyDisabled, PasteDisabled, CutDisabled, DeleteDisabled, GisAssignDisabled, GisRemoveDisabled})
        UpdateCheckMarksAllWins(nullptr, rule);
}

void SetEditMenuTitles(WINDOW win)
{
    const CKyxChildWin* top = gSubWinMgr.GetTopSub(0);
    const std::string word = Text(top && top->WinType() != GRAFSUBWIN ? kTextCells : kTextObjects);
    SetTitle(win, 32043, kTextCopyTitle, word);
    SetTitle(win, 32042, kTextCutTitle, word);
    SetTitle(win, 32045, kTextDeleteTitle, word);
    SetTitle(win, kSelectAllCmd, kTextSelectAllTitle, Trimmed(word));
    int pasteWord = kTextObjects;
    if (!xvt_cb_has_format(kClipFormatName) && xvt_cb_has_format(CB_TEXT))
        pasteWord = kTextCells;
    SetTitle(win, 32044, kTextPasteTitle, Text(pasteWord));
}
