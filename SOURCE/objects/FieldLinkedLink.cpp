// Linking a new field-linked object to its target: the checks on the
// target, then the object's own record with the link.
#include "SOURCE/objects/ObjectTree.h"

#include "SOURCE/base/ResStrings.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/editor/EdiNotify.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/tables/CKyxDbObj.h"

namespace {

constexpr int kTxtTargetNoTable = 2758;
constexpr int kTxtTargetNoFields = 3456;

} // namespace

int CObjFieldLinkedObj::LinkToObject(CCoreGraficObj* target, int checkFields)
{
    if (!target)
        return -1;
    auto* withDB = dynamic_cast<CKyxDrawObj*>(target);
    if (!withDB || !withDB->HasDB()) {
        MessageDlog(GetStr1(kTxtTargetNoTable), target->TypeName());
        return -1;
    }
    if (!CheckObjIDName(withDB))
        return -1;
    if (checkFields) {
        mClientIDEx.SetObj(withDB);
        if (mClientIDEx.CountFlds() <= 0) {
            MessageDlog(GetStr1(kTxtTargetNoFields), withDB->TypeName());
            return -1;
        }
    }
    if (!HasDB())
        return -1;
    // Only an object without its record yet gets one appended: a second
    // record would shift every later record away from its object.
    if (RecNo() >= DB()->RecCount() && InitNewRec() != 0)
        return -1;
    if (GoToRec() != 0 || UpdateRec(0) != 0)
        return -1;
    mClientIDEx.SetObj(withDB);
    if (UpdateRec(1) != 0 || FlushRec() != 0)
        return -1;
    EdiNewObjInput(MngrIndex());
    return 0;
}

int CObjFieldLinkedObj::LinkToObjectAt(const CWorldPoint& point, int checkFields)
{
    if (!gNetzMngr)
        return -1;
    CCoreGraficObj* found = gNetzMngr->FindNextObj(point, 0, 0);
    return found ? LinkToObject(found, checkFields) : -1;
}
