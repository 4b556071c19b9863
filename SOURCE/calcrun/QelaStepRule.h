// The clock of the time-dependent simulation: the grid of stored times,
// the minimum step, the number of grid steps of a run and the rule that
// decides how far the next step goes.
#pragma once

#include "SOURCE/base/KyxTTime.h"

#include <cstdint>

// The grid step in minutes of the open network: QELASTEP (60 when 0); for
// storm-water networks the report step SWMSTPRPRT in minutes (15 when that
// gives 0).
int QelaStepMinutes();
// The minimum step in seconds: MINQELSTEP when positive, else 300.
int GetMinQelaStepSecs();

// A time is on the grid when its minute of the day is a multiple of the
// step.
bool IsOnQelaGrid(const CTTime& t, int stepMinutes);
// The next grid time after t (t plus one step when t is on the grid).
CTTime NextQelaGridTime(const CTTime& t, int stepMinutes);
// Seconds from one time to another (negative when `to` lies before).
int64_t QelaSecondsBetween(const CTTime& from, const CTTime& to);
// The seconds of a step from prev to now; a time of day that passed
// midnight gets 86400 added. A step still negative is reported as an
// internal error and taken as 0.
int32_t QelaDeltaSecs(const CTTime& prev, const CTTime& now);
// The grid steps of a run of `minutes` minutes: minutes / step, 0 .. 99.
int QelaGridStepsOf(int minutes, int stepMinutes);
// A start time of relative 24:00 (one day, 0:00) runs from 0:00.
CTTime QelaStartTime(const CTTime& start);

// What shortened a step.
enum class QelaStepCause : int { Grid = 0, Tank = 1, Event = 2 };

// The inputs of the step rule, all in seconds.
struct QelaStepInput {
    int32_t toGrid = 3600;        // to the next grid time (O)
    int32_t tankLimit = 0;        // the first tank limit, when tankFound
    bool tankFound = false;
    int32_t toEvent = 1000000;    // to the next event (P)
    bool rulesWouldFire = false;  // a control rule would change its target
    int32_t minStep = 300;
    bool endSameDate = false;     // the current time has the end time's date
    int64_t toEnd = 0;            // to the end time
};

struct QelaStepChoice {
    int32_t seconds = 0;
    QelaStepCause cause = QelaStepCause::Grid;
    bool shortened = false;       // the tank or event made the step shorter than O
};

// The step rule: the grid step, lowered by a tank limit or a nearer
// event, by the minimum step when a control rule would fire; then rounded
// to 3600 - k * minStep (at least minStep), never past the next grid time
// and never past the end time on its date.
QelaStepChoice QelaStepSeconds(const QelaStepInput& in);
