// The lookups over the catalogue table list: which tables serve the open
// network's medium and are listed, and which table belongs to an element
// type, a tag field, a dependent field or a dialog number.
#include "SOURCE/catalogs/TypeTableList.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/catalogs/TypeTableMedia.h"
#include "SOURCE/netmodel/MediaPredicates.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/tables/CKyxDbObj.h"

namespace {

bool NetOpen()
{
    return gNetzMngr && gNetzMngr->mIsOpen;
}

CTypeTableDef* Found(int i, int* OutIndex)
{
    if (OutIndex)
        *OutIndex = i;
    return gTypeTableList[size_t(i)];
}

} // namespace

int DefServesMedium(const CTypeTableDef* Def, char Medium)
{
    const int i = Def ? Def->GetListIndex() : -1;
    if (i < 0) {
        InternalError("DefServesMedium: table not in the list", i, __FILE__, __LINE__);
        return 0;
    }
    return TypeTableServesMedium(i, Medium);
}

int DefServesOpenNet(const CTypeTableDef* Def)
{
    if (!NetOpen())
        return 1;
    const int i = Def ? Def->GetListIndex() : -1;
    // A definition outside the list (a test's own) serves every medium.
    return i < 0 ? 1 : TypeTableServesMedium(i, gNetzMngr->Medium());
}

int IsTypeTableListed(int Index)
{
    if (Index < 0 || Index >= TABLELISTCOUNT || !gTypeTableList[size_t(Index)])
        return 0;
    const CTypeTableDef* def = gTypeTableList[size_t(Index)];
    return DefServesOpenNet(def) && def->mMngrIndex == 0 && !(def->mAttribs & TT_NOTLISTED) ? 1 : 0;
}

CTypeTableDef* FindTypeTableByTyp(int16_t Typ, int* OutIndex)
{
    for (int i = 0; i < TABLELISTCOUNT; ++i) {
        const CTypeTableDef* def = gTypeTableList[size_t(i)];
        if (def && (def->mMngrIndex != 0 ? def->mMngrIndex : def->mOwnTyp) == Typ)
            return Found(i, OutIndex);
    }
    return nullptr;
}

CTypeTableDef* FindTypeTableForTagFld(int16_t Typ, int16_t FldNo, int* OutIndex)
{
    for (int i = 0; i < TABLELISTCOUNT; ++i) {
        CTypeTableDef* def = gTypeTableList[size_t(i)];
        if (def && DefServesOpenNet(def) && def->IsTagFld(Typ, FldNo))
            return Found(i, OutIndex);
    }
    return nullptr;
}

CTypeTableDef* FindTypeTableWithTag(int16_t Typ, CFldRef* Out)
{
    for (CTypeTableDef* def : gTypeTableList) {
        if (!def || !(def->mAttribs & TT_TAGSEARCH) || !DefServesOpenNet(def))
            continue;
        CFldRef tag;
        if (def->HasMatch(Typ, tag)) {
            if (Out)
                *Out = tag;
            return def;
        }
    }
    return nullptr;
}

CTypeTableDef* FindTypeTableForDepFld(int16_t Typ, int16_t FldNo, int* OutIndex)
{
    if (!gNetzMngr || Typ <= 0)
        return nullptr;
    CKyxObjArr* mngr = gNetzMngr->Obj(uint16_t(Typ));
    if (!mngr || !mngr->HasDB() || !mngr->HasOwnTableFile())
        return nullptr;
    CDbObj* db = mngr->DB();
    if (FldNo <= 0 || FldNo > db->FldCount())
        return nullptr;
    const char* name = db->FldName(FldNo);
    for (int i = 0; i < TABLELISTCOUNT; ++i) {
        CTypeTableDef* def = gTypeTableList[size_t(i)];
        if (def && def->DepFldTagRef(Typ, name, nullptr))
            return Found(i, OutIndex);
    }
    return nullptr;
}

int IsTypeTableDlgDisabled(int Res)
{
    if (!NetOpen())
        return 0;
    if (Res >= 20474 && Res <= 20477)
        return IsSWMMMedium(gNetzMngr->Medium()) ? 0 : 1;
    for (const CTypeTableDef* def : gTypeTableList)
        if (def && def->mEditDlgResID == Res)
            return DefServesOpenNet(def) ? 0 : 1;
    return 0;
}
