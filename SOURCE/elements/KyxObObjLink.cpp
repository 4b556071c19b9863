// Linking a new field-linked object to its target: the checks on the
// target, the object's own record with the link, the choice of the target
// field when the object is placed by a click, and the element dialog.
#include "SOURCE/objects/ObjectTree.h"

#include "SOURCE/base/ResStrings.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/editor/EdiNotify.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ClientIDLookup.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/tables/CFldMap.h"
#include "SOURCE/tables/CKyxDbObj.h"

#include <cstring>

namespace {

constexpr int kTxtTargetNoTable = 2758;
constexpr int kTxtTargetNoFields = 3456;
constexpr int kTxtTargetNotLoaded = 3692;

// Drops the records appended after the first count ones.
void DropRecordsAfter(CKyxDbObj* db, int32_t count)
{
    while (db && db->RecCount() > count)
        if (db->DropLastRec() != 0)
            break;
}

// 1 when the owner's FIELD column holds the whole reference: a cut name
// would name another field, or none.
int FldNameFits(CObjFieldLinkedObj* owner, const CFldRef& fld)
{
    CFldMap* map = owner->Manager() ? owner->Manager()->mFldMap.get() : nullptr;
    if (!map || (*map)[CFldMap::kField].FldNo() <= 0)
        return 1;
    CFldRef column((*map)[CFldMap::kField]);
    const int16_t no = owner->DB()->CheckFldRef(column);
    if (no <= 0)
        return 1;
    const int width = owner->DB()->FldLen(no, 0);
    if (int(std::strlen(fld.Name())) <= width)
        return 1;
    MessageDlog("%s: the field reference \"%s\" is longer than the %d characters of the column FIELD.",
                owner->TypeName(), fld.Name(), width);
    return 0;
}

// The user's choice of the target field, written into the owner's record
// with the link; 0, or -1 when none was chosen or it could not be stored.
int ChooseAndStoreFld(CObjFieldLinkedObj* owner)
{
    CClientIDEx& link = owner->mClientIDEx;
    CFldRef chosen;
    if (!link.IsValid(nullptr, 0) || link.CountFlds() <= 0 || !link.ChooseFld(&chosen, 0))
        return -1;
    if (!FldNameFits(owner, chosen) || link.SetFld(owner, chosen) != 0)
        return -1;
    if (link.ReadWriteObjRec(owner, 1, 0) != 0 || owner->FlushRec() != 0)
        return -1;
    EdiRecordChanged(owner->MngrIndex(), owner->RecNo());
    return 0;
}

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

int CObjFieldLinkedObj::NewMouseDown(const CWorldPoint* pos)
{
    if (!pos || !HasDB())
        return -1;
    const int32_t records = DB()->RecCount();
    if (LinkToObjectAt(*pos, 0) == 0 && ChooseAndStoreFld(this) == 0)
        return 0;
    // A record linked to no field is of no use: it goes again, and the
    // caller removes the object.
    DropRecordsAfter(DB(), records);
    RefreshEdiWinsForType(MngrIndex(), 0);
    return -1;
}

int CObjFieldLinkedObj::OpenEditDlg()
{
    if (!mClientIDEx.IsValid(nullptr, 0)) {
        CKyxObjArr* arr = ClientMngr(mClientIDEx.mTyp);
        if (arr && !arr->DataInMem()) {
            MessageDlog(GetStr1(kTxtTargetNotLoaded), TypeName(), int(ArrNo()),
                        arr->Desc() ? arr->Desc()->Name() : "");
            return 0;
        }
    }
    if (!mClientIDEx.IsValid(this, 0))
        return 0;
    return CKyxDrawObj::OpenEditDlg();
}
