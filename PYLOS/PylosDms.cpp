// Angles in degrees, minutes and seconds.
#include "PYLOS/Pylos.h"

#include <cmath>

namespace {

void PylosSplitDms(double value, int& degrees, int& minutes, double& seconds)
{
    degrees = static_cast<int>(std::trunc(value));
    const double m = (value - degrees) * 60;
    minutes = static_cast<int>(std::trunc(m));
    seconds = (m - minutes) * 60;
}

} // namespace

double PylosDmsToDeg(int degrees, int minutes, double seconds)
{
    return degrees + minutes / 60.0 + seconds / 3600.0;
}

void PylosDegToDms(double value, int decimals, int& degrees, int& minutes, double& seconds)
{
    PylosSplitDms(value, degrees, minutes, seconds);
    if (decimals <= 0)
        return;
    // Seconds that would print as 60 in that many decimals: the value is
    // raised by half a unit of the last decimal and split again.
    const double h = 5 / std::pow(10.0, decimals + 1);
    if (seconds >= 60 - h && seconds < 60)
        PylosSplitDms(value + h / 3600, degrees, minutes, seconds);
}
