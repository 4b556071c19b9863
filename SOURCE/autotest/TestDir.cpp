// Making, marking and emptying the test directory.
#include "SOURCE/autotest/TestDir.h"

#include "SOURCE/base/Trace.h"

#include <fstream>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

TestDirState GetTestDirState(const fs::path& dir)
{
    std::error_code ec;
    const fs::file_status st = fs::symlink_status(dir, ec);
    if (ec || st.type() == fs::file_type::not_found)
        return ec && ec != std::errc::no_such_file_or_directory ? TestDirState::Refused : TestDirState::Missing;
    if (st.type() != fs::file_type::directory)
        return TestDirState::Refused;
    const fs::file_status mark = fs::symlink_status(dir / kTestDirMarker, ec);
    return !ec && mark.type() == fs::file_type::regular ? TestDirState::Marked : TestDirState::Unmarked;
}

int MarkTestDir(const fs::path& dir)
{
    std::error_code ec;
    if (GetTestDirState(dir) == TestDirState::Missing)
        fs::create_directories(dir, ec);
    if (ec || GetTestDirState(dir) == TestDirState::Refused) {
        TraceMsg(0, "### Autotest: the test directory \"%s\" cannot be made\n", dir.c_str());
        return -1;
    }
    std::ofstream mark(dir / kTestDirMarker, std::ios::binary | std::ios::trunc);
    mark << "Test directory of the automatic tests: its files are deleted at the start of every test run.\n";
    mark.close();
    if (!mark) {
        TraceMsg(0, "### Autotest: the marker of \"%s\" cannot be written\n", dir.c_str());
        return -1;
    }
    return 0;
}

int DeleteTestFiles(const fs::path& dir)
{
    if (GetTestDirState(dir) != TestDirState::Marked)
        return -1;
    std::error_code ec;
    std::vector<fs::path> files;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::file_status st = it->symlink_status(ec);
        if (!ec && st.type() != fs::file_type::directory && it->path().filename() != kTestDirMarker)
            files.push_back(it->path());
    }
    if (ec) {
        TraceMsg(0, "### Autotest: \"%s\" cannot be listed\n", dir.c_str());
        return -1;
    }
    for (const fs::path& file : files) {
        // remove() on a symbolic link removes the link, not its target.
        if (!fs::remove(file, ec) || ec) {
            TraceMsg(0, "### Autotest: \"%s\" cannot be deleted\n", file.c_str());
            return -1;
        }
    }
    return 0;
}
