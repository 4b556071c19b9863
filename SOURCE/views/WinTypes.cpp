// The window-type table.
#include "SOURCE/views/WinTypes.h"

#include <array>

namespace {

constexpr std::array<const char*, kLastWinType + 1> kNames = {
    "*",          "MESSWIN",         "MAPWIN",         "LEGENDWIN",      "TOOLWIN",       "EDIWIN",
    "TEXTWIN",    "IMEXDEFWIN",      "RESULTTEXTWIN",  "READMETEXTWIN",  "OPTICHARTWIN",  "QELAWIN",
    "SPATIALCHARTWIN", "RESULTTEXTWIN2", "TIMECHARTWIN", "GRAFSUBWIN", "LAYERWIN",      "CLUSTERSTATWIN"};

std::array<int, kLastWinType + 1>& ShownFlags()
{
    static std::array<int, kLastWinType + 1> shown = [] {
        std::array<int, kLastWinType + 1> all{};
        all.fill(1);
        return all;
    }();
    return shown;
}

} // namespace

int IsWinTypeShown(int type)
{
    return type >= 1 && type <= kLastWinType ? ShownFlags()[size_t(type)] : 0;
}

void SetWinTypeShown(int type, int shown)
{
    if (type >= 1 && type <= kLastWinType)
        ShownFlags()[size_t(type)] = shown ? 1 : 0;
}

const char* WinTypeName(int type)
{
    return type >= 1 && type <= kLastWinType ? kNames[size_t(type)] : kNames[0];
}

bool HasWinMenuEntry(int type)
{
    return !(type >= 1 && type <= 5) && type != GRAFSUBWIN && type != LAYERWIN;
}

bool IsTopLevelType(int type)
{
    return type == 6 || type == 8 || type == 9 || type == 10 || type == 12 || type == 13 || type == 14;
}

bool IsMultiInstanceType(int type)
{
    return type == EDIWIN || type == 14;
}

bool IsBarType(int type)
{
    return type == MESSWIN || type == TOOLWIN;
}

bool IsDockedType(int type)
{
    return type == MAPWIN || type == LEGENDWIN || type == EDIWIN || type == GRAFSUBWIN || type == LAYERWIN;
}

bool IsPanelType(int type)
{
    return type == MAPWIN || type == LEGENDWIN || type == LAYERWIN;
}
