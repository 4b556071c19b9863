// The printer record itself: checking it against the current printer
// driver, the page metrics, the page-setup dialog, freeing it and its
// block in the configuration file.
#include "SOURCE/shell/PrintRec.h"

#include "SOURCE/autotest/AutoTest.h"
#include "SOURCE/base/Assert.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/draw/OutputDevice.h"
#include "SOURCE/shell/KonfigBlocks.h"
#include "SOURCE/shell/TaskWinEvents.h"
#include "platform/kit/App.h"
#include "platform/kit/Draw.h"
#include "platform/kit/Print.h"
#include "platform/kit/Window.h"

#include <cstdio>
#include <memory>
#include <string>

CPrintRec* gGrafPrinter = nullptr;
CPrintRec* gEdiPrinter = nullptr;
std::atomic<int> CPrintRec::sToldReplaced = 0;

namespace {

constexpr const char* kSrc = "KYXHCDEV";

struct KitRecordFree {
    void operator()(PRINT_RCD* r) const { xvt_print_destroy(r); }
};
using KitRecord = std::unique_ptr<PRINT_RCD, KitRecordFree>;

// The record's bytes, 16 to a line in hexadecimal.
void TraceRecordBytes(const std::vector<unsigned char>& bytes)
{
    TraceMsg(1, "PrintRecord Size = %d\n", int(bytes.size()));
    for (size_t at = 0; at < bytes.size(); at += 16) {
        char hex[16 * 3 + 1] = {};
        for (size_t i = at; i < bytes.size() && i < at + 16; ++i)
            std::snprintf(hex + (i - at) * 3, 4, "%02X ", bytes[i]);
        TraceMsg(1, "%3d ## %s\n", int(at / 16), hex);
    }
    TraceMsg(1, "#########################\n\n");
}

} // namespace

CPrintRec::CPrintRec(int withSetup)
{
    if (withSetup)
        (void)PageSetup();
}

CPrintRec::~CPrintRec() { Destroy(); }

void CPrintRec::DropStoredRecord()
{
    const bool stored = mRecMalloced != 0;
    FreeRecord();
    // A printer chosen earlier is replaced by the default one: the user
    // must not print on another printer unaware.
    if (stored && sToldReplaced.exchange(1) == 0)
        MessageDlog("%s", GetStr1(2225));
}

void CPrintRec::CheckRecord(int create)
{
    TraceMsg(1, "PrintRecord at %p(1), (mRecMalloced = %d)\n", static_cast<void*>(mRecord.data()), int(mRecMalloced));
    long driverSize = 0;
    const bool driver = KitRecord(xvt_print_create(&driverSize)) != nullptr;
    if (!driver)
        FreeRecord();
    if (mRecMalloced && HasRecord())
        TraceRecordBytes(mRecord);
    if (HasRecord()) {
        if (long(mRecord.size()) != driverSize) {
            TraceMsg(1, "Old PrintRecord has different Size *** Invalid ***\n(%d Bytes - Now %d Bytes)\\n",
                     int(mRecord.size()), int(driverSize));
            DropStoredRecord();
        } else if (xvt_print_is_valid(mRecord.data(), long(mRecord.size()))) {
            TraceMsg(1, "Old PrintRecord valid\n");
        } else {
            TraceMsg(1, "Old PrintRecord *** NOT *** valid: Freed\n");
            DropStoredRecord();
        }
    }
    TraceMsg(1, "PrintRecord at %p(2), (mRecMalloced = %d)\n", static_cast<void*>(mRecord.data()), int(mRecMalloced));
    if (!HasRecord() && create) {
        long size = 0;
        if (KitRecord rec{xvt_print_create(&size)}) {
            mRecord.assign(rec.get(), rec.get() + size);
            mRecSize = int32_t(size);
            mRecMalloced = 0;
        }
        TraceMsg(1, "New PrintRecord created at %p, (mRecMalloced = %d)\n", static_cast<void*>(mRecord.data()),
                 int(mRecMalloced));
    }
    TraceMsg(1, "PrintRecord at %p(3), (mRecMalloced = %d)\n", static_cast<void*>(mRecord.data()), int(mRecMalloced));
    if (HasRecord()) {
        TraceMsg(1, "call xvt_print_is_valid\n");
        if (xvt_print_is_valid(mRecord.data(), long(mRecord.size())))
            TraceMsg(1, "PrintRecord seems to bee Valid, %s, %d\n", kSrc, __LINE__);
        else
            TraceMsg(1, "PrintRecord was Not Valid, %s, %d\n", kSrc, __LINE__);
    }
}

