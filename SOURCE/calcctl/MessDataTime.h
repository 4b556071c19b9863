// The network's consumptions and measuring points set to a time of day:
// the balancing runs for that time, and in the time-table mode every
// measuring point then takes the value its measurement data hold for that
// time, so a writer can step through the times of the loaded data.
#pragma once

#include "SOURCE/base/KyxTTime.h"

// The modes of SetMessDataTime.
inline constexpr int MESSMODE_BALANCING = 0; // the balancing applies the data as in a calculation
inline constexpr int MESSMODE_TIMETABLE = 2; // the loaded data are kept and each point takes its value at the time

// The mode in force, and setting it (the previous mode is returned).
int MessDataMode();
int SetMessDataMode(int Mode);

// Runs the balancing for the time of day of Time and, in the time-table
// mode, sets every measuring point with loaded values to the last value
// not later than Time (the first value when all are later); the points
// keep the values written. The loaded values stay for the next time. 0,
// or -1 when the balancing or a record failed.
int SetMessDataTime(const CTTime& Time);
