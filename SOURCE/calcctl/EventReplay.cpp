// The replay of the events before a calculation's start, so that the
// calculation starts from the state the events have produced: the dated
// events up to one day before the start in time order, then that day
// walked from event to event, then the events at the start itself.
#include "SOURCE/calcctl/Events.h"

#include "SOURCE/base/LogFile.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/calcctl/EventsPrivate.h"
#include "SOURCE/calcctl/Rules.h"
#include "SOURCE/calcrun/CalcRunState.h"
#include "SOURCE/netmodel/GenFileParams.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/shell/StatusProgress.h"

#include <cstdint>
#include <cstdio>
#include <map>

namespace {

constexpr int kTxtReplayStart = 3922;
constexpr int kTxtReplayEnd = 3599;
constexpr int kTxtReplayProgress = 3859;
constexpr int kTxtEventsApplied = 5025;
constexpr int kSecondsPerDay = 86400;
constexpr int kLevel = 3;

void LogTime(const char* format, const CTTime& t, int kind)
{
    if (!gEventLog)
        return;
    char text[64];
    gEventLog->Printf(STATUS_INFO, format, t.FormatLocal(text, sizeof text, kind));
}

// The dated plain events by their minute (equal minutes in table order).
std::multimap<int32_t, CEventDummyObj*> DatedPlainEvents()
{
    std::multimap<int32_t, CEventDummyObj*> dated;
    ForEachEvent([&](CEventDummyObj* e) {
        if (e->mEventTime.IsAbsolute() && !e->mInterpol)
            dated.emplace(e->mEventTime.Minutes(0), e);
    });
    return dated;
}

// Writes the dated events earlier than t; the number written.
int ApplyDatedBefore(const std::multimap<int32_t, CEventDummyObj*>& dated, const CTTime& t)
{
    int count = 0;
    const CEventDummyObj* last = nullptr;
    for (const auto& [minute, e] : dated) {
        if (CTTimeGreaterEq(e->mEventTime, t))
            break;
        if (!last || CTTimeNotEqual(last->mEventTime, e->mEventTime))
            LogTime("%s:\n", e->mEventTime, 4);
        last = e;
        (void)ApplyEventValue(e, nullptr);
        ++count;
    }
    return count;
}

// Walks one day from t from event to event; the number of writes.
int WalkDay(CTTime t, bool moreEvents)
{
    int count = 0;
    int64_t total = 0;
    GenFileParams* gen = gNetzMngr->GenData();
    for (;;) {
        if (moreEvents)
            LogTime("\n%s:\n", t, 5);
        count += ApplyDueEvents(t, nullptr, 0);
        ClearRuleTargets();
        const int d = NextEventSecondsAt(t, 0);
        total += d;
        // No event ahead: nothing more can become due on the walk.
        if (d >= NO_NEXT_EVENT)
            break;
        if (total >= kSecondsPerDay && !(double(gen->ZEITVON) * 3600.0 > double(total)))
            break;
        t.Add(0, 0, d / 60, 1);
    }
    return count;
}

} // namespace

void ApplyEventsBeforeStart()
{
    GenFileParams* gen = gNetzMngr ? gNetzMngr->GenData() : nullptr;
    if (!gen || EventCount() == 0)
        return;
    EventLogPrintf(STATUS_INFO, (std::string(GetStr1(kTxtReplayStart)) + "\n").c_str());
    (void)StatusProgress(0, 0, 0, 0, "%s", GetStr1(kTxtReplayProgress));
    const auto dated = DatedPlainEvents();
    const CTTime start = gen->StartTime;
    CTTime t = start;
    t.Add(-1, 0, 0, 1);
    int count = ApplyDatedBefore(dated, t);
    (void)BuildEventIndex(gCalcRunState.Qela);
    count += WalkDay(t, EventCount() > int(dated.size()) && gEventLog);
    if (gen->QELCLSTART || !gen->QelaRunning) {
        LogTime("\n%s:\n", start, 5);
        count += ApplyDueEvents(start, nullptr, 0);
    }
    ClearEventIndex();
    EventLogPrintf(STATUS_INFO, (std::string(GetStr1(kTxtReplayEnd)) + "\n").c_str());
    if (count > 0)
        StatusLog2Msg(STATUS_INFO, kLevel, GetStr1(kTxtEventsApplied), count, EventTypeName());
}
