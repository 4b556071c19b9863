// What the drain areas of one node of a sewer or storm-water network
// deliver: the dry-weather flow of inhabitants, commerce and extraneous
// water, the peak runoff coefficient of each area, and the outflow series
// of the rain runoff, a block hydrograph from the rain intensity or the
// design rain of the network, optionally routed through a cascade of
// linear storages. Flows of the series are in m3/s.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

struct GenFileParams;

// Values of an outflow series.
inline constexpr int RUNOFF_STEPS = 1024;

// One drain area of the computation, filled from its columns.
struct FLAECHE {
    std::string name;         // NAME
    float paving = 0;         // BEFESTIGNG, per cent paved
    float slope = 0;          // NEIGUNG, per cent
    float inhabitants = 0;    // EINWOHNER
    float givenCoeff = 0;     // PSI, used when above 1e-20
    float extraneous = 0;     // QF, per area unit
    float commercial = 0;     // QGX, per area unit
    float qg = 0;             // QG, read only
    float timeConstant = 0;   // AG, minutes
    float bg = 0;             // BG, read only
    float area = 0;           // AREA
    int32_t objNo = 0;        // the area's number in its manager
    float peakCoeff = 0;      // computed, written back to ISTPSI
    float consPerHead = 0;    // CONSPRHEAD, 0: FIXWS
    float useHours = 0;       // USEPDAYHRS, 0: STDANS
};

// The computation of one node.
struct RunoffSum {
    std::string label;
    std::vector<FLAECHE> areas;
    float extraFlow = 0;           // no extra flow in this system
    float runoffSum = 0;           // the sum of AreaRunoff over the areas
    float dryWeather = 0;          // foul, commercial and extraneous water
    float series[RUNOFF_STEPS] = {};
    float meanTimeConstant = 0;    // area-weighted mean of AG
};

struct DryWeather {
    float foul = 0;
    float commercial = 0;
    float extraneous = 0;
};

// 1 below 1 % slope, 2 below 4 %, 3 below 10 %, else 4.
int SlopeGroup(const FLAECHE& Area);
// The peak runoff coefficient of the area at rain intensity R into Coeff:
// the given one, or from the table of intensities and slope groups. 0; 1
// (coefficient 0) for R negative or 226 to 255; -1 with message 2806 for
// R of 256 or more.
int PeakRunoffCoeff(int R, const FLAECHE& Area, float* Coeff);
// The area's peak coefficient and its runoff into Runoff: coefficient
// times area with a design rain, else intensity times time factor times
// coefficient times area. A coefficient that could not be had is warned of
// in the status bar; 0, or -1.
int AreaRunoff(const GenFileParams& Gen, FLAECHE& Area, float* Runoff);
// AreaRunoff of every area into the sum and the mean time constant; -1
// (traced with the label) when an area fails.
int SumAreaRunoff(const GenFileParams& Gen, RunoffSum& Sum);
DryWeather DryWeatherFlow(const GenFileParams& Gen, const RunoffSum& Sum);
// The outflow series of the summary record.
void ComputeHydrograph(const GenFileParams& Gen, RunoffSum& Sum);
// The whole computation: 1 without parameters (no network open), -1 when
// an area fails, else 0.
int ComputeRunoff(const GenFileParams* Gen, RunoffSum& Sum);

// The step in minutes of the last design-rain series computed, which times
// the series in the storm-water input file.
float RainSeriesStep();

// Node number to the object numbers of the drain areas that drain into it.
using DrainAreaMap = std::map<int32_t, std::vector<int32_t>>;
// The map over every drain area of the open network (deleted and hidden
// ones left out), in element order.
DrainAreaMap BuildDrainAreaMap();

// The runoff of the drain areas of node NodeNo (their list from Map, or
// found among all drain areas without one): computes, writes each area's
// coefficient to ISTPSI and gives the 1024 values of the series and the
// dry-weather total where asked. 0; 1 when no network is open; -1.
int NodeRunoff(int32_t NodeNo, float* Series, float* DryWeatherTotal, const DrainAreaMap* Map);
// NodeRunoff without a map.
int NodeRunoffSeries(int32_t NodeNo, float* Series, float* DryWeatherTotal);
