// The program's help: the compiled HTML help file of the language in use,
// kept on a local disk, and the message that it cannot be shown here.
#include "SOURCE/shell/HtmlHelp.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/FileOps.h"
#include "SOURCE/base/Paths.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "platform/os/Files.h"

namespace fs = std::filesystem;

int gHelpFileCopied = 0;

namespace {

// "The window could not be opened:"
constexpr int kTxtNotOpened = 1561;

// The local copy of the help file `source` in the user data directory.
int LocalHelpCopy(const fs::path& source, fs::path& file)
{
    fs::path localDoc;
    if (const int rc = MakeSubDir(GetUserDataDir(), "Doc", &localDoc, 1, 0); rc != 0)
        return rc;
    file = localDoc / source.filename();
    if (gHelpFileCopied)
        return 0;
    const int64_t sourceTime = GetFileModTime(nullptr, source, nullptr);
    const bool current = fs::exists(file) && GetFileModTime(nullptr, file, nullptr) == sourceTime;
    // Checked once per run, whatever came of it: a help file changed on
    // the share later in the run is not fetched again.
    gHelpFileCopied = 1;
    if (!current && CopyFileWithProgress(file.c_str(), source.c_str()) != 0)
        TraceMsg(0, "ShowHtmlHelp: \"%s\" not copied to \"%s\"\n", source.c_str(), file.c_str());
    return 0;
}

} // namespace

int FindHtmlHelpFile(const fs::path& programDir, bool remote, fs::path& file)
{
    fs::path doc;
    if (const int rc = MakeSubDir(programDir, "Doc", &doc, 0, 0); rc != 0)
        return rc;
    const fs::path source = doc / (gLanguage == 0 ? "ZOLVEX_84.chm" : "ZOLVEX_84_EN.chm");
    if (!remote) {
        file = source;
        return 0;
    }
    return LocalHelpCopy(source, file);
}

int ShowHtmlHelp()
{
    TraceMsg(1, "ShowHtmlHelp: topic %d\n", gApplState.HelpContext);
    fs::path file;
    const fs::path& programDir = gApplSetup.ZOLVEXDir;
    if (const int rc = FindHtmlHelpFile(programDir, os::IsRemotePath(programDir), file); rc != 0)
        return rc;
    TraceMsg(1, "ShowHtmlHelp: no viewer for the compiled HTML help \"%s\" on this system\n", file.c_str());
    MessageDlog("%s\n%s", GetStr1(kTxtNotOpened), file.c_str());
    return -1;
}
