// A pipe letting the objects placed on it update themselves from it.
#include "SOURCE/elements/KyxSDepO.h"
#include "SOURCE/objects/ElementClasses.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/objects/KyxObjArr.h"

int CLeiObj::UpdateDependents()
{
    int result = 0;
    for (uint16_t code : {1010, 1011, 1032, 1035, 1041, 1065}) {
        int32_t steps = 0;
        for (CStrDepObj* obj = AsStrDep(GetFirstDepObj(code)); obj; obj = AsStrDep(obj->Next())) {
            if (++steps > obj->Manager()->Count()) {
                InternalError("i <= Mngr()->Count()", code, "KYXLEI", __LINE__);
                result = -1;
                break;
            }
            // What the record keeps of the pipe follows it.
            obj->UpdateRecFromLei(obj);
            if (obj->HasDB() && obj->FlushRec() < 0)
                result = -1;
        }
    }
    InvalidateKnis();
    return result;
}
