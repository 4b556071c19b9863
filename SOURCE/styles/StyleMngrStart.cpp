// The style list's start-up and shutdown as far as the styles are built.
#include "SOURCE/styles/StyleMngr.h"

#include "SOURCE/base/Trace.h"

int CStyleMngr::LoadStyles()
{
    TraceMsg(1, "CStyleMngr::LoadStyles: the style list is not read: not available yet\n");
    return -1;
}

int CStyleMngr::BuildStyleMenu()
{
    TraceMsg(1, "CStyleMngr::BuildStyleMenu: no style menu entries: not available yet\n");
    return -1;
}

int CStyleMngr::WriteBackStates()
{
    TraceMsg(1, "CStyleMngr::WriteBackStates: no colour states to write: not available yet\n");
    return -1;
}
