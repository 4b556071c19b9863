// Print jobs of a printer record: opening and closing the job and its
// pages, the bands of a page and the decorations drawn on every band
// (footer, information line with version, network, date, time and page
// number, and the centred title).
#include "SOURCE/shell/PrintRec.h"

#include "SOURCE/autotest/AutoTest.h"
#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/Assert.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/base/UserMessages.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/draw/DrawTools.h"
#include "SOURCE/draw/OutputDevice.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/shell/KonfigBlocks.h"
#include "platform/kit/Draw.h"
#include "platform/kit/Print.h"
#include "platform/kit/Window.h"

#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

namespace {

unsigned long WinId(WINDOW win) { return static_cast<unsigned long>(reinterpret_cast<uintptr_t>(win)); }

void CopyText(char* out, size_t size, const char* text)
{
    std::snprintf(out, size, "%s", text ? text : "");
}

// The right half of the information line: the open network's path and two
// blanks, date and time, and the page number.
std::string InfoRightText(int pageCount)
{
    std::string text;
    if (gNetzMngr && gNetzMngr->mIsOpen)
        text = gNetzMngr->NetFilePath(0).string() + "  ";
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char date[64] = {}, clock[64] = {}, both[160] = {}, page[256] = {};
    std::strftime(date, sizeof date, "%x", &tm);
    std::strftime(clock, sizeof clock, "%X", &tm);
    std::snprintf(both, sizeof both, "%s %s  ", date, clock);
    std::snprintf(page, sizeof page, GetStr1(1641), pageCount);
    return text + both + page;
}

// The record a job prints with: the held one, except while the automatic
// tests run, when the job goes into the run's next PDF file whatever
// printer the record names, so that a test never reaches a printer. Empty
// when that record cannot be made: the job fails rather than print.
std::vector<unsigned char> JobRecord(const std::vector<unsigned char>& held)
{
    std::string file;
    if (!AutoTestPrintFile(file))
        return held;
    std::vector<unsigned char> rec = held;
    kit::PrintSetup setup;
    if (!kit::ReadPrintSetup(rec.data(), long(rec.size()), setup))
        return {};
    setup.printer = kFilePrinter;
    setup.outputFile = file;
    if (!kit::WritePrintSetup(rec.data(), long(rec.size()), setup))
        return {};
    TraceMsg(1, "PrintJob goes into the file %s (automatic tests)\n", file.c_str());
    return rec;
}

} // namespace

int CPrintRec::OpenPrintJob(const char* title, int openFirstPage, int printInfo, const char* headText,
                            const char* footText)
{
    if (PageSetupIfNone() != 0)
        return -1;
    CheckRecord(0);
    if (!HasRecord())
        return -1;
    const std::vector<unsigned char> record = JobRecord(mRecord);
    mWin = record.empty() ? NULL_WIN : xvt_print_create_win(record.data(), long(record.size()), title ? title : "");
    if (mWin == NULL_WIN) {
        MessageDlog("%s", GetStr1(1496));
        return -1;
    }
    mPrintInfo = printInfo ? 1 : 0;
    CopyText(mTitle, sizeof mTitle, headText);
    CopyText(mFooter, sizeof mFooter, footText);
    mPageCount = 0;
    if (openFirstPage && OpenPage() != 0) {
        (void)ClosePrintJob();
        return -1;
    }
    SetFontIdOnWin(mWin, knf::ProgramKitFont());
    TraceMsg(1, "PrintJob \"%s\" opened successfully mWin = %0lx\n", title ? title : "", WinId(mWin));
    return 0;
}

int CPrintRec::OpenPage()
{
    if (mPageOpen && ClosePage() != 0)
        return -1;
    if (!xvt_print_open_page(mRecord.data())) {
        MessageDlogLastError("%s", GetStr1(2222));
        return -1;
    }
    GetMetrics();
    mPageOpen = 1;
    ++mPageCount;
    TraceMsg(1, "PrintJob Page opened successfully mWin = %0lx\n", WinId(mWin));
    return 0;
}

int CPrintRec::ClosePage()
{
    mPageOpen = 0;
    if (!xvt_print_close_page(mRecord.data())) {
        MessageDlogLastError("%s", GetStr1(2223));
        return -1;
    }
    TraceMsg(1, "PrintJob Page closed mWin = %0lx\n", WinId(mWin));
    return 0;
}

int CPrintRec::NextBand()
{
    const RCT* band = xvt_print_get_next_band();
    TraceMsg(1, "PrintJob NextBand called (%d) mWin = %0lx\n", band ? 1 : 0, WinId(mWin));
    if (!band)
        return 0;
    if (mPrintInfo || mTitle[0] || mFooter[0])
        DrawDecorations();
    return 1;
}

void CPrintRec::DrawDecorations()
{
    const long oldSize = xvt_dwin_get_font_size(mWin);
    xvt_dwin_set_font_size(mWin, 8);
    RCT c{};
    xvt_vobj_get_client_rect(mWin, &c);
    const int m = DevInt(mHres / 25.4 * 10);
    const int line = LineHeight();
    int b = c.bottom - m;
    if (mFooter[0] && mPrintInfo)
        b -= line;
    if (mFooter[0])
        xvt_dwin_draw_text(mWin, c.left + m, b, mFooter, -1);
    if (mPrintInfo) {
        char version[512] = {};
        std::snprintf(version, sizeof version, GetStr1(1613), gVersionText);
        xvt_dwin_draw_text(mWin, c.left + m, c.bottom - m, version, -1);
        const std::string right = InfoRightText(mPageCount);
        const int width = xvt_dwin_get_text_width(mWin, right.c_str(), -1);
        xvt_dwin_draw_text(mWin, c.right - m - width, b, right.c_str(), -1);
    }
    if (mTitle[0]) {
        const int width = xvt_dwin_get_text_width(mWin, mTitle, -1);
        xvt_dwin_draw_text(mWin, c.right / 2 - width / 2, c.top + m + line, mTitle, -1);
    }
    xvt_dwin_set_font_size(mWin, oldSize);
}

int CPrintRec::ClosePrintJob()
{
    if (mWin == NULL_WIN) {
        AssertFailed("mWin", __FILE__, __LINE__);
        return -1;
    }
    int result = 0;
    if (mPageOpen && ClosePage() != 0)
        result = -1;
    TraceMsg(1, "PrintJob Closing mWin = %0lx\n", WinId(mWin));
    xvt_vobj_destroy(mWin);
    mWin = NULL_WIN;
    // The output is complete only now: a file that cannot be finished is
    // a failed job, never a printed one.
    if (!xvt_print_close()) {
        if (result == 0)
            MessageDlogLastError("%s", GetStr1(2223));
        result = -1;
    }
    return result;
}
