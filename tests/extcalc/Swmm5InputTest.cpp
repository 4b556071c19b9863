// The newer storm-water model's input file over the sample sewer network:
// a section parser in Python counts the lines of every section against
// the network, and the public engine SWMM 5.2.4 runs the file without an
// error or a warning.
#include "tests/extcalc/SewerRunFixture.h"

#include "SOURCE/extcalc/Swmm5Net.h"
#include "platform/kit/FileDialogs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Counts the data lines of every section (repeated keywords summed),
// one "<SECTION> <count>" line each, and the order of the keywords.
constexpr const char* kSectionParser = R"(
import sys
counts, order, section = {}, [], None
for line in open(sys.argv[1], encoding='cp1252'):
    text = line.strip()
    if not text or text.startswith(';'):
        continue
    if text.startswith('['):
        section = text[1:text.index(']')].upper()
        order.append(section)
        counts.setdefault(section, 0)
        continue
    counts[section] += 1
for name in sorted(counts):
    print(name, counts[name])
print('ORDER', ' '.join(order))
)";

class Swmm5InputTest : public SewerRunFixture {
protected:
    std::string ParseSections(const fs::path& Input)
    {
        std::string out;
        EXPECT_EQ(0, zlxtest::RunCapture({zlxtest::kPython, "-c", kSectionParser, Input.string()}, out)) << out;
        return out;
    }
};

// Every section holds one line per element the network gives it, in the
// file's order of sections.
TEST_F(Swmm5InputTest, TheSectionsHoldTheSampleNetworksElements)
{
    OpenSewer();
    if (IsSkipped() || HasFatalFailure())
        return;
    const fs::path input = WriteSewerInput();
    const std::string parsed = ParseSections(input);
    std::istringstream lines(parsed);
    std::map<std::string, int> counts;
    std::string word, order;
    for (int count = 0; lines >> word;) {
        if (word == "ORDER") {
            std::getline(lines, order);
            break;
        }
        lines >> count;
        counts[word] = count;
    }
    for (const auto& [section, count] : mExpected)
        EXPECT_EQ(count, counts[section]) << section << "\n" << zlxtest::ScratchDir::read(input);
    EXPECT_EQ(" OPTIONS REPORT JUNCTIONS OUTFALLS STORAGE COORDINATES CONDUITS XSECTIONS LOSSES CONDUITS XSECTIONS "
              "LOSSES WEIRS XSECTIONS SUBCATCHMENTS SUBAREAS INFILTRATION INFLOWS DWF RAINGAGES TIMESERIES",
              order);
}

// The public engine reads every section of the file and runs it: no
// error, no warning, a report with the continuity of the run.
TEST_F(Swmm5InputTest, ThePublicEngineRunsTheSampleNetwork)
{
    OpenSewer();
    if (IsSkipped() || HasFatalFailure())
        return;
    const fs::path input = WriteSewerInput();
    std::string console;
    ASSERT_EQ(0, RunPublicEngine(input, console)) << console << zlxtest::ScratchDir::read(SewerFile(".inp"));
    const std::string report = zlxtest::ScratchDir::read(SewerFile(".rpt"));
    EXPECT_EQ(std::string::npos, report.find("ERROR")) << report;
    EXPECT_EQ(std::string::npos, report.find("WARNING")) << report;
    EXPECT_NE(std::string::npos, report.find("Flow Routing Continuity")) << report;
    EXPECT_TRUE(fs::file_size(SewerFile(".out")) > 0);
    // The engine took every element as the kind the file gives it.
    const std::vector<std::pair<std::string, std::string>> kinds = {
        {"S1", "JUNCTION"}, {"S2", "JUNCTION"}, {"S$3", "JUNCTION"}, {"S4", "JUNCTION"}, {"S5", "JUNCTION"},
        {"O1", "OUTFALL"},  {"B1", "STORAGE"},  {"L1", "CONDUIT"},   {"L2", "CONDUIT"}, {"L3", "CONDUIT"},
        {"L4", "CONDUIT"},  {"F1", "CONDUIT"},  {"W1", "WEIR"}};
    for (const auto& [name, kind] : kinds) {
        const std::string row = "\n  " + name + std::string(21 - name.size(), ' ') + kind + " ";
        EXPECT_NE(std::string::npos, report.find(row, report.find("Node Depth Summary"))) << name << " " << kind;
    }
}

// The menu export with the drain-area inflows as time series runs too:
// the engine takes the node's series in place of the rain on its area.
TEST_F(Swmm5InputTest, ThePublicEngineRunsTheInflowSeriesOfTheMenuExport)
{
    OpenSewer();
    if (IsSkipped() || HasFatalFailure())
        return;
    const int keptBatch = gBatchMode;
    const int keptUnattended = gUnattendedRun;
    gBatchMode = 0;
    gUnattendedRun = 1;
    const fs::path target = mScratch.path() / "menu.inp";
    kit::PushFileDialogAnswer(FL_CHOSEN, {target.string()});
    ASSERT_EQ(0, CheckSWMMDirs());
    const int exported = ExportSWMM5Dlog();
    gBatchMode = keptBatch;
    gUnattendedRun = keptUnattended;
    gSwmm5SeriesInflows = 0;
    ASSERT_EQ(0, exported) << TraceNow();
    std::string console;
    ASSERT_EQ(0, RunPublicEngine(target, console)) << console << zlxtest::ScratchDir::read(SewerFile(".inp"));
    const std::string report = zlxtest::ScratchDir::read(SewerFile(".rpt"));
    EXPECT_EQ(std::string::npos, report.find("ERROR")) << report;
    EXPECT_EQ(std::string::npos, report.find("WARNING")) << report;
    const size_t at = report.find("External Inflow ..");
    ASSERT_NE(std::string::npos, at) << report;
    std::istringstream row(report.substr(report.find_first_of("0123456789", at)));
    double hectareMetres = 0;
    row >> hectareMetres;
    EXPECT_GT(hectareMetres, 0.01) << "the drain area's runoff arrives as the node's inflow\n" << report;
}

} // namespace
