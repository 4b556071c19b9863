// Printing the table editor into a text file: the print command, the file
// the user names, the header block, head and foot lines and the page loop
// that fills every page to its foot line and separates pages by form
// feeds.
#include "SOURCE/editor/EdiPrint.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/Assert.h"
#include "SOURCE/base/FileDialogs.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/editor/DbView.h"
#include "SOURCE/editor/EdiKeep.h"
#include "SOURCE/editor/EdiKeys.h"
#include "SOURCE/editor/EdiState.h"
#include "SOURCE/editor/EdiTextOut.h"
#include "SOURCE/editor/EdiWin.h"
#include "SOURCE/editor/FixedDbView.h"
#include "SOURCE/netfiles/NetInfo.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementMngr.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "SOURCE/views/StatusBar.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string>

namespace {

constexpr int kTxtNoEditor = 192;
constexpr int kTxtFileError = 1341;
constexpr int kTxtPrintingTo = 1640;
constexpr int kTxtPage = 1641;
constexpr int kTxtNetwork = 1642;
constexpr int kTxtTable = 1643;
constexpr int kTxtFilteredCount = 1644;
constexpr int kTxtRecordCount = 1645;
constexpr int kTxtGroups = 1646;
constexpr int kTxtPrinted = 1647;
constexpr int kTxtSaveTitle = 2179;
constexpr int kTxtDirectTable = 2208;
constexpr int kTxtFileFooter = 3193;
constexpr int kMaxIndent = 38;

// A text formatted by a format of the language bundle.
template <typename... Args>
std::string Formatted(const char* format, Args... args)
{
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
#pragma GCC diagnostic ignored "-Wformat-security"
    const int n = std::snprintf(nullptr, 0, format, args...);
    std::string text(size_t(std::max(n, 0)) + 1, '\0');
    if (n > 0)
        std::snprintf(text.data(), text.size(), format, args...);
#pragma GCC diagnostic pop
    text.resize(size_t(std::max(n, 0)));
    return text;
}

std::string Blanks(int32_t n)
{
    return std::string(size_t(std::clamp(n, int32_t(0), int32_t(kMaxIndent))), ' ');
}

} // namespace

std::vector<std::pair<std::string, std::string>> PrnHeadBlockLines(CFixedDbView& view)
{
    std::vector<std::pair<std::string, std::string>> lines;
    CKyxDbObj* db = view.DB();
    if (view.ObjType() == FREMDMNGR) {
        lines.emplace_back(GetStr1(kTxtDirectTable), db->Path());
    } else {
        std::string netPath, title;
        if (gNetzMngr) {
            netPath = (gNetzMngr->NetDir() / gNetzMngr->NetName()).string();
            char text[256] = {}, medium[64] = {};
            (void)ReadNetTitleAndMedium(gNetzMngr->NetDir(), gNetzMngr->NetName(), text, sizeof text, medium,
                                        sizeof medium); // an unreadable title stays empty
            title = text;
        }
        lines.emplace_back(GetStr1(kTxtNetwork), netPath + "  \"" + title + "\"");
        lines.emplace_back(Formatted(GetStr1(kTxtTable), GetElementListName(view.ObjType())), db->Path());
    }
    CDbView* v = view.mView;
    if (v->mFilterOn)
        lines.emplace_back(Formatted(GetStr1(kTxtFilteredCount), long(v->LineCount()), long(db->RecCount())), "");
    else
        lines.emplace_back(Formatted(GetStr1(kTxtRecordCount), int(db->RecCount())), "");
    if (v->GroupCount() > 1)
        lines.emplace_back(Formatted(GetStr1(kTxtGroups), long(v->GroupCount() - 1), db->FldLabel(v->GroupFld())),
                           "");
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char date[32], clock[32];
    std::strftime(date, sizeof date, "%d.%m.%Y", &local);
    std::strftime(clock, sizeof clock, "%H:%M", &local);
    lines.emplace_back(Formatted(GetStr1(kTxtPrinted), date, clock, gVersionText), "");
    return lines;
}

std::string PrnFormatted(const char* format, int number)
{
    return Formatted(format, number);
}

