// The program's help: the compiled HTML help file of the language in use,
// which needs a viewer this system does not have.
#include "SOURCE/shell/HtmlHelp.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"

int ShowHtmlHelp()
{
    const char* file = gLanguage == 0 ? "ZOLVEX_84.chm" : "ZOLVEX_84_EN.chm";
    TraceMsg(1, "ShowHtmlHelp: no viewer for the compiled HTML help %s (topic %d) on this system\n", file,
             gApplState.HelpContext);
    return -1;
}
