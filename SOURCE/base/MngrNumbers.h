// The manager indices of the built-in element types: the index of a type's
// element manager in the network manager, which is also the type number
// stored in the files (the order of the built-in type table fixes them).
// One name per number, used by every library; only constants, so that the
// lowest layer can use them too.
#pragma once

#include <cstdint>

inline constexpr uint16_t KNOMNGR = 1;             // nodes
inline constexpr uint16_t LEIMNGR = 2;             // pipes
inline constexpr uint16_t PUMMNGR = 3;             // pumps
inline constexpr uint16_t VENMNGR = 4;             // valves
inline constexpr uint16_t ABNMNGR = 5;             // consumers
inline constexpr uint16_t BEHMNGR = 6;             // tanks
inline constexpr uint16_t REGMNGR = 7;             // regulators
inline constexpr uint16_t HAUMNGR = 8;             // houses
inline constexpr uint16_t FIXMNGR = 9;             // elevation points
inline constexpr uint16_t KNIMNGR = 10;            // bends of pipes
inline constexpr uint16_t HYSMNGR = 11;            // pipe valves
inline constexpr uint16_t GENMNGR = 12;            // network parameters
inline constexpr uint16_t PROJECTMNGR = 13;        // project table
inline constexpr uint16_t GRAFFILEMNGR = 16;       // the network graphic file (no objects)
inline constexpr uint16_t FREMDMNGR = 17;          // external tables
inline constexpr uint16_t LBLMNGR = 18;            // labels
inline constexpr uint16_t POLYGONMNGR = 20;        // polygons
inline constexpr uint16_t PICTPOINTMNGR = 21;      // corner points of pictures
inline constexpr uint16_t PICMNGR = 22;            // pictures
inline constexpr uint16_t RECTMNGR = 24;           // rectangles
inline constexpr uint16_t OVALMNGR = 26;           // ovals
inline constexpr uint16_t ARCMNGR = 28;            // arcs
inline constexpr uint16_t DXFMNGR = 30;            // DXF objects
inline constexpr uint16_t WAEMNGR = 31;            // heat exchangers
inline constexpr uint16_t HYDMNGR = 32;            // hydrants
inline constexpr uint16_t RESERVOIR2PMNGR = 33;    // two-point tanks
inline constexpr uint16_t RUCKMNGR = 34;           // check valves
inline constexpr uint16_t PIPECONMNGR = 35;        // pipe connections
inline constexpr uint16_t METERMNGR = 36;          // consumption meters
inline constexpr uint16_t HKNOMNGR = 37;           // house nodes
inline constexpr uint16_t HLEIMNGR = 38;           // house pipes
inline constexpr uint16_t HKNIMNGR = 39;           // bends of house pipes
inline constexpr uint16_t HPIPEVALVEMNGR = 40;     // house pipe valves
inline constexpr uint16_t SUPPORTMNGR = 41;        // supports
inline constexpr uint16_t TRAFOMNGR = 42;          // transformers
inline constexpr uint16_t DYNAMOMNGR = 43;         // generators
inline constexpr uint16_t CHARTMNGR = 45;          // charts
inline constexpr uint16_t WELLMNGR = 46;           // wells
inline constexpr uint16_t EVENTMNGR = 47;          // events
inline constexpr uint16_t OUTLETMNGR = 48;         // storm-water outlets
inline constexpr uint16_t WEIRMNGR = 49;           // weirs
inline constexpr uint16_t HEATGENERATORMNGR = 50;  // heat generators
inline constexpr uint16_t MEASUREMNGR = 52;        // measurements
inline constexpr uint16_t INFLOWMNGR = 53;         // feeds
inline constexpr uint16_t FLAMNGR = 55;            // drain areas
inline constexpr uint16_t CONDENSREMOVERMNGR = 56; // condensate removers
inline constexpr uint16_t DROSSMNGR = 57;          // chokes
inline constexpr uint16_t ASYNCMMNGR = 58;         // asynchronous machines
inline constexpr uint16_t STATIONMNGR = 60;        // stations
inline constexpr uint16_t PIPE_DEFECTMNGR = 65;    // pipe defects
inline constexpr uint16_t TEXTFILEMNGR = 66;       // the network's text file (optimisation)
inline constexpr uint16_t BERLOGMNGR = 68;         // calculation log table
inline constexpr uint16_t MEASUREPOINTSMNGR = 69;  // measuring points
inline constexpr uint16_t RESFLDMNGR = 70;         // result points
inline constexpr uint16_t CONSRESULTSMNGR = 71;    // consumer results
inline constexpr uint16_t MEASUREDATAMNGR = 75;    // measured data
inline constexpr uint16_t WPROBEMNGR = 79;         // water-quality probes
inline constexpr uint16_t WCHLORMNGR = 80;         // chlorine sources
inline constexpr uint16_t WCALZITMNGR = 81;        // calcite probes
inline constexpr uint16_t BEHRESULTSMNGR = 86;     // tank results
inline constexpr uint16_t SUPERHEATERMNGR = 90;    // superheaters
inline constexpr uint16_t REGKLAPMNGR = 91;        // control flaps
inline constexpr uint16_t KKSENGINEMNGR = 93;      // KKS engines
inline constexpr uint16_t SWMM_RAINGAGE_MNGR = 96; // rain gauges
