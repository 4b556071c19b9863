// The user login and the field-list definitions as far as they are built.
#include "SOURCE/conflists/UserLogin.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/conflists/UserList.h"
#include "platform/os/SystemInfo.h"

#include <cstdio>

int InitFieldListDefs()
{
    TraceMsg(1, "InitFieldListDefs: the field-list definitions are not prepared: not available yet\n");
    return -1;
}

int UserLogin()
{
    (void)ReadWriteUserList(0);
    if (!gUserList || gUserList->Count() == 0 || gBatchMode) {
        std::snprintf(gCurUserName, sizeof gCurUserName, "%s", os::UserName().c_str());
        AnsiUmlautsToOem(gCurUserName);
        gCurUserLevel = 1;
        TraceMsg(0, "\n*** Neuer Username \"%s\" \n\n", gCurUserName);
        return 1;
    }
    // With users in the list only the login dialog may let someone in; as
    // long as it is not there, nobody is logged in and the login counts as
    // cancelled.
    TraceMsg(1, "UserLogin: login dialog 206: not available yet, nobody is logged in\n");
    TraceMsg(0, "\n*** User \"%s\" angemeldet\n\n", gCurUserName);
    return 0;
}
