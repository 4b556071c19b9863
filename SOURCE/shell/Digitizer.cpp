// Points from the digitizer tablet: collecting a tablet string up to its
// carriage return, reading its numbers, transforming them into world
// coordinates and handing them to the current interaction mode; the task
// window's polling timer.
#include "SOURCE/shell/Digitizer.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/draw/RubberRect.h"
#include "SOURCE/draw/RubberStroke.h"
#include "SOURCE/edit/Modes.h"
#include "SOURCE/shell/HandleLock.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/shell/OptionVarsMisc.h"
#include "SOURCE/views/StatusBar.h"
#include "platform/kit/App.h"
#include "platform/kit/Timer.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <limits>

namespace {

constexpr int kTxtSerialError = 1324;
constexpr int kTxtTooFewNumbers = 1325;
constexpr int kTxtTooLong = 1326;
constexpr int kMaxTaken = 255;
constexpr int kShownOfLong = 55;
constexpr long kPollMs = 200;

// The numbers of a tablet string as "%ld %ld %ld %ld" reads them: up to
// four whole numbers separated by blanks, the reading stopping at the first
// text that is none. Unlike sscanf a number outside the 32-bit range is no
// number at all: `count` is then -1.
struct TabletNumbers {
    std::array<int32_t, 4> Value{};
    int Count = 0;
};

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\r' || c == '\n';
}

TabletNumbers ReadTabletNumbers(const std::string& text)
{
    TabletNumbers n;
    const char* p = text.data();
    const char* end = p + text.size();
    while (n.Count < 4) {
        while (p < end && IsBlank(*p))
            ++p;
        const bool plus = p < end && *p == '+';
        const char* digits = plus ? p + 1 : p;
        if (plus && digits < end && *digits == '-')
            break;
        int64_t value = 0;
        const auto [next, ec] = std::from_chars(digits, end, value);
        if (ec == std::errc::invalid_argument)
            break;
        if (ec == std::errc::result_out_of_range || value < std::numeric_limits<int32_t>::min() ||
            value > std::numeric_limits<int32_t>::max()) {
            n.Count = -1;
            break;
        }
        n.Value[size_t(n.Count++)] = int32_t(value);
        p = next;
    }
    return n;
}

// Refuses a string without three numbers: the digitizer stops.
void RefuseString(const std::string& text, const TabletNumbers& n)
{
    DigiStop();
    MessageDlog(GetStr1(kTxtTooFewNumbers), text.c_str());
    TraceMsg(0, "DigiConvert: %ld, %ld, %ld, %ld (%d)\n", long(n.Value[0]), long(n.Value[1]), long(n.Value[2]),
             long(n.Value[3]), n.Count);
}

// The tablet point (x, y) in world coordinates.
CWorldPoint TabletToWorld(double x, double y)
{
    const DigiData& d = gDigiData;
    const double dx = x - d.x1;
    const double dy = y - d.y1;
    const double u = dx * d.Cos + dy * d.Sin;
    const double v = dy * d.Cos - dx * d.Sin;
    return CWorldPoint(u * d.ScaleX + d.x1Wrld, v * d.ScaleY + d.y1Wrld);
}

// A completed string: 1 with the point, or 0 when it was refused.
int ConvertString(CWorldPoint& point)
{
    TraceMsg(0, "Got Digistring \"%s\"\n", gDigiString.c_str());
    const TabletNumbers n = ReadTabletNumbers(gDigiString);
    if (n.Count < 3) {
        const std::string text = gDigiString;
        RefuseString(text, n);
        return 0;
    }
    gDigiData.xRaw = float(n.Value[0]);
    gDigiData.yRaw = float(n.Value[1]);
    point = TabletToWorld(gDigiData.xRaw, gDigiData.yRaw);
    gDigiInput = n.Value[2];
    gDigiString.clear();
    TraceMsg(2, "\"String flushed\n");
    DigiBlinkStatus(0);
    return 1;
}

void RefuseLongString()
{
    const std::string shown = gDigiString.substr(0, kShownOfLong);
    DigiStop();
    TraceMsg(0, "DigiString = %s\n", shown.c_str());
    MessageDlog(GetStr1(kTxtTooLong), shown.c_str());
}

void StopPollTimer()
{
    if (gApplState.SpareTimerId == -1)
        return;
    xvt_timer_destroy(gApplState.SpareTimerId);
    gApplState.SpareTimerId = -1;
}

void StartPollTimer()
{
    if (gApplState.SpareTimerId != -1)
        return;
    const auto task = reinterpret_cast<WINDOW>(xvt_vobj_get_attr(NULL_WIN, ATTR_TASK_WINDOW));
    const long id = task ? xvt_timer_create(task, kPollMs) : XVT_TIMER_ERROR;
    if (id == XVT_TIMER_ERROR) {
        TraceMsg(0, "DigiFollowOpMode: the digitizer's timer cannot be created\n");
        return;
    }
    gApplState.SpareTimerId = id;
}

} // namespace

int DigiConvert(CWorldPoint& point)
{
    if (const int error = gDigiPort.Errors(); error != 0) {
        DigiStop();
        MessageDlog(GetStr1(kTxtSerialError), error);
        return -1;
    }
    // One character at a time, so that what follows a carriage return
    // stays in the port for the next call.
    bool lit = false;
    for (int taken = 0; taken < kMaxTaken; ++taken) {
        char c = 0;
        if (gDigiPort.Read(&c, 1) != 1)
            break;
        if (!lit) {
            TraceMsg(2, "Digi: \"");
            DigiBlinkStatus(1);
            lit = true;
        }
        TraceMsg(2, "%c", c);
        if (c == '\r')
            return ConvertString(point);
        if (c == '\n')
            continue;
        gDigiString += c == ',' ? ' ' : c;
        if (gDigiString.size() > DIGI_MAX_STRING) {
            RefuseLongString();
            return -1;
        }
    }
    if (lit) {
        DigiBlinkStatus(0);
        TraceMsg(2, "\"Done\n");
    }
    return 0;
}

void DigiTimerPoll()
{
    TraceMsg(2, "DigiTimerPoll: %s\n", gDigiPort.IsOpen() ? "reading the tablet" : "no port is open");
    // The point dialog reads the tablet itself while it is open.
    if (!gDigiPort.IsOpen() || DigiPointDlogOpen())
        return;
    CWorldPoint pnt;
    if (DigiConvert(pnt) != 1)
        return;
    {
        CHandleLock lock;
        TraceMsg(0, "Adding Element; x = %f, y = %f, gOptnDigi.Input = %d\n", pnt.x, pnt.y, gDigiInput);
        EraseRubberRect();
        EraseRubberStroke();
        if (gModes.CurMode)
            (void)gModes.CurMode->MouseClick(pnt, gDigiInput);
    }
    gDigiInput = 0;
}

void DigiFollowOpMode(int mode)
{
    if (mode == 0) {
        StopPollTimer();
        return;
    }
    if (!gOptnDigi.Active)
        return;
    DigiFlushInput();
    StartPollTimer();
}
