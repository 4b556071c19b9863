// The import tests: the ZUNDARI ASCII import through its menu command and
// the imports through named configurations of the configuration list,
// each into a new network of its own or into the one the test before left
// open. Every step is a queued dialog answer or a key of a worker.
#pragma once

#include "SOURCE/autotest/ImexTestHelpers.h"

#include <filesystem>
#include <functional>
#include <string>

// What the procedures do beside queueing answers. The defaults run the
// menu commands and start the workers; the unit tests record them.
struct ImportTestActions {
    // The menu command, with the queued answers kept when keepQueue is set.
    std::function<void(int command, int keepQueue)> Command;
    // The ODBC worker with the database path; the test keeps it to its end.
    std::function<ImexKeyWorkerPtr(const std::string& path)> StartOdbc;
    // The field-definition worker, held until the wait flag is cleared;
    // the test keeps it to its end.
    std::function<ImexKeyWorkerPtr()> StartTextDef;
    // Returns once the field definitions of a text table have closed.
    std::function<void()> WaitTextDefClosed;
};
const ImportTestActions& DefaultImportTestActions();

// The path of the test's file i in its data directory; empty when the
// test has no such file.
std::string ImportFilePath(const CImexTestCase& test, size_t i);

// The network that receives the import: with IMEXTEST_OPEN_NET the open
// one is chosen in the import's question; else the open network is
// written and closed and the import's new network IMPORT_<name> of the
// test's medium is answered. Gives 0.
int QueueImportTarget(const std::filesystem::path& dir, const CImexTestCase& test,
                      const ImportTestActions& actions = DefaultImportTestActions());
int ZundariImportTest(const std::filesystem::path& dir, const CImexTestCase& test,
                      const ImportTestActions& actions = DefaultImportTestActions());
int ConfigImportTest(const std::filesystem::path& dir, const CImexTestCase& test,
                     const ImportTestActions& actions = DefaultImportTestActions());
