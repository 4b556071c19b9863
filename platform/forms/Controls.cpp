// Headless beep and text viewer: beeps are counted, shown files recorded.
#include "platform/forms/Controls.h"

#include <atomic>
#include <mutex>

namespace forms {
namespace {
std::atomic<int> gBeeps{0};
std::mutex gShownMutex;
std::vector<std::filesystem::path> gShown;
} // namespace

void Beep()
{
    ++gBeeps;
}

int BeepCount()
{
    return gBeeps;
}

void ShowTextFile(const std::filesystem::path& file)
{
    const std::lock_guard lock(gShownMutex);
    gShown.push_back(file);
}

std::vector<std::filesystem::path> ShownTextFiles()
{
    const std::lock_guard lock(gShownMutex);
    return gShown;
}

void ResetShownTextFiles()
{
    const std::lock_guard lock(gShownMutex);
    gShown.clear();
}

} // namespace forms
