// The text window's file: loading it line by line with progress, saving
// the text back through a temporary file, and the question before closing
// a changed text.
#include "SOURCE/views/TextWin.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/FileDialogs.h"
#include "SOURCE/base/FileOps.h"
#include "SOURCE/base/Paths.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/shell/StatusProgress.h"
#include "SOURCE/shell/StatusWinOpen.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

namespace {

constexpr int kTxtLoading = 226;
constexpr int kTxtAskSave = 2497;
constexpr int kTxtReadingLines = 3134;
constexpr int kTxtLoadCancelled = 3521;
constexpr int kTxtSaveAsTitle = 2179;
// The longest line read at once; a longer one continues in the next
// paragraph.
constexpr int kMaxLine = 32767;
// Progress is shown every this many lines.
constexpr long kProgressEvery = 1000;

// The directory the last "save as" of a text window chose, for this run.
fs::path& LastSaveDir()
{
    static fs::path dir;
    return dir;
}

void StripLineEnd(char* line)
{
    size_t n = std::strlen(line);
    while (n > 0 && (line[n - 1] == '\n' || line[n - 1] == '\r'))
        line[--n] = '\0';
}

// Sets a flag for the lifetime of the guard.
class FlagGuard {
public:
    explicit FlagGuard(int& flag) : mFlag(flag) { mFlag = 1; }
    ~FlagGuard() { mFlag = 0; }
    FlagGuard(const FlagGuard&) = delete;
    FlagGuard& operator=(const FlagGuard&) = delete;

private:
    int& mFlag;
};

} // namespace

std::vector<std::string_view> TextWinLines(std::string_view text, size_t width)
{
    std::vector<std::string_view> lines;
    width = std::max<size_t>(width, 1);
    while (!text.empty()) {
        const size_t end = std::min(text.find('\n'), text.size());
        std::string_view line = text.substr(0, end);
        if (end < text.size() && !line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        do {
            lines.push_back(line.substr(0, width));
            line.remove_prefix(std::min(width, line.size()));
        } while (!line.empty());
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    return lines;
}

void PrepareTextLine(char* line, int replaceTabs)
{
    for (char* p = line; *p; ++p) {
        if (*p == '\t' && replaceTabs)
            *p = '~';
        else if (*p == '\a' || *p == '\f')
            *p = ' ';
    }
    OemUmlautsToAnsi(line);
}

int CTextWin::LoadFile(const char* name, const fs::path& dir)
{
    fs::path from = dir;
    if (!IsValidDir(from))
        DirOrDefault(from);
    char size[32];
    FormatByteSize64(GetFileSizeOfSpec(name, from), size);
    FlagGuard loading(mLoading);
    BuildPath(name ? name : "", from, mPath, sizeof mPath);
    if (mTx == NULL_TXEDIT) {
        TraceMsg(0, "LoadFile: the window has no text edit, \"%s\" is not shown\n", mPath);
        return -1;
    }
    xvt_tx_suspend(mTx);
    xvt_tx_clear(mTx);
    FilePtr file(std::fopen(mPath, "rb"));
    if (!file) {
        ReportFileError(nullptr, mPath);
        xvt_tx_resume(mTx);
        return -1;
    }
    const bool ownStatus = gStatusWindow == nullptr;
    if (ownStatus) {
        const std::string shown = std::string(name ? name : "") + " (" + size + ")";
        (void)StatusWinText(1, 0, GetStr1(kTxtLoading), shown.c_str());
    }
    const int replaceTabs = ReplacesTabs();
    std::string line(size_t(kMaxLine) + 2, '\0');
    for (long count = 1; std::fgets(line.data(), kMaxLine + 1, file.get()); ++count) {
        if (StatusProgress(kProgressEvery, 0, count, 0, GetStr1(kTxtReadingLines), count) != 0) {
            (void)xvt_tx_add_par(mTx, -1, "");
            (void)xvt_tx_add_par(mTx, -1, GetStr1(kTxtLoadCancelled));
            break;
        }
        StripLineEnd(line.data());
        PrepareTextLine(line.data(), replaceTabs);
        if (!xvt_tx_add_par(mTx, -1, line.c_str())) {
            AssertFailed("Error adding line.", __FILE__, __LINE__);
            break;
        }
    }
    file.reset();
    xvt_tx_resume(mTx);
    SetModified(0);
    if (ownStatus)
        CloseStatusWin(0);
    return 0;
}

int CTextWin::Save()
{
    if (mTx == NULL_TXEDIT)
        return -1;
    if (!*mPath) {
        ReportFileError(nullptr, mPath);
        return -1;
    }
    // The text goes to a file beside the old one, which it replaces only
    // when every line was written: a failed save leaves the old file.
    const std::string part = std::string(mPath) + ".part~";
    FilePtr file(std::fopen(part.c_str(), "wb"));
    if (!file) {
        ReportFileError(nullptr, mPath);
        return -1;
    }
    xvt_tx_suspend(mTx);
    bool ok = true;
    const int pars = xvt_tx_get_num_pars(mTx);
    for (int par = 0; par < pars && ok; ++par) {
        // Every paragraph is written, an empty one as an empty line.
        std::string text;
        for (int l = 0; l < xvt_tx_get_num_par_lines(mTx, par); ++l) {
            std::string line(size_t(std::max(0L, xvt_tx_get_line_len(mTx, par, l))) + 1, '\0');
            if (xvt_tx_get_line(mTx, par, l, line.data(), long(line.size())))
                text += line.c_str();
        }
        text += '\n';
        ok = std::fwrite(text.data(), 1, text.size(), file.get()) == text.size();
    }
    ok = std::fclose(file.release()) == 0 && ok;
    std::error_code ec;
    // The new file keeps the access rights of the one it replaces.
    const fs::file_status before = fs::status(mPath, ec);
    if (ok && fs::exists(before))
        fs::permissions(part, before.permissions(), ec);
    ec.clear();
    if (ok)
        fs::rename(part, mPath, ec);
    xvt_tx_resume(mTx);
    if (!ok || ec) {
        fs::remove(part, ec);
        ReportFileError(nullptr, mPath);
        return -1;
    }
    SetModified(0);
    return 0;
}

int CTextWin::SaveAs()
{
    fs::path dir = LastSaveDir();
    char name[512] = {};
    fs::path own;
    PathToDirAndName(mPath, own, name, sizeof name);
    if (!IsValidDir(dir))
        dir = own;
    char path[512];
    BuildPath(name, dir, path, sizeof path);
    if (AskFileSaveForPath(path, "", GetStr1(kTxtSaveAsTitle)) != 0)
        return 0;
    fs::path chosen;
    PathToDirAndName(path, chosen, name, sizeof name);
    LastSaveDir() = chosen;
    std::snprintf(mPath, sizeof mPath, "%s", path);
    return Save();
}

int CTextWin::CanClose()
{
    // The print thread reads the window until its job is done.
    if (mLoading || mPrintLines)
        return 0;
    if (!mModified)
        return 1;
    const int answer = Ask4Dlog(gButtonTexts.Yes, gButtonTexts.No, gButtonTexts.Cancel, nullptr, GetStr1(kTxtAskSave),
                                mPath);
    if (answer == 0)
        return Save() == 0 ? 1 : 0; // a text that could not be saved stays open
    return answer == 1 ? 1 : 0;
}

