// The style list's start-up and shutdown.
#include "SOURCE/styles/StyleMngr.h"

#include "SOURCE/base/Trace.h"
#include "SOURCE/styles/StyleMngrFile.h"

int CStyleMngr::LoadStyles()
{
    // A configuration file carried a style list: the colour states stay
    // unread.
    if (StyleCount() > Count()) {
        TraceMsg(1, "CStyleMngr::LoadStyles: the configuration's style list is kept\n");
        return 0;
    }
    return ReadColorStates();
}

int CStyleMngr::WriteBackStates()
{
    return WriteColorStates();
}
