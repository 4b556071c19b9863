// The scenes and inputs of the time-dependent simulation: the reserved
// scene times, storing the working fields into a simulation scene, the
// inputs of a step and the text search of the solver.
#include "SOURCE/calcrun/QelaSimulate.h"

#include "SOURCE/calcrun/QelaRun.h"

#include "SOURCE/base/ResStrings.h"
#include "SOURCE/calcctl/Events.h"
#include "SOURCE/conflists/SceneList.h"
#include "SOURCE/netmodel/GenFileParams.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/shell/OptionVarsTool.h"
#include "SOURCE/shell/StatusProgress.h"

#include <cstring>

int gQelaLastStep = 0;

namespace {

constexpr int kTxtStoringScene = 2760;
constexpr int kNewSceneMode = 2;
constexpr int kFindOrMakeMode = 1;

CTTime ReservedTime(int minutes)
{
    CTTime t;
    t.SetRel(0, -99, minutes, 0);
    t.NormalizeClock();
    return t;
}

} // namespace

CTTime QelaAccumulatorTime()
{
    return ReservedTime(1);
}

CTTime QelaSavedStateTime()
{
    return ReservedTime(5);
}

void ApplyInputsOfTime(const CTTime& t, const CTTime* prev, const GenFileParams& snapshot, GenFileParams& saved)
{
    if (!gNetzMngr)
        return;
    saved = *gNetzMngr->GenData();
    EventLogSectionHeader(t);
    ApplyEventsOfStep(t, prev);
    (void)gNetzMngr->ReadGenData();
    gNetzMngr->GenData()->QFAK = snapshot.QFAK;
}

int StoreSceneOfTime(const CTTime& sceneTime, double factor)
{
    (void)StatusProgress(0, 0, 0, 0, "%s", GetStr1(kTxtStoringScene));
    const int no = FindQelaScene(sceneTime, factor == 0.0 ? kNewSceneMode : kFindOrMakeMode);
    if (no < 0)
        return -1;
    // A scene store with factor 1 copies; the accumulation adds, so one
    // hour's weight goes in as two halves.
    const int result = factor == 1.0 ? (StoreScene(no, 0.5) | StoreScene(no, 0.5)) : StoreScene(no, factor);
    if (result != 0)
        return -1;
    if (gCalcOptions.AnimateOpti)
        RebuildSceneFields();
    return 0;
}

namespace qela {

GenFileParams& Gen()
{
    return *gNetzMngr->GenData();
}

bool IsGasNetwork()
{
    return Gen().BaseMedi == 'G' || Gen().Medi == 'G';
}

std::string TimeText(const CTTime& t, int kind)
{
    char buf[64] = {};
    CTTime copy = t;
    copy.NormalizeClock();
    return copy.Format(buf, sizeof buf, kind);
}

} // namespace qela

int StrPos(const char* text, const char* pattern)
{
    if (!text)
        return 0;
    if (!pattern || !*pattern)
        return int(std::strlen(text));
    const char* hit = std::strstr(text, pattern);
    return hit ? int(hit - text) + 1 : 0;
}
