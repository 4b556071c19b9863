// The time labels of the result archive: the text a stored time carries
// in the TIME field of the result tables, and the stored form of a
// simulation time (relative to the calculation date).
#pragma once

#include "SOURCE/base/KyxTTime.h"

#include <string>

// A dated time gives "yyyymmddhhmm"; a relative time of a storm-water
// network is dated to 1 January 2004 first; any other relative time gives
// its hours as hours.minutes ("%05.02f": 00.15, 25.30).
std::string FormatResultTimeLabel(const CTTime& time, bool stormWater);
// The label of the open network (storm water by its medium).
std::string ResultTimeLabel(const CTTime& time);

// Unless the time is dated and force is 0, the relative time whose days
// are the whole days from calcDate's day to the time's day, with the
// time's hour and minute; a relative time stays as it is.
CTTime ToSceneTime(const CTTime& time, int force, const CTTime& calcDate);
// The same against the open network's calculation time.
CTTime ToSceneTime(const CTTime& time, int force);