void CPrintRec::GetMetrics()
{
    TraceMsg(1, "CPrintRec::GetMetrics(), %s, %d\n", kSrc, __LINE__);
    CheckRecord(1);
    long h = 0, w = 0, vres = 0, hres = 0;
    if (HasRecord() &&
        xvt_app_escape(XVT_ESC_GET_PRINTER_INFO, mRecord.data(), long(mRecord.size()), &h, &w, &vres, &hres)) {
        TraceMsg(1, "Got Specific Printer Info\n");
    } else {
        w = xvt_vobj_get_attr(NULL_WIN, ATTR_PRINTER_WIDTH);
        h = xvt_vobj_get_attr(NULL_WIN, ATTR_PRINTER_HEIGHT);
        hres = xvt_vobj_get_attr(NULL_WIN, ATTR_PRINTER_HRES);
        vres = xvt_vobj_get_attr(NULL_WIN, ATTR_PRINTER_VRES);
        TraceMsg(1, "Got System Printer Info\n");
    }
    mHeight = int32_t(h);
    mWidth = int32_t(w);
    mVres = int32_t(vres);
    mHres = int32_t(hres);
    TraceMsg(1, "mWidth  = %d\n", mWidth);
    TraceMsg(1, "mHeight = %d\n", mHeight);
    TraceMsg(1, "mHres   = %d\n", mHres);
    TraceMsg(1, "mVres   = %d\n", mVres);
    if (mWin == NULL_WIN)
        return;
    TraceMsg(1, "CPrintRec::GetMetrics() -> get_font_size, %s, %d\n", kSrc, __LINE__);
    const long oldSize = xvt_dwin_get_font_size(mWin);
    xvt_dwin_set_font_size(mWin, 8);
    RCT client{};
    xvt_vobj_get_client_rect(mWin, &client);
    mPrintRect = KitRct{client.top, client.left, client.bottom, client.right};
    const int m = DevInt(mHres / 25.4 * 10);
    mPrintRect.left += m;
    mPrintRect.right -= m;
    mPrintRect.top += m;
    mPrintRect.bottom -= m;
    if (mPrintInfo || mFooter[0]) {
        const int line = LineHeight();
        if (mPrintInfo)
            mPrintRect.bottom -= line;
        if (mFooter[0])
            mPrintRect.bottom -= line;
        mPrintRect.bottom -= line;
    }
    if (mTitle[0])
        mPrintRect.top += 2 * LineHeight();
    xvt_dwin_set_font_size(mWin, oldSize);
    TraceMsg(1, "Leaving CPrintRec::GetMetrics(), %s, %d\n", kSrc, __LINE__);
}

int CPrintRec::PageSetup()
{
    if (gMenuShift) {
        if (!HasRecord())
            MessageDlog("%s", GetStr1(1345));
        else if (AskYesNo("%s", GetStr1(1344)) == 1)
            FreeRecord();
    }
    CheckRecord(1);
    mSetupCancelled = false;
    if (gAutoTestRunning != 0)
        // No queued answer reaches the printer's own setup dialog, and every
        // print of a test run goes into a PDF file: the record stays.
        TraceMsg(1, "CPrintRec::PageSetup: the automatic tests keep the print record\n");
    else if (HasRecord() && !xvt_dm_post_page_setup(mRecord.data(), long(mRecord.size()))) {
        TraceMsg(1, "CPrintRec::PageSetup: the page setup was cancelled\n");
        mSetupCancelled = true;
    }
    GetMetrics();
    return 0;
}

int CPrintRec::PageSetupIfNone()
{
    CheckRecord(0);
    return HasRecord() ? 0 : PageSetup();
}

int CPrintRec::ReadWrite(int write, CBinFile& file, int32_t version, int skip)
{
    return knf::ReadWritePrintRec(write, file, version, skip, this);
}

void CPrintRec::FreeRecord()
{
    TraceMsg(1, "PrintRecord Freed at %p (mRecMalloced = %d)\n", static_cast<void*>(mRecord.data()),
             int(mRecMalloced));
    mRecord.clear();
    mRecord.shrink_to_fit();
    mRecMalloced = 0;
}

int CPrintRec::LineHeight() const
{
    int leading = 0, ascent = 0, descent = 0;
    xvt_dwin_get_font_metrics(mWin, &leading, &ascent, &descent);
    return leading + ascent + descent;
}

void CPrintRec::Destroy()
{
    if (mWin != NULL_WIN)
        (void)ClosePrintJob();
    if (mFont) {
        xvt_font_destroy(mFont);
        mFont = nullptr;
    }
    if (HasRecord())
        FreeRecord();
}
