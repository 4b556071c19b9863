// The configuration the automatic tests' scenarios run with: the program's
// option defaults with the few settings whose keys the scenarios assume,
// the table editor's column lists of the element types they type into
// and the text configurations of the re-import tests, written by the
// program's own configuration writer as KNF/AUTO_TEST.KNF of a test
// directory, which the driver loads before the first scenario.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace autotestknf {

// The editor columns of one element type, by field name, in order.
struct EditorColumns {
    int Mngr;
    std::vector<std::string> Fields;
};

// The column lists the scenarios' keys move through.
const std::vector<EditorColumns>& ScenarioEditorColumns();

// Sets the options the scenarios rely on, on top of the current values:
// no log comment asked when a network closes, the table editor opened on
// each new object, no grid, the consumption distribution giving meters
// and houses their nodes, the print layout with the title block, and the
// first sheet of the picture series.
void ApplyScenarioOptions();

// Replaces the editor column lists of the element types' tables (those of
// the element-type templates while no network is open, which new networks
// take) by ScenarioEditorColumns. False when a type has no table.
bool ApplyScenarioColumns();

// Makes and marks the test directory as a test run does (a directory
// that exists without the run's marker is refused), applies the
// options, column lists, configurations and the watch folder
// (TestWatchKonfig.h) and writes <dir>/KNF/AUTO_TEST.KNF. 0, or -1 after a
// line on standard error.
int WriteTestKonfig(const std::filesystem::path& dir);

// The sheet the gas network's picture series starts on (a sheet of the
// grid its master parameters give).
inline constexpr const char* kScenarioFirstSheet = "361929";

// The report that the report list prints: the node table of the open
// network, under this name.
inline constexpr const char* kScenarioReportName = "Knotenbericht";
// Adds that report to the report list unless it holds one of the name.
// False when the list or the report's line cannot be made.
bool ApplyScenarioReports();

// The path the driver loads.
std::filesystem::path TestKonfigPath(const std::filesystem::path& dir);

} // namespace autotestknf
