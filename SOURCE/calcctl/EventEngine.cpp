// The event engine: the event log, the seconds to the next event, and the
// plain and interpolated events due at a time of a time-dependent run.
#include "SOURCE/calcctl/Events.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/LogFile.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/calcctl/EventClock.h"
#include "SOURCE/calcctl/EventsPrivate.h"
#include "SOURCE/calcctl/Rules.h"
#include "SOURCE/netmodel/GenFileParams.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/shell/StatusProgress.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

CLogFile* gEventLog = nullptr;
EventIndex gEventIndex;

namespace {

constexpr int kEventLogType = 3;
constexpr int kTxtEventsApplied = 5025;
constexpr int kLevel = 3;

std::unique_ptr<CLogFile>& EventLogOwner()
{
    static std::unique_ptr<CLogFile> owner;
    return owner;
}

int32_t MngrCount(uint16_t mngr)
{
    CKyxObjArr* arr = EventMngrArr(mngr);
    return arr ? arr->Count() : 0;
}

// Plain events skip: dated ones when only undated count, invalid targets
// and interpolated events.
bool SkipPlain(CEventDummyObj* e, int undatedOnly)
{
    return (undatedOnly && e->mEventTime.IsAbsolute()) || !e->mClientIDEx.IsValid(nullptr, 1) || e->mInterpol;
}

// A day-offset event (hours beyond a day) is due on the day whose distance
// from the calculation date equals its day count.
bool DayOffsetDue(CEventDummyObj* e, const CTTime& now)
{
    CTTime offset;
    offset.SetRel(0, e->mEventTime.mHour, e->mEventTime.mMinute, 0);
    CTTime today = now;
    today.UtcToLocal();
    CTTime calcDay;
    if (GenFileParams* gen = gNetzMngr ? gNetzMngr->GenData() : nullptr)
        calcDay = gen->CalcTime;
    calcDay.UtcToLocal();
    return offset.mDay == today.mDay - calcDay.mDay;
}

// Whether a plain event's time falls on now, or into (prev, now].
bool PlainDue(CEventDummyObj* e, const CTTime& now, const CTTime* prev)
{
    const CTTime& at = e->mEventTime;
    if (IsDailyTime(at) && now.IsAbsolute() && (!prev || prev->IsAbsolute()))
        return DailyDue(now, prev, at) != 0;
    if (CTTimeEqual(at, now))
        return true;
    return prev && CTTimeGreater(at, *prev) && CTTimeLessEq(at, now);
}

int ApplyPlainEvents(const CTTime& now, const CTTime* prev, int undatedOnly)
{
    int count = 0;
    ForEachEvent([&](CEventDummyObj* e) {
        if (SkipPlain(e, undatedOnly))
            return;
        if (e->mEventTime.mHour > 24) {
            if (undatedOnly || !DayOffsetDue(e, now))
                return;
        }
        if (e->mEventTime.IsAbsolute() && !now.IsAbsolute())
            return;
        if (PlainDue(e, now, prev))
            (void)ApplyEventCounted(e, nullptr, &count);
    });
    return count;
}

// The neighbours in time of now in one target's list: the last event not
// later than now (wrapping to yesterday's last daily one) and the first
// later one (wrapping to tomorrow's first daily one).
void Neighbours(const std::vector<CEventDummyObj*>& list, const CTTime& now, CEventDummyObj*& prev,
                CEventDummyObj*& next)
{
    prev = nullptr;
    next = nullptr;
    for (CEventDummyObj* e : list) {
        if (!CTTimeGreater(e->mEventTime, now))
            prev = e;
        else if (!next)
            next = e;
    }
    if (!prev && !list.empty() && !list.back()->mEventTime.IsAbsolute())
        prev = list.back();
    if (!next)
        for (CEventDummyObj* e : list)
            if (!e->mEventTime.IsAbsolute()) {
                next = e;
                break;
            }
    if (prev == next)
        next = nullptr;
}

int32_t MinutesBetween(const CTTime& later, const CTTime& earlier)
{
    CTTime diff;
    CTTimeSub(&diff, later, earlier);
    return diff.Minutes(0);
}

// Writes the value between prev and next at now; false when the offsets
// do not span a time (the pass ends).
bool Interpolate(CEventDummyObj* prev, CEventDummyObj* next, const CTTime& now, int* count)
{
    const float a = std::strtof(EventValueText(prev).c_str(), nullptr);
    const float b = std::strtof(EventValueText(next).c_str(), nullptr);
    float f = a;
    const int32_t off1 = MinutesBetween(now, prev->mEventTime);
    if (off1 != 0) {
        int32_t off2 = MinutesBetween(next->mEventTime, now);
        float o1 = float(off1 < 0 ? off1 + 1440 : off1);
        float o2 = float(off2 < 0 ? off2 + 1440 : off2);
        if (!(o1 + o2 > 0.f)) {
            AssertFailed("off1 + off2 > 0.f", __FILE__, __LINE__);
            return false;
        }
        f = a + (b - a) * o1 / (o1 + o2);
    }
    char t0[64], t1[64], t2[64];
    TraceMsg(1, "%s Prev = %s->%f, Next = %s->%f => f = %f\n", now.Format(t0, sizeof t0, 0),
             prev->mEventTime.Format(t1, sizeof t1, 0), double(a), next->mEventTime.Format(t2, sizeof t2, 0),
             double(b), double(f));
    char text[64];
    std::snprintf(text, sizeof text, "%f", double(f));
    (void)ApplyEventCounted(next, text, count);
    return true;
}

int ApplyInterpolatedEvents(const CTTime& now, int* count)
{
    for (auto& [target, list] : gEventIndex) {
        CEventDummyObj* prev = nullptr;
        CEventDummyObj* next = nullptr;
        Neighbours(list, now, prev, next);
        if (prev && next) {
            if (!Interpolate(prev, next, now, count))
                return -1;
        } else if (prev || next) {
            (void)ApplyEventCounted(prev ? prev : next, nullptr, count);
        }
    }
    return 0;
}

} // namespace

