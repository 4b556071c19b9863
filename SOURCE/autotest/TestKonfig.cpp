// The automatic tests' configuration: what the scenarios assume, set on
// the element-type tables and option variables, and the file written by
// the program's configuration writer.
#include "SOURCE/autotest/TestKonfig.h"

#include "SOURCE/autotest/ImportConfigs.h"
#include "SOURCE/autotest/ReImportConfigs.h"
#include "SOURCE/autotest/TestDir.h"
#include "SOURCE/autotest/TestWatchKonfig.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/conflists/ConfigLists.h"
#include "SOURCE/conflists/ReportLineRec.h"
#include "SOURCE/objects/ElementMngr.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/shell/KonfigFile.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/shell/OptionVarsMisc.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/shell/OptionVarsTool.h"
#include "SOURCE/tables/CKyxDbObj.h"

#include <cstdio>
#include <system_error>

namespace fs = std::filesystem;

namespace autotestknf {

// A new pipe's record gets its pressure-zone letter and its street
// number: after End, the number, Return and Left the letter, so the list
// is the zone and the street number. A pipe whose keys start without End
// takes them in the column the editor is on: the first pipe's editor opens
// on the zone (its number is overwritten by the letter, so it has no
// street), and a later one finds the editor still on the column of the
// last pipe's keys. A house takes street number, street and house number
// from its first column on; a meter the address, the suffix passed over,
// its pressure zone and its hourly consumption. The meter's yearly
// consumption and its inflow follow as columns: the replace dialog's field
// lists offer the editor's columns by display name, so that the gas
// network's keys End, Up choose the yearly consumption and End, Up, Up the
// hourly one ("Stundenverbrauch" in the installation's field definitions).
const std::vector<EditorColumns>& ScenarioEditorColumns()
{
    static const std::vector<EditorColumns> kColumns = {
        {LEIMNGR, {"PZONE", "STRANUM"}},
        {HAUMNGR, {"STRANUM", "STRASSE", "HAUSNUM"}},
        {METERMNGR, {"STRANUM", "STRASSE", "HAUSNUM", "HAUSNOZUS", "PZONE", "NORMFLUSS", "VERBRAUCH", "ZUFLUSS"}},
    };
    return kColumns;
}

void ApplyScenarioOptions()
{
    gOptn.ShowLogEntryDlog = 0;
    gOptnEdi.NewObj = 1;
    gOptnGraf.Grid = 0;
    gOptnVer.GetMeterNode = 1;
    gOptnVer.GetHausNode = 1;
    // The print layout's title block and logo buttons answer their keys.
    gOptnGraf.DinLegend = 1;
    // The picture series of the gas network starts on a sheet of its grid.
    StrCopyN(gKataData.LastBlattName, kScenarioFirstSheet, sizeof gKataData.LastBlattName);
}

bool ApplyScenarioColumns()
{
    for (const EditorColumns& type : ScenarioEditorColumns()) {
        CKyxObjArr* mngr = gNetzMngr != nullptr ? gNetzMngr->Obj(uint16_t(type.Mngr)) : nullptr;
        CKyxDbObj* table = mngr != nullptr ? mngr->DB() : nullptr;
        if (table == nullptr)
            return false;
        CFldArr& list = table->EdiFlds();
        list.Clear();
        for (const std::string& name : type.Fields)
            (void)list.Insert(0, -1, name.c_str());
    }
    return true;
}

bool ApplyScenarioReports()
{
    if (gReportList == nullptr)
        return false;
    if (gReportList->FindName(kScenarioReportName, -1) != -1)
        return true;
    if (gReportList->NewEntry(kScenarioReportName, 0) != 0)
        return false;
    ReportLineRec nodes;
    nodes.Heading = kScenarioReportName;
    nodes.MngrIndex = KNOMNGR;
    nodes.MngrTag = MngrIDTag(KNOMNGR);
    RawStructArr& lines = gReportList->Nested(gReportList->Count() - 1);
    lines.RecSize = int16_t(report::LineSize);
    lines.Records.assign(size_t(report::LineSize), 0);
    WriteReportLine(nodes, lines.Records.data());
    return true;
}

fs::path TestKonfigPath(const fs::path& dir) { return dir / "KNF" / "AUTO_TEST.KNF"; }

int WriteTestKonfig(const fs::path& dir)
{
    // A directory that no test run made is refused, as the driver refuses
    // it: marking it would let a run delete its files.
    const TestDirState state = GetTestDirState(dir);
    if (state != TestDirState::Missing && state != TestDirState::Marked) {
        std::fprintf(stderr, "%s was not made by a test run (no %s in it)\n", dir.c_str(), kTestDirMarker);
        return -1;
    }
    if (state == TestDirState::Missing && MarkTestDir(dir) != 0) {
        std::fprintf(stderr, "the test directory %s cannot be made\n", dir.c_str());
        return -1;
    }
    std::error_code ec;
    fs::create_directories(dir / "KNF", ec);
    if (ec) {
        std::fprintf(stderr, "%s: %s\n", (dir / "KNF").c_str(), ec.message().c_str());
        return -1;
    }
    ApplyScenarioOptions();
    if (!ApplyScenarioColumns()) {
        std::fprintf(stderr, "an element type the scenarios type into has no table\n");
        return -1;
    }
    if (!ApplyScenarioReports()) {
        std::fprintf(stderr, "the report the scenarios print cannot be made\n");
        return -1;
    }
    if (!AddReImportConfigs()) {
        std::fprintf(stderr, "the re-import tests' configurations cannot be made\n");
        return -1;
    }
    if (!AddImportConfigs(dir)) {
        std::fprintf(stderr, "the import tests' configurations cannot be made\n");
        return -1;
    }
    if (const std::string error = ApplyWatchFolderSetup(dir); !error.empty()) {
        std::fprintf(stderr, "the watch folder of the tests: %s\n", error.c_str());
        return -1;
    }
    const fs::path path = TestKonfigPath(dir);
    if (const int r = SaveKonfigEntry(path); r != 0) {
        std::fprintf(stderr, "%s cannot be written (%d)\n", path.c_str(), r);
        return -1;
    }
    return 0;
}

} // namespace autotestknf
