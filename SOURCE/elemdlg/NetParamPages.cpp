// The network-parameter pages: not available yet, said in the trace.
#include "SOURCE/elemdlg/NetParamPages.h"

#include "SOURCE/base/Trace.h"

int RunNetParamPages(int HelpNo)
{
    TraceMsg(0, "RunNetParamPages(%d): the network-parameter pages are not available in this build\n", HelpNo);
    return -1;
}
