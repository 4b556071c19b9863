// One python3 process kept for the whole test program. Starting python3 and
// importing GDAL or dbfread costs far more than the small script a test
// runs, so RunCapture hands `python3 -c script args...` to this worker: each
// script runs in fresh globals with the caller's current directory,
// environment and sys.argv, and its standard output and exit status come
// back as a separate process would give them. Standard error passes through.
//
// ZLX_TEST_PYTHON_WORKER=0 in the environment turns the worker off, so every
// script starts its own process again.
#pragma once

#include <string>
#include <vector>

namespace zlxtest {

// Runs argv through the worker when it is a `kPython [-W opt]... -c script
// args...` command line and the worker is on. Returns false when argv is not
// such a line (the caller then starts the process itself); otherwise sets
// `status` to the script's exit status, or -1 when the worker failed, and
// `out` to its standard output.
bool RunInPythonWorker(const std::vector<std::string>& argv, std::string& out, int& status);

} // namespace zlxtest