CKyxObjArr* EventMngrArr(uint16_t mngr)
{
    if (!gNetzMngr || mngr >= gNetzMngr->mObjects.size())
        return nullptr;
    return gNetzMngr->mObjects[mngr];
}

int EventCount()
{
    return MngrCount(EVENTMNGR);
}

const char* EventTypeName()
{
    CKyxObjArr* arr = EventMngrArr(EVENTMNGR);
    return arr && arr->Desc() ? arr->Desc()->Name() : "";
}

std::string EventValueText(CEventDummyObj* e)
{
    CFldRef value("VALUE");
    char text[256] = {};
    e->GetStr(value, text);
    return text;
}

void EventLogPrintf(int kind, const char* text)
{
    if (gEventLog)
        gEventLog->Printf(kind, "%s", text);
}

void PrepareEvents()
{
    if (gEventLog || (EventCount() == 0 && MngrCount(kRuleMngr) == 0))
        return;
    EventLogOwner() = std::make_unique<CLogFile>(kEventLogType, 0, LOGF_NOTCURRENT);
    gEventLog = EventLogOwner().get();
}

void ReleaseEvents()
{
    gEventLog = nullptr;
    EventLogOwner().reset();
}

void ClearEventIndex()
{
    gEventIndex.clear();
}

int CEventDummyObj::SecondsUntil(const CTTime& now)
{
    if (IsDailyTime(mEventTime) && now.IsAbsolute())
        return int(SecondsToDaily(now, mEventTime));
    CTTime diff;
    CTTimeSub(&diff, mEventTime, now);
    int d = diff.Minutes(0) * 60;
    if (!mEventTime.IsAbsolute() && mEventTime.mHour < 24 && d < 0)
        d += 86400;
    return d;
}

int NextEventSeconds(const CTTime& now, int undatedOnly, short* type, int* objNo)
{
    int best = NO_NEXT_EVENT;
    ForEachEvent([&](CEventDummyObj* e) {
        if (SkipPlain(e, undatedOnly))
            return;
        const int s = e->SecondsUntil(now);
        if (s > 0 && s < best) {
            best = s;
            if (type)
                *type = short(e->MngrIndex());
            if (objNo)
                *objNo = e->ArrNo();
        }
    });
    return best;
}

int NextEventSecondsAt(const CTTime& now, int undatedOnly)
{
    return NextEventSeconds(now, undatedOnly, nullptr, nullptr);
}

int ApplyEventValue(CEventDummyObj* event, const char* value)
{
    const std::string own = value ? std::string() : EventValueText(event);
    return event->SetLinkedFieldValue(value ? value : own.c_str(), gEventLog);
}

int ApplyEventCounted(CEventDummyObj* event, const char* value, int* count)
{
    const int result = ApplyEventValue(event, value);
    ++*count;
    (void)RegisterRuleTarget(event, event->mClientIDEx);
    return result;
}

int ApplyDueEvents(const CTTime& now, const CTTime* prev, int undatedOnly)
{
    if (EventCount() == 0)
        return 0;
    int count = ApplyPlainEvents(now, prev, undatedOnly);
    (void)ApplyInterpolatedEvents(now, &count);
    return count;
}

void ApplyEventsOfStep(const CTTime& now, const CTTime* prev)
{
    if (const int count = ApplyDueEvents(now, prev, 0); count > 0)
        StatusLog2Msg(STATUS_INFO, kLevel, GetStr1(kTxtEventsApplied), count, EventTypeName());
}

void EventLogSectionHeader(const CTTime& /*now*/)
{
    // The header shows the driver's step time, which it set to now.
    if (gEventLog)
        LogSectionHeader(gEventLog, "%s", "");
}

void FlushEventLog()
{
    if (!gEventLog)
        return;
    if (!gEventLog->MainFile()) {
        AssertFailed("mFile", __FILE__, __LINE__);
        return;
    }
    std::fflush(gEventLog->MainFile());
}
