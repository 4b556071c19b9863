// The drawing seam: the device-integer rule and the recorder that stands
// in for the output devices.
#include "SOURCE/draw/OutputDevice.h"

#include "SOURCE/base/DrawHooks.h"
#include "SOURCE/edit/Modes.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <mutex>
#include <utility>

int gExport = 0;
int gExportFactor = 1;
UserSizes gUserSizes;
DrawColors gDrawColors;
Colors gColors;

namespace {

std::mutex gRecordMutex;
std::vector<std::string> gRecord;

void Record(std::string line)
{
    std::lock_guard lock(gRecordMutex);
    gRecord.push_back(std::move(line));
}

} // namespace

int DevInt(double v)
{
    const bool small = gModes.OutDev == 1 && !gExport;
    const double lo = small ? -32768.0 : static_cast<double>(std::numeric_limits<int32_t>::min());
    const double hi = small ? 32767.0 : static_cast<double>(std::numeric_limits<int32_t>::max());
    return ClampDevInt(v, lo, hi);
}

int PlotTextPlace(int x, int y, float dirX, float dirY, int offset, int position, int symbolSize,
                  float maxWidth)
{
    char line[160];
    std::snprintf(line, sizeof line, "PlotTextPlace %d %d %g %g %d %d %d %g", x, y, dirX, dirY, offset,
                  position, symbolSize, maxWidth);
    Record(line);
    return 0;
}

int PlotTextDraw(const char* text)
{
    Record(std::string("PlotTextDraw ") + text);
    return -1;
}

int HcDevDrawPolyline(WINDOW /*win*/, int count, const PNT* points)
{
    std::string line = "HcDevDrawPolyline " + std::to_string(count);
    for (int i = 0; i < count; ++i)
        line += " (" + std::to_string(points[i].h) + "," + std::to_string(points[i].v) + ")";
    Record(line);
    return -1;
}

std::vector<std::string> TakeDrawRecord()
{
    std::lock_guard lock(gRecordMutex);
    return std::exchange(gRecord, {});
}

void RecordDrawCall(std::string line)
{
    Record(std::move(line));
}