namespace {

// The print file's last lines: the file name with the header block on,
// then a form feed. 0, or -1 when the file is not complete.
int CloseWithFooter(CFixedDbView& view, int written)
{
    if (written == 0 && gOptnEdi.PrnHead)
        written = EdiPrintf(view, "\n%s", Formatted(GetStr1(kTxtFileFooter), view.mPrnFileName.c_str()).c_str());
    if (written == 0)
        written = EdiPrintf(view, "\n%c", 12);
    const int closed = std::fclose(view.mPrnFile);
    view.mPrnFile = nullptr;
    if (written != 0 || closed != 0) {
        ReportReadWriteError(view.mPrnFileName.c_str());
        return -1;
    }
    return 0;
}

// The file named by the user, its header and the pages. 0, or -1 when
// nothing or not all was written.
int PrintIntoFile(CFixedDbView& view, int selected)
{
    char path[512] = {};
    const FileSpec& spec = gOptnEdi.PrnFileSpec;
    if (spec.dirPath[0] || spec.name[0])
        std::snprintf(path, sizeof path, "%s", (std::filesystem::path(spec.dirPath) / spec.name).string().c_str());
    if (AskFileSaveForPath(path, "", GetStr1(kTxtSaveTitle)) != 0)
        return -1;
    const std::filesystem::path chosen(path);
    std::snprintf(gOptnEdi.PrnFileSpec.dirPath, sizeof gOptnEdi.PrnFileSpec.dirPath, "%s",
                  chosen.parent_path().string().c_str());
    std::snprintf(gOptnEdi.PrnFileSpec.name, sizeof gOptnEdi.PrnFileSpec.name, "%s",
                  chosen.filename().string().c_str());
    view.mPrnFileName = path;
    StatusBarText(3, GetStr1(kTxtPrintingTo), path);
    view.mPrnFile = std::fopen(path, "wb");
    if (!view.mPrnFile) {
        ReportFileError(GetStr1(kTxtFileError), path);
        return -1;
    }
    int result = 0;
    {
        EdiKeep<int> mode(view.mOutMode, EDIOUT_PRNFILE);
        int written = EdiPrintf(view, "\n\n");
        if (written == 0)
            written = view.PrintToFile(selected);
        result = CloseWithFooter(view, written);
    }
    view.CalcColumns();
    return result;
}

} // namespace

int CFixedDbView::PrnHeadBlock()
{
    int written = 0;
    const std::string indent = Blanks(gOptnEdi.PrnStartPos);
    for (const auto& [label, value] : PrnHeadBlockLines(*this)) {
        if (EdiPrintf(*this, "%s%-24s %s\n", indent.c_str(), label.c_str(), value.c_str()) != 0)
            return -1;
        ++written;
    }
    return written + 1;
}

int CFixedDbView::PrnHeadLine(int page)
{
    if (page <= 1)
        return 0;
    const std::string& text = mPrnHeadText;
    const int32_t x = (gOptnEdi.PrnCutPos - int32_t(text.size()) - 1) / 2;
    return EdiPrintf(*this, "%s %s \n\n", Blanks(x).c_str(), text.c_str());
}

int CFixedDbView::PrnFootLine(int page)
{
    const std::string text = Formatted(GetStr1(kTxtPage), page);
    const int32_t x = (gOptnEdi.PrnCutPos - int32_t(text.size()) - 1) / 2;
    return EdiPrintf(*this, "\n %s %s \n", Blanks(x).c_str(), text.c_str());
}

int CFixedDbView::PrintEditor(int selected)
{
    if (!DB() || !mView)
        return -1;
    mPrnHeadText = DB()->Path();
    gEdiState.HeadBlockLines = 6;
    if (!gOptnEdi.PrnToFile) {
        StatusBarDefault();
        // The last use of this view: the window may close while the job
        // prints.
        return PrintToPrinter(selected) == 1 ? 0 : -1;
    }
    int result = 0;
    {
        EdiKeep<int16_t> clmn(mStartClmn, 0);
        result = PrintIntoFile(*this, selected);
    }
    StatusBarDefault();
    return result;
}

EdiPrintRange CEdiWin::SelectedPrintRange()
{
    if (!mBoxModeOn)
        return CFixedDbView::SelectedPrintRange();
    EdiPrintRange r;
    r.FirstLine = std::min(mSelAnchorLine, mSelEndLine);
    r.LastLine = std::max(mSelAnchorLine, mSelEndLine);
    r.FirstClmn = std::min(mSelAnchorClmn, mSelEndClmn);
    r.LastClmn = std::max(mSelAnchorClmn, mSelEndClmn);
    return r;
}

void EdiPrintCurrent(int selected)
{
    CEdiWin* win = GetCurEdiWin();
    if (!win) {
        MessageDlogTxt(kTxtNoEditor);
        return;
    }
    (void)win->PrintEditor(selected); // every failure was reported to the user
}
