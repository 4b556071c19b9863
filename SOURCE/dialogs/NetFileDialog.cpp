// The network open dialog over the kit's file-open dialog.
#include "SOURCE/dialogs/NetFileDialog.h"

#include "SOURCE/base/FileDialogs.h"
#include "SOURCE/base/Trace.h"

int NetFileDialog(char* name, std::filesystem::path& dir, const char* title, const char* filter, int mode,
                  int* newInstance, int* readOnly)
{
    if (newInstance)
        *newInstance = 0;
    if (readOnly)
        *readOnly = 0;
    TraceMsg(2, "NetFileDialog: mode %d, without the read-only and new-instance choices\n", mode);
    return AskFileOpenNameNoExt(name, dir, filter, title) == 0 ? 0 : 1;
}
