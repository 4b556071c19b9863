// The network open dialog over the kit's file-open dialog.
#include "SOURCE/dialogs/NetFileDialog.h"

#include "SOURCE/base/FileDialogs.h"
#include "SOURCE/base/Trace.h"

int gOpenNetDlogActive = 0;

namespace {

// Marks the dialog as shown for its whole run, whatever way it ends.
class ActiveGuard {
public:
    ActiveGuard() { ++gOpenNetDlogActive; }
    ~ActiveGuard() { --gOpenNetDlogActive; }
    ActiveGuard(const ActiveGuard&) = delete;
    ActiveGuard& operator=(const ActiveGuard&) = delete;
};

} // namespace

int NetFileDialog(char* name, std::filesystem::path& dir, const char* title, const char* filter, int mode,
                  int* newInstance, int* readOnly)
{
    if (newInstance)
        *newInstance = 0;
    if (readOnly)
        *readOnly = 0;
    ActiveGuard active;
    TraceMsg(2, "NetFileDialog: mode %d, without the read-only and new-instance choices\n", mode);
    return AskFileOpenNameNoExt(name, dir, filter, title) == 0 ? 0 : 1;
}
