// Result text windows: until the text window exists, a request is traced
// and refused, so no caller takes the file as shown.
#include "SOURCE/views/ResultTextWin.h"

#include "SOURCE/base/FileDialogs.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/shell/ApplGlobals.h"

int OpenResultTextWin(const std::filesystem::path& dir, const char* name, const char* title, int kind, int option)
{
    if (gUnattendedRun)
        return 0;
    TraceMsg(0, "OpenResultTextWin: no result text window yet, \"%s\" (%s, kind %d, option %d) not shown\n",
             (dir / (name ? name : "")).c_str(), title ? title : "", kind, option);
    return -1;
}

int OpenTextFileWin(const char* name, const std::filesystem::path& dir, int attr2, int fixedFont, int lineNumbers)
{
    TraceMsg(0, "OpenTextFileWin: no text window yet, \"%s\" (attribute 2: %d, fixed font %d, line numbers %d) not shown\n",
             (dir / (name ? name : "")).c_str(), attr2, fixedFont, lineNumbers);
    return -1;
}

void OpenTextFileCmd()
{
    static std::filesystem::path lastDir;
    char name[257] = {};
    std::filesystem::path dir = lastDir;
    char title[256];
    if (AskFileOpenName(name, dir, "", LoadResString(2394, title, sizeof title)) != 0)
        return;
    lastDir = dir;
    OpenTextFileWin(name, dir, 1, 1, 0);
}
