// The optimisation status letter of a record.
#include "SOURCE/tools/OptStatus.h"

#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/tables/CDbObj.h"

#include <cstring>

int SetOptStatus(CDbObj* theDB, const char* Status, int KeepOther)
{
    if (!theDB || !IsNetworkOpen() || !IsOptimisationMedium(gNetzMngr->Medium()))
        return -1;
    const int16_t No = theDB->FldNo("OPTSTATUS");
    if (No <= 0)
        return -1;
    if (KeepOther) {
        char Current[256] = {};
        theDB->GetText(No, Current);
        TrimBlanks(Current);
        if (Current[0] != 0 && std::strcmp(Current, "B") != 0)
            return -1;
    }
    theDB->PutText(No, Status);
    return 0;
}
