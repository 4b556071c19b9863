// Writes the automatic tests' configuration into a test directory, made
// and marked as a test run makes it, so that a run on that directory
// loads it:
//
//     make_test_konfig <test directory>
//
// The built-in element types and an empty network manager hold the column
// lists while no network is open, as in the program before its first
// network, and an empty configuration list takes the tests'
// configurations; the options start from the program's defaults.
#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/catalogs/TypeTableList.h"
#include "SOURCE/conflists/ConfigLists.h"
#include "SOURCE/imex/ImexConfList.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementMngr.h"
#include "SOURCE/shell/OptionVarTable.h"
#include "SOURCE/shell/ProgramHooks.h"
#include "SOURCE/watch/WatchFolder.h"
#include "res/Bundle.h"
#include "SOURCE/autotest/TestKonfig.h"

#include <cstdio>
#include <memory>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_test_konfig <test directory>\n");
        return 2;
    }
    InstallProgramHooks();
    res::Bundle german;
    std::string error;
    if (german.Load(res::BundleRoot() / "ZLXRESDE", error) != 0) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    gResourceLib = &german;
    gBatchMode = 1;
    BuildTypeTableList();
    InitOptionVariables();
    auto elements = std::make_unique<CElementMngr>(AllElementTypes{});
    gElementMngr = elements.get();
    auto netz = std::make_unique<CNetzManager>();
    gNetzMngr = netz.get();
    // The lists the test configuration fills: the reports, the
    // configurations and the watch folder.
    auto reports = std::make_unique<CReportList>();
    gReportList = reports.get();
    auto confs = std::make_unique<CIMEXConfList>();
    gIMEXConfList = confs.get();
    auto watch = std::make_unique<CZLXWatchFolder>();
    gZLXWatchFolder = watch.get();
    const int r = autotestknf::WriteTestKonfig(argv[1]);
    gZLXWatchFolder = nullptr;
    watch.reset();
    gIMEXConfList = nullptr;
    confs.reset();
    gReportList = nullptr;
    reports.reset();
    gNetzMngr = nullptr;
    netz.reset();
    gElementMngr = nullptr;
    elements.reset();
    DeleteTypeTableList();
    gResourceLib = nullptr;
    return r == 0 ? 0 : 1;
}
