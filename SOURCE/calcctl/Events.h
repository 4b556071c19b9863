// Time events: timed writes of a value into a field of an object. The
// event log, the index of interpolated events, the seconds to the next
// event, the events due at a time of a time-dependent run, and the replay
// of the events before a calculation's start. Used on the program's thread
// only.
#pragma once

#include "SOURCE/base/KyxTTime.h"
#include "SOURCE/objects/ClientID.h"

#include <map>
#include <vector>

class CEventDummyObj;
class CLogFile;

// "Event.log" (log type 3) while a calculation command or a time-dependent
// run goes on; null otherwise. Events, rules, the balancing and the
// time-dependent driver write into it while it is open.
extern CLogFile* gEventLog;

// The interpolated events by target (object and field), each list in time
// order (equal times in insertion order).
using EventIndex = std::map<CClientIDEx, std::vector<CEventDummyObj*>>;
extern EventIndex gEventIndex;

// The number an event count takes when no event is ahead.
inline constexpr int NO_NEXT_EVENT = 1000000;

// Opens gEventLog when the network has events or control rules.
void PrepareEvents();
// Closes gEventLog and drops it.
void ReleaseEvents();
void ClearEventIndex();
// Rebuilds gEventIndex; unless quiet, checks every event and reports
// invalid targets and fields, targets with exactly one daily event and
// targets with interpolated and plain events mixed. 0.
int BuildEventIndex(int quiet);
int BuildEventIndexChecked();

// Seconds from now to the next plain event (undatedOnly: only events
// without date); NO_NEXT_EVENT when there is none. The event found gives
// its manager index and number through type and objNo (each may be null).
int NextEventSeconds(const CTTime& now, int undatedOnly, short* type, int* objNo);
int NextEventSecondsAt(const CTTime& now, int undatedOnly);

// Writes value (null: the event's VALUE) into the event's target field,
// logged into gEventLog; 0, or -1 for an invalid target or field.
int ApplyEventValue(CEventDummyObj* event, const char* value);
// ApplyEventValue, then one more in *count and the target registered as
// set in this step.
int ApplyEventCounted(CEventDummyObj* event, const char* value, int* count);
// Applies the events due at now: plain events at now or, with prev, in
// (prev, now]; interpolated events by their neighbours in time. The number
// of writes.
int ApplyDueEvents(const CTTime& now, const CTTime* prev, int undatedOnly);
// ApplyDueEvents for one step of a time-dependent run, with the status
// message of the count.
void ApplyEventsOfStep(const CTTime& now, const CTTime* prev);
// Replays the events before the simulation start: dated events before the
// day ahead of the start in time order, then the day before the start.
void ApplyEventsBeforeStart();
// The dated step header in gEventLog (the step time is the driver's).
void EventLogSectionHeader(const CTTime& now);
void FlushEventLog();
