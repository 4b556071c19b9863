// Showing a written text file through the desktop's default program.
#include "SOURCE/shell/ShowTextFile.h"

#include "SOURCE/base/Trace.h"
#include "platform/os/Process.h"

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

bool HasDisplay()
{
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(name);
        if (value && *value)
            return true;
    }
    return false;
}

} // namespace

int ShowTextFile(const char* Path)
{
    if (!Path || !*Path) {
        TraceMsg(0, "ShowTextFile: no file given\n");
        return -1;
    }
    if (!HasDisplay()) {
        TraceMsg(0, "ShowTextFile: no display, \"%s\" is not shown\n", Path);
        return -1;
    }
    // The path is one argument of its own and no shell sees it; made
    // absolute, it can neither be taken for an option nor for a URL.
    std::error_code ec;
    const std::filesystem::path file = std::filesystem::absolute(Path, ec);
    std::string error = ec ? ec.message() : std::string();
    if (ec || os::StartProcess({"xdg-open", file.string()}, {}, &error) < 0) {
        TraceMsg(0, "ShowTextFile: \"%s\" cannot be shown: %s\n", Path, error.c_str());
        return -1;
    }
    return 0;
}
