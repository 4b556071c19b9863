// The clock of the time-dependent simulation: grid, minimum step, grid
// steps, step lengths across midnight and the rule for the next step.
#include "SOURCE/calcrun/QelaStepRule.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/netmodel/GenFileParams.h"
#include "SOURCE/netmodel/NetzManager.h"

#include <algorithm>

namespace {

constexpr int kDefaultStepMinutes = 60;
constexpr int kDefaultStormStepMinutes = 15;
constexpr int kDefaultMinStepSecs = 300;
constexpr int kMaxGridSteps = 99;
constexpr int32_t kDaySecs = 86400;
constexpr int32_t kHourSecs = 3600;

const GenFileParams* Gen()
{
    return gNetzMngr ? gNetzMngr->GenData() : nullptr;
}

int MinuteOfDay(const CTTime& t)
{
    CTTime copy = t;
    copy.NormalizeClock();
    return copy.mHour * 60 + copy.mMinute;
}

int CompareFlags(const CTTime& a, const CTTime& b)
{
    return a.HasDay() != b.HasDay() ? 2 : 0;
}

} // namespace

int QelaStepMinutes()
{
    const GenFileParams* gen = Gen();
    if (!gen)
        return kDefaultStepMinutes;
    if (gen->Medi == 'S') {
        const int step = int(gen->SWMSTPRPRT) / 60;
        return step != 0 ? step : kDefaultStormStepMinutes;
    }
    return gen->QELASTEP > 0 ? gen->QELASTEP : kDefaultStepMinutes;
}

int GetMinQelaStepSecs()
{
    const GenFileParams* gen = Gen();
    return gen && gen->MINQELSTEP > 0 ? gen->MINQELSTEP : kDefaultMinStepSecs;
}

bool IsOnQelaGrid(const CTTime& t, int stepMinutes)
{
    return stepMinutes > 0 && MinuteOfDay(t) % stepMinutes == 0;
}

CTTime NextQelaGridTime(const CTTime& t, int stepMinutes)
{
    CTTime next = t;
    if (stepMinutes <= 0)
        return next;
    next.Add(0, 0, stepMinutes - MinuteOfDay(t) % stepMinutes, 1);
    return next;
}

int64_t QelaSecondsBetween(const CTTime& from, const CTTime& to)
{
    const int flags = CompareFlags(from, to);
    return to.Seconds(flags) - from.Seconds(flags);
}

int32_t QelaDeltaSecs(const CTTime& prev, const CTTime& now)
{
    int64_t d = QelaSecondsBetween(prev, now);
    if (d < 0)
        d += kDaySecs;
    if (d < 0) {
        (void)InternalError("gNetzMngr->GenData()->qelaDeltaSecs >= 0", int32_t(d), __FILE__, __LINE__);
        return 0;
    }
    return int32_t(d);
}

int QelaGridStepsOf(int minutes, int stepMinutes)
{
    if (stepMinutes <= 0 || minutes <= 0)
        return 0;
    return std::min(minutes / stepMinutes, kMaxGridSteps);
}

CTTime QelaStartTime(const CTTime& start)
{
    if (!start.IsAbsolute() && start.mDay == 1 && start.mHour == 0 && start.mMinute == 0 && start.mSecond == 0) {
        CTTime zero;
        zero.SetRel(0, 0, 0, 0);
        return zero;
    }
    return start;
}

QelaStepChoice QelaStepSeconds(const QelaStepInput& in)
{
    QelaStepChoice out;
    const int32_t minStep = std::max<int32_t>(in.minStep, 1);
    int32_t s = in.toGrid;
    if (in.tankFound && in.tankLimit < s) {
        s = in.tankLimit;
        out.cause = QelaStepCause::Tank;
    }
    if (in.toEvent < s) {
        s = in.toEvent;
        out.cause = QelaStepCause::Event;
    }
    out.shortened = s != in.toGrid;
    if (in.rulesWouldFire)
        s = std::min(s, minStep);
    int32_t q = kHourSecs;
    while (q > s && q > minStep)
        q -= minStep;
    s = std::max(q, minStep);
    if (s > in.toGrid)
        s = in.toGrid < 0 ? in.toGrid + kDaySecs : in.toGrid;
    if (in.endSameDate && in.toEnd < s)
        s = int32_t(std::max<int64_t>(in.toEnd, 0));
    out.seconds = s;
    return out;
}
