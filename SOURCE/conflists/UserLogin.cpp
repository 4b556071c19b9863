// The user login and the field-list definitions as far as they are built.
#include "SOURCE/conflists/UserLogin.h"

#include "SOURCE/base/Trace.h"

int InitFieldListDefs()
{
    TraceMsg(1, "InitFieldListDefs: the field-list definitions are not prepared: not available yet\n");
    return -1;
}

int UserLogin()
{
    TraceMsg(1, "UserLogin: no user list: nobody is logged in, the start goes on\n");
    return 1;
}
