// The unit-test slot and the scenarios of this build. A scenario that is
// not built yet says so in the test log as a failed test: a run never
// reports a test as passed that did not run.
#include "SOURCE/autotest/Scenarios.h"

#include "SOURCE/autotest/AutoTest.h"
#include "SOURCE/autotest/TestStatus.h"

int RunUnitTests()
{
    return 0;
}

int ScenarioNotBuilt(const char* name)
{
    if (gAutoTest == nullptr)
        return 0;
    gAutoTest->StartTest("%s", name);
    gAutoTest->Error("#### ERROR: the scenario %s is not part of this build", name);
    ++gAutoTest->TestsDone;
    return 0;
}

int RunExportTests(const std::filesystem::path&) { return ScenarioNotBuilt("RunExportTests"); }
int RunImportTests(const std::filesystem::path&) { return ScenarioNotBuilt("RunImportTests"); }
