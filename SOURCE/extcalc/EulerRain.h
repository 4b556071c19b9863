// The design rains of storm-water networks: named block rains of twelve
// depths at a fixed interval, kept in the design-rain catalogue
// ("Euler.DBF"). The chosen one is loaded into the general parameters for
// the rain runoff; the storm-water input file takes them as rain gauges and
// time series.
#pragma once

#include <cstddef>
#include <cstdio>

struct GenFileParams;

// Depths of a design rain, one per interval.
inline constexpr int EULER_DEPTHS = 12;
// Catalogue columns: the name, a second text, the interval in minutes and
// the first of the twelve depths in mm.
inline constexpr int EULERFLD_NAME = 1;
inline constexpr int EULERFLD_TEXT = 2;
inline constexpr int EULERFLD_INTERVAL = 3;
inline constexpr int EULERFLD_DEPTH = 4;

// Loads the series named EULERNAME into the interval and depths of Params
// (both 0 first): 0 when found; -1 when the catalogue cannot be opened or
// has no such series (message 2973 with the name, which is only logged
// while messages are suppressed).
int LoadEulerRain(GenFileParams& Params);

// Replaces Name (a buffer of Size bytes) by the series name of the design
// rain: "TS_" and the name without its outer blanks, blanks and commas
// turned into "$", cut to the buffer. Gives Name, or null (Name unchanged)
// for a blank name.
char* EulerSeriesName(char* Name, size_t Size = 256);

// Writes the "[RAINGAGES]" section (the series chosen by the open network,
// or every series when All is set) and the "[TIMESERIES]" section (every
// series) of the storm-water input file. 0; -1 when the catalogue cannot
// be opened (nothing written) or the file refuses the writing.
int WriteEulerRainSections(std::FILE* File, int All);
