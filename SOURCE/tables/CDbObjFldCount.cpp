// The field-count check of a table against its structure. The structure a
// table is checked against is not known to the table storage yet: the check
// says so and reports that nothing was checked.
#include "SOURCE/tables/CDbObj.h"

#include "SOURCE/base/Trace.h"

int CDbObj::CheckFldCount()
{
    TraceMsg(2, "CheckFldCount: the field count of \"%s\" (%d fields) is not checked: no structure to check it "
                "against yet\n",
             HasFile() ? Path() : "", HasFile() ? FldCount() : 0);
    return -1;
}
