// The index of interpolated events and the checks of the events of a
// network: invalid targets and fields, a target with exactly one daily
// event, and interpolated and plain events mixed on one target.
#include "SOURCE/calcctl/Events.h"

#include "SOURCE/base/LogFile.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/calcctl/EventsPrivate.h"
#include "SOURCE/calcrun/MsgCollector.h"
#include "SOURCE/netmodel/GenFileParams.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/shell/StatusProgress.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>

namespace {

constexpr int kTxtFieldMissingStatus = 2757;
constexpr int kTxtTargetMissingStatus = 2759;
constexpr int kTxtOneDailyEvent = 3524;
constexpr int kTxtCollected = 3525;
constexpr int kTxtMixedEvents = 3561;
constexpr int kTxtFieldMissing = 3927;
constexpr int kTxtTargetMissing = 3928;
constexpr int kLevel = 3;

// What one target (by ID name) is given by the events.
struct TargetTally {
    CEventDummyObj* first = nullptr;
    int daily = 0;
    int interpolated = 0;
    int plain = 0;
};

const char* MngrName(uint16_t mngr)
{
    CKyxObjArr* arr = EventMngrArr(mngr);
    return arr ? arr->Name() : "";
}

// An invalid target or field: into the log and the status list; false.
bool CheckTarget(CEventDummyObj* e)
{
    char self[256] = {};
    e->Describe(self);
    char line[2048];
    CClientIDEx& target = e->mClientIDEx;
    if (!target.IsValid(nullptr, 1)) {
        std::snprintf(line, sizeof line, GetStr1(kTxtTargetMissing), self, target.Name());
        EventLogPrintf(STATUS_INFO, (std::string(line) + "\n").c_str());
        StatusLog2Msg(STATUS_ERROR, kLevel, GetStr1(kTxtTargetMissingStatus), e->TypeName(), int(e->ArrNo()),
                      target.Name());
        return false;
    }
    if (!target.IsFldValid(nullptr, 1)) {
        std::snprintf(line, sizeof line, GetStr1(kTxtFieldMissing), self, target.mFld.Name());
        EventLogPrintf(STATUS_INFO, (std::string(line) + "\n").c_str());
        char description[IDNAME_BUFSIZE + 64] = {};
        StatusLog2Msg(STATUS_ERROR, kLevel, GetStr1(kTxtFieldMissingStatus), e->TypeName(), int(e->ArrNo()),
                      target.mFld.Name(), target.Description(description, sizeof description));
        return false;
    }
    return true;
}

// Files the event under its target, after the events of the same or an
// earlier time.
void IndexEvent(CEventDummyObj* e)
{
    auto& list = gEventIndex[e->mClientIDEx];
    const auto at = std::upper_bound(list.begin(), list.end(), e, [](CEventDummyObj* a, CEventDummyObj* b) {
        return CTTimeLess(a->mEventTime, b->mEventTime);
    });
    list.insert(at, e);
}

bool StartHasDate()
{
    GenFileParams* gen = gNetzMngr ? gNetzMngr->GenData() : nullptr;
    return gen && gen->StartTime.IsAbsolute();
}

void ReportFinding(int textNo, CEventDummyObj* first, CMsgCollector& collector)
{
    const CClientIDEx& target = first->mClientIDEx;
    char line[1024];
    std::snprintf(line, sizeof line, GetStr1(textNo), MngrName(target.mTyp), int(target.mArrNo));
    EventLogPrintf(STATUS_WARNING, (std::string(line) + "\n").c_str());
    collector.Add(first->TypeName(), first->ArrNo());
}

} // namespace

int BuildEventIndex(int quiet)
{
    ClearEventIndex();
    std::map<std::string, TargetTally> tallies;
    const bool startDated = StartHasDate();
    ForEachEvent([&](CEventDummyObj* e) {
        e->RecordChanged(0);
        CClientIDEx& target = e->mClientIDEx;
        if (target.IsValid(nullptr, 1) && target.IsDeleted())
            return;
        TargetTally& tally = tallies[target.Name()];
        if (!tally.first)
            tally.first = e;
        ++(e->mInterpol ? tally.interpolated : tally.plain);
        const CTTime& t = e->mEventTime;
        if (t.mYear == 0 && t.mDay == 0 && t.mHour <= 23)
            ++tally.daily;
        // An event whose target or field is missing is never applied, so it
        // is not indexed either; only the report depends on quiet.
        const bool usable = quiet ? target.IsValid(nullptr, 1) && target.IsFldValid(nullptr, 1) : CheckTarget(e);
        if (usable && e->mInterpol && !(t.IsAbsolute() && !startDated))
            IndexEvent(e);
    });
    if (quiet)
        return 0;
    CMsgCollector mixed(kTxtCollected, STATUS_ERROR, kLevel, EVENTMNGR);
    CMsgCollector single(kTxtCollected, STATUS_ERROR, kLevel, EVENTMNGR);
    for (const auto& [name, tally] : tallies) {
        if (tally.daily == 1)
            ReportFinding(kTxtOneDailyEvent, tally.first, single);
        if (tally.interpolated > 0 && tally.plain > 0)
            ReportFinding(kTxtMixedEvents, tally.first, mixed);
    }
    (void)mixed.Report();
    (void)single.Report();
    return 0;
}

int BuildEventIndexChecked()
{
    return BuildEventIndex(0);
}
