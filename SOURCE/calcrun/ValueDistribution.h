// The value distribution chart of the table editor: how the values of one
// numeric column of the records the editor shows are spread, as a
// histogram of 50 classes between the smallest and the largest value, in
// the chart window of type 10 for the editor's element type.
#pragma once

#include <array>
#include <cstdint>
#include <span>

class CChartWin;

inline constexpr int NUMSAMPLES = 50;

// The classes of a set of values. Values of 0 are only counted; the other
// values fall into the classes from their minimum upward, each of width
// (maximum - minimum) / 49 (1 when all values are equal), so that the
// maximum lands in the last class.
struct ValueHistogram {
    std::array<int32_t, NUMSAMPLES> counts{};
    int32_t zeros = 0;   // values that were 0
    int32_t values = 0;  // values other than 0, the classes' total
    double minimum = 0;
    double maximum = 0;
    double width = 1;    // class width
    int32_t largest = 0; // the largest class count
    // Without a value other than 0 the classes have no range: nothing to
    // draw.
    bool HasRange() const { return values > 0; }
};

ValueHistogram BuildValueHistogram(std::span<const double> values);

// The histogram of the current editor's current field (field 1 when none
// is set) as a new chart of the window: 1 when a chart was drawn, 0 when
// there was nothing to draw (no editor, no such field, no lines, or only
// values of 0).
int DrawValueDistribution();
// Menu-state test of the command: 1 when it is not available now, else 0.
int ValueDistributionUnavailable(int cmd);

// The chart of a histogram added to win: the bars, the marker of the zero
// values, texts and scale settings. fieldName and unit describe the
// column, format is its print format, title the editor's name. false
// (after the assertion) when the chart cannot be made.
bool AddValueDistributionChart(CChartWin& win, const ValueHistogram& h, const char* title, const char* fieldName,
                               const char* unit, const char* format);
