// The points of a consumption profile's hourly curve as the profile
// catalogue stores them: the value columns S0 to S23 beside the time
// columns T0 to T23 (or the full hours where the table has no time
// columns), then further pairs of value and time columns after S24.
#pragma once

class CDbObj;

// The I-th point (from 0) of the current record's hourly curve: Value and
// Time (hh.mm). For I below 24 the time is the hour I when the table has no
// time columns or, for I of 1 and more, when the time field is blank or 0.
// 0, or -1 when the value field is blank or the columns run out.
int ReadProfileHourPair(CDbObj& Table, int I, float& Value, float& Time);
