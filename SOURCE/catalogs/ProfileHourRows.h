// The hour table of the profile record dialog: one list row per point of
// the day curve, "hh:mm", a tab and the value in percent with "%".
#pragma once

#include "platform/kit/KitTypes.h"

#include <string>

// The value format of the rows: width and decimals (both at least 0).
struct HourValueFormat {
    int Width = 0;
    int Decimals = 0;
};

// The format from a field's width and decimals: each less 2 (the values
// are shown in percent), never below 0.
HourValueFormat HourFormatOfField(int FldWidth, int FldDecimals);
// The value (percent) in the row format.
std::string HourValueText(const HourValueFormat& Format, double Percent);
// The text of a row.
std::string HourRowText(const HourValueFormat& Format, double Time, double Percent);
// The time of a row or an edit: "hh:mm" read as the number hh.mm.
double HourTimeOfText(std::string Text);
// Row Row of List: false when it does not exist or has no tab.
bool GetHourRow(WINDOW List, int Row, double& Time, double& Percent);
// Rewrites row Row (removed and inserted at its place, the selection
// kept), or appends the row when Row is no row.
void SetHourRow(WINDOW List, int Row, const HourValueFormat& Format, double Time, double Percent);
// Sorts the rows by time; of rows of one time only the first stays. The
// row with the text selected before is selected again.
void SortHourRows(WINDOW List);
