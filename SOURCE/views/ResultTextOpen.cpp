// Opening result and text windows on files: the window type of a request,
// the replacement of an open window of that type in its place, the check
// for files too large for a window, the text-file command and the
// network's note file.
#include "SOURCE/views/ResultTextWin.h"

#include "SOURCE/autotest/AutoTest.h"
#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/Assert.h"
#include "SOURCE/base/FileDialogs.h"
#include "SOURCE/base/FileOps.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/Paths.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/views/SubWinMgr.h"

#include <cstdio>
#include <memory>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

namespace {

constexpr int kTxtFileLine = 3193;
constexpr int kTxtBigFile = 2181;
constexpr int kTxtOpenTextFile = 2394;
constexpr int kTxtNoteTitle = 3777;
// The file's path in the line under a result: at most this many characters.
constexpr int kMaxShownPath = 255;

int WindowTypeOf(int r)
{
    if (r == 1)
        return READMETEXTWIN;
    return r == 0 ? RESULTTEXTWIN : r;
}

// Registers and opens a new window; null when the manager refused it (it
// said why).
CCalcResultWin* AddResultWin(std::unique_ptr<CCalcResultWin> made)
{
    if (!made) {
        AssertFailed("myWin", __FILE__, __LINE__);
        return nullptr;
    }
    auto* win = static_cast<CCalcResultWin*>(gSubWinMgr.AddSub(std::move(made)));
    if (win)
        win->Open();
    return win;
}

void ScrollToEnd(CCalcResultWin& win)
{
    const TXEDIT tx = win.Tx();
    const int last = xvt_tx_get_num_pars(tx) - 1;
    if (last < 0)
        return;
    win.ScrollTo(last, 0);
    const TX_POS end{last, int(std::max(0L, xvt_tx_get_line_len(tx, last, 0)))};
    xvt_tx_set_sel(tx, end, end);
}

} // namespace

int CheckBigFile(const fs::path& dir, const char* name)
{
    if (gAutoTestRunning || !name || !*name)
        return 0;
    const long long size = GetFileSizeOfSpec(name, dir);
    if (size <= kBigTextFile)
        return 0;
    char path[512];
    BuildPath(name, dir, path, sizeof path);
    if (AskOkCancel(GetStr1(kTxtBigFile), path, int(size / 1024)) == 1) {
        std::string quoted = "\"";
        quoted += path;
        quoted += '"';
        OpenInTextEditor(quoted.c_str());
    }
    return 1;
}

int OpenResultTextWinEx(const fs::path& dir, const char* name, const char* title, int r, int fixedFont, int toEnd,
                        int attr2)
{
    const int type = WindowTypeOf(r);
    const int readme = r == 1 ? 1 : 0;
    if (gApplState.BatchJobRunning || gUnattendedRun)
        return type;
    const bool withFile = name && *name;
    char path[512] = {};
    if (withFile) {
        BuildPath(name, dir, path, sizeof path);
        if (!CanReadFile(path, 0))
            return 0;
        if (const int big = CheckBigFile(dir, name))
            return big;
    }
    gSubWinMgr.CloseSubs(type, 0, 0);
    CCalcResultWin* win =
        AddResultWin(std::make_unique<CCalcResultWin>(type, readme, readme || attr2 ? 1 : 0, 1, fixedFont, 0));
    if (!win)
        return 0;
    if (withFile && win->Tx() != NULL_TXEDIT) {
        (void)win->LoadFile(name, dir); // a file that cannot be read was reported
        AddTextLine(win, "%s", "");
        AddTextLine(win, GetStr1(kTxtFileLine), std::string(path).substr(0, kMaxShownPath).c_str());
        AddTextLine(win, "%s", "");
    }
    win->SetTitle(title ? title : "");
    if (toEnd && win->Tx() != NULL_TXEDIT)
        ScrollToEnd(*win);
    return type;
}

int OpenResultTextWin(const fs::path& dir, const char* name, const char* title, int r, int fixedFont, int toEnd)
{
    return OpenResultTextWinEx(dir, name, title, r, fixedFont, toEnd, 0);
}

int OpenResultTextWinForBase(const fs::path& dir, const char* name, const char* title, int kind, int option)
{
    const int type = OpenResultTextWinEx(dir, name, title, kind, 0, 0, option);
    return type > 1 ? 0 : -1;
}

int OpenTextFileWin(const char* name, const fs::path& dir, int attr2, int fixedFont, int lineNumbers)
{
    if (const int big = CheckBigFile(dir, name))
        return big;
    CCalcResultWin* win = AddResultWin(std::make_unique<CCalcResultWin>(TEXTWIN, 0, attr2, 0, fixedFont, lineNumbers));
    if (!win)
        return -1;
    return win->LoadFile(name, dir);
}

int OpenTextFileWinTitled(const char* name, const fs::path& dir, int attr2, int fixedFont, int lineNumbers,
                          const char* title)
{
    const int result = OpenTextFileWin(name, dir, attr2, fixedFont, lineNumbers);
    if (result == 0)
        if (CKyxChildWin* win = gSubWinMgr.GetNthSub(TEXTWIN, -1))
            win->SetTitle(title ? title : "");
    return result;
}

void OpenTextFileCmd()
{
    static fs::path lastDir;
    char name[257] = {};
    fs::path dir = lastDir;
    char title[256];
    if (AskFileOpenName(name, dir, "", LoadResString(kTxtOpenTextFile, title, sizeof title)) != 0)
        return;
    lastDir = dir;
    OpenTextFileWin(name, dir, 1, 1, 0);
}

void OpenNetNoteFile()
{
    if (!IsNetworkOpen())
        return;
    const fs::path path = gNetzMngr->NetFilePath(TEXTFILEMNGR);
    std::error_code ec;
    if (!fs::exists(path, ec)) {
        FilePtr made(std::fopen(path.c_str(), "wb"));
        if (!made || std::fclose(made.release()) != 0) {
            ReportFileError(nullptr, path.c_str());
            return;
        }
    }
    char title[512];
    std::snprintf(title, sizeof title, GetStr1(kTxtNoteTitle), gNetzMngr->NetName());
    OpenTextFileWinTitled(path.filename().c_str(), path.parent_path(), 0, 1, 0, title);
}
