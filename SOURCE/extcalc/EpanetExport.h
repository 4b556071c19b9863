// The open water network as an input file of the public EPANET model:
// options and times, nodes (junctions, reservoirs, tanks), links (pipes,
// pumps, valves, check valves, regulators), demands, coordinates and
// labels, then vertices, pump controls, tank mixing, pump and tank curves
// the consumption profiles as patterns and the control rules. While the water-quality run
// writes its input the program's own quality sections are added, which
// only its water-quality program reads.
#pragma once

#include <cstdio>

// Set while the water-quality run writes its input file.
extern int gWQExportFlag;

// Writes the file fileName in directory: 0, or -1 when it cannot be
// written (reported). The open network is not changed.
int ExportEPANET(const char* directory, const char* fileName);
// The export command: asks for the file, then ExportEPANET; 0, the file
// dialog's nonzero answer or the export's result.
int ExportEPANETCmd();

// "[OPTIONS]", "[REACTIONS]", "[TIMES]" and, during the water-quality
// run, "[QCONTROLS]".
int WriteEpaOptions(std::FILE* File);
// The consumption profiles as "[PATTERNS]": 0, or -1 when the profile
// catalogue cannot be opened (nothing written).
int WriteEpaPatterns(std::FILE* File);
