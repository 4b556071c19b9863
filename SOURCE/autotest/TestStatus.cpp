// The test status: the log and status window of a run, its counters, and
// the checks of element counts and result values.
#include "SOURCE/autotest/TestStatus.h"

#include "SOURCE/autotest/AutoTest.h"
#include "SOURCE/base/Assert.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/StatusWindow.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/GraficObjwDB.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/tables/CDbObj.h"
#include "SOURCE/tables/CFldRef.h"
#include "SOURCE/tables/CKyxDbObj.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

constexpr size_t kTextSize = 512;
constexpr size_t kFieldSize = 256;
constexpr const char* kCutMark = "...";
constexpr int kStatusWidthExtension = 600;

void MarkCut(char* out, size_t size)
{
    const size_t mark = std::strlen(kCutMark);
    if (size > mark)
        std::memcpy(out + size - 1 - mark, kCutMark, mark);
}

} // namespace

void FormatBounded(char* out, size_t size, const char* format, va_list args)
{
    const int n = std::vsnprintf(out, size, format, args);
    if (n < 0)
        out[0] = '\0';
    else if (static_cast<size_t>(n) >= size)
        MarkCut(out, size);
}

void CopyBounded(char* out, size_t size, const char* text)
{
    const size_t n = std::strlen(text);
    std::snprintf(out, size, "%s", text);
    if (n >= size)
        MarkCut(out, size);
}

CTestStatus::CTestStatus()
{
    EventList = std::make_unique<CDlgEventList>();
    StatusWin = std::make_unique<CStatusWindow>();
    gAutoTestRunning = 1;
    (void)StatusWin->Open(1, -1, kStatusWidthExtension, "%s", kAutoTestLogCaption);
    mLogType.InitOwn(kAutoTestLogName, kAutoTestLogCaption);
    Log = std::make_unique<CLogFile>();
    mLogOpened = Log->OpenOwnType(mLogType, LOGF_NOTCURRENT) == 0;
    if (!mLogOpened)
        TraceMsg(0, "### Autotest: the test log %s could not be opened\n", kAutoTestLogName);
}

CTestStatus::~CTestStatus()
{
    EventList.reset();
    Log.reset();
    StatusWin.reset();
    gAutoTestRunning = 0;
}

std::string CTestStatus::NextPrintFile()
{
    char name[32] = {};
    std::snprintf(name, sizeof name, "Print-%02d.pdf", int(++PrintCount));
    return (PrintDir / name).string();
}

const char* CTestStatus::LogPath() const
{
    return Log ? Log->MainPath() : "";
}

void CTestStatus::Show(const char* text)
{
    if (!StatusWin)
        return;
    char status[kTextSize + 64];
    std::snprintf(status, sizeof status, "%s (Test %d/%d; %d Errors)", text, TestsDone, TestCount, Errors);
    (void)StatusWin->ShowProgress(1, 0, TestsDone, TestCount, status);
}

void CTestStatus::ClearEvents()
{
    if (EventList)
        EventList->Clear();
}

void CTestStatus::VPrintf(const char* format, va_list args)
{
    char text[kTextSize];
    FormatBounded(text, sizeof text, format, args);
    Log->Printf(LOG_MAIN, "%s\n", text);
    Show(text);
}

void CTestStatus::Printf(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    VPrintf(format, args);
    va_end(args);
}

void CTestStatus::StartTest(const char* format, ...)
{
    char text[kTextSize];
    va_list args;
    va_start(args, format);
    FormatBounded(text, sizeof text, format, args);
    va_end(args);
    Log->Printf(LOG_MAIN, "\n%s\n", text);
    Show(text);
    ClearEvents();
}

void CTestStatus::Error(const char* format, ...)
{
    char text[kTextSize];
    va_list args;
    va_start(args, format);
    FormatBounded(text, sizeof text, format, args);
    va_end(args);
    Log->Printf(LOG_ERROR, "%s\n", text);
    ++Errors;
}

void CTestStatus::CheckElementCount(int expected)
{
    const int count = gNetzMngr != nullptr ? gNetzMngr->TotalRecCount(0) : 0;
    if (count == expected)
        Log->Printf(LOG_MAIN, "OK: %d Elements in Network\n", count);
    else
        Log->Printf(LOG_ERROR, "#### ERROR: %d Elements in Network / %d Expected\n", count, expected);
    ++TestsDone;
    if (count != expected)
        ++Errors;
    ClearEvents();
}

void CTestStatus::LogTableCounts()
{
    if (gNetzMngr == nullptr)
        return;
    for (int typ = 1; typ <= gNetzMngr->mMaxObj; ++typ) {
        CKyxObjArr* arr = gNetzMngr->mObjects[size_t(typ)];
        if (arr == nullptr || arr->mDB == nullptr || !arr->mDB->HasFile())
            continue;
        Log->Printf(LOG_MAIN, "    %s (%s): %d records\n", arr->mDB->FileName(), arr->Desc() ? arr->Desc()->Name() : "?",
                    int(arr->mDB->RecCount()));
    }
}

void CTestStatus::DoneNoCheck()
{
    Log->Printf(LOG_MAIN, "Done - No Check\n");
    ++TestsDone;
    ClearEvents();
}

void CTestStatus::CheckResult(uint16_t mngr, int objNo, CFldRef& fld, double expected, double tolerance)
{
    CKyxObjArr* arr = gNetzMngr != nullptr ? gNetzMngr->Obj(mngr) : nullptr;
    auto* obj = arr != nullptr ? dynamic_cast<CGraficObjwDB*>(arr->GetObj(objNo)) : nullptr;
    CKyxDbObj* db = arr != nullptr ? arr->DB() : nullptr;
    if (obj == nullptr || db == nullptr) {
        Error("### ERROR Unexpected result %u %d: no such object", unsigned(mngr), objNo);
        return;
    }
    const double actual = obj->dGetFld(fld);
    // Scratch room beyond the field size: the texts are cut to it after.
    char scratch[1024] = {};
    char expectedText[kFieldSize];
    char actualText[kFieldSize];
    CopyBounded(expectedText, sizeof expectedText, db->FormatFldVal(fld.GetFldNoInDB(db), expected, scratch));
    std::memset(scratch, 0, sizeof scratch);
    CopyBounded(actualText, sizeof actualText, obj->GetStr(fld, scratch));
    // Against an expected 0 only an exact 0 passes.
    const double deviation = expected == 0.0 ? (actual == 0.0 ? 0.0 : HUGE_VAL)
                                             : std::fabs(actual - expected) / std::fabs(expected);
    // Written so that a value that is not a number fails too.
    if (!(deviation <= tolerance)) {
        Log->Printf(LOG_ERROR, "### ERROR Unexpected result %s %d: %s is %s instead of %s\n",
                    arr->Desc() ? arr->Desc()->Name() : "?", objNo, fld.Name(), actualText, expectedText);
        ++Errors;
    }
}

void CTestStatus::CloseAndShowLog()
{
    if (StatusWin)
        (void)StatusWin->Close();
    if (Log)
        Log->CloseAndShow(0, 0);
}
