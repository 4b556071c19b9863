// The import test list: one ZUNDARI ASCII import and 22 imports through
// named configurations, each with its data files below IMEX_DATA and the
// element count of the network after it. The data files are written by
// tests/autotest/make_imex_data.py; each count is the one its table ROWS
// derives from the file (the new network's parameter record, then every
// element the file holds), and a row that imports into the open network
// adds its elements to the count of the row above.
#include "SOURCE/autotest/Scenarios.h"

#include "SOURCE/autotest/AutoTest.h"
#include "SOURCE/autotest/ImportTests.h"
#include "SOURCE/autotest/TestStatus.h"

#include <list>

namespace fs = std::filesystem;

int RunImportTests(const fs::path& dir)
{
    if (gAutoTest == nullptr || gAutoTest->EventList == nullptr)
        return 0;
    {
        const CImexTestCase zundari("Zundari G1", "G", 19, IMEXTEST_NO_CONF, "zundari_g1", "G-ROHR.ASC");
        (void)ZundariImportTest(dir, zundari);
    }
    std::list<CImexTestCase> tests;
    // Built in order before the first runs: every lookup is done first.
    tests.emplace_back("Text W1", "W", 8, 0, "text_w1", "w1.txt");
    tests.emplace_back("Files W2", "W", 12, 0, "files_w2", "w2_nodes.txt", "w2_pipes.txt");
    tests.emplace_back("Mif G3", "G", 14, 0x20, "mif_g3", "g3_pipes.mif", "g3_nodes.mif");
    tests.emplace_back("Logger W4", "W", 10, 0x40, "logger/w4", "w4.txt");
    tests.emplace_back("Logger W5", "W", 12, 0, "logger/w5", "w5.txt");
    tests.emplace_back("Logger W6", "W", 14, 0, "logger/w6", "w6 day 2.txt");
    tests.emplace_back("Csv F7", "F", 8, 0, "measure_f", "f7.csv");
    tests.emplace_back("Csv F8", "F", 10, 0, "measure_f", "f8/f8.csv");
    tests.emplace_back("Values F*9", "F", 12, 1, "measure_f", "f9_values.txt");
    tests.emplace_back("Gis D10", "D", 10, 0, "gis_d", "d10_works.txt");
    tests.emplace_back("Gis D10", "F", 16, 2, "gis_d", "d11_line.txt");
    tests.emplace_back("Gis D10", "F", 22, 2, "gis_d", "d12_line.txt");
    tests.emplace_back("Odbc W13", "W", 12, 0x28, "odbc_w13", "w13.sqlite");
    tests.emplace_back("Text W14", "W", 16, 0, "text_w14", "w14.txt");
    tests.emplace_back("Text W15", "W", 10, 0x40, "text_w15", "w15.op.txt");
    tests.emplace_back("Text W16", "W", 16, 2, "text_w15", "w16.op.txt");
    tests.emplace_back("Text W17", "W", 12, 0, "text_w17", "w17.txt");
    tests.emplace_back("Gis W18 pipes", "W", 12, 0x40, "gis_w18", "w18_pipes.csv");
    tests.emplace_back("Gis W18 houses", "W", 18, 2, "gis_w18", "w19_houses.csv");
    tests.emplace_back("Gis W18 meters", "W", 24, 2, "gis_w18", "w20_meters.csv");
    tests.emplace_back("Gis W18 valves", "W", 30, 2, "gis_w18", "w21_valves.csv");
    tests.emplace_back("Gis W18 hydrants", "W", 36, 2, "gis_w18", "w22_hydrants.csv");
    gAutoTest->TestCount += int(tests.size()) + 1;
    for (const CImexTestCase& test : tests)
        (void)ConfigImportTest(dir, test);
    return 0;
}
