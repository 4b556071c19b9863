// Taking the dependent fields of every element of a type from its
// catalogue (after imports): the catalogue's keys are loaded into a hash
// once, every element's key is looked up in it, and the elements whose key
// the catalogue lacks are reported together.
#include "SOURCE/catalogs/TypeTableList.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StatusHooks.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/base/UserMessages.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/GraficObjwDB.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/tables/CDbObj.h"
#include "SOURCE/tables/CKyxDbObj.h"

#include <cstdio>
#include <filesystem>

namespace {

constexpr long kProgressEvery = 50;

// The trimmed values of field Fld with their record numbers; the first
// record of a value wins. False when the table cannot be read.
bool LoadKeyHash(const CTypeTableDef& def, int16_t fld, TypeTableKeyHash& hash)
{
    char path[512];
    def.GetFileName(path);
    std::error_code ec;
    CDbObj table;
    if (!std::filesystem::is_regular_file(path, ec) || table.Open(path, 1) != 0)
        return false;
    if (fld <= 0 || fld > table.FldCount())
        return false;
    char text[256];
    for (int32_t rec = 0; rec < table.RecCount(); ++rec) {
        if (table.ReadRec(rec) < 0)
            return false;
        if (!table.GetDel())
            hash.emplace(TrimBlanks(table.GetText(fld, text)), rec);
    }
    return true;
}

// The element field compared: the tag field, or with ByName the first
// dependent field of the type that resolves.
CFldRef* ComparedField(CTypeTableDef& def, int16_t typ, int byName, CFldRef& tag)
{
    if (!byName)
        return &tag;
    for (int i = 0; i < def.mDepFldCount; ++i)
        if (CFldRef* ref = def.GetDepFldRef(typ, i, nullptr, 0))
            return ref;
    return nullptr;
}

} // namespace

int CTypeTableDef::UpdateObjsFromTable(int16_t Typ, int ByName, const TypeTableKeyHash* ExtKeys)
{
    CFldRef tag;
    if (!HasMatch(Typ, tag)) {
        AssertFailed("HasMatch(Typ, myRef)", __FILE__, __LINE__);
        return -1;
    }
    CFldRef* fld = ComparedField(*this, Typ, ByName, tag);
    CKyxObjArr* mngr = gNetzMngr ? gNetzMngr->Obj(uint16_t(Typ)) : nullptr;
    if (!fld || !mngr || !mngr->HasDB() || !mngr->HasOwnTableFile() || mngr->DB()->CheckFldRef(*fld) <= 0)
        return -1;
    TypeTableKeyHash keys;
    if (!LoadKeyHash(*this, ByName ? mNameFld : mIDFld, keys))
        return -1;
    const int writeTag = ByName || ExtKeys ? 1 : 0;
    int32_t misses = 0;
    std::string firstMiss;
    for (int32_t n = 1; n <= mngr->Count(); ++n) {
        auto* obj = dynamic_cast<CGraficObjwDB*>(mngr->GetObj(n));
        if (!obj || obj->IsDeleted() || obj->IsStateHidden())
            continue;
        if (BaseStatusProgress(kProgressEvery, 1, n, mngr->Count(), "%s", mngr->Name()) != 0)
            break;
        char value[256] = {};
        if (!TrimBlanks(OemUmlautsToAnsi(obj->GetStr(*fld, value)))[0])
            continue;
        const TypeTableKeyHash* sources[] = {ExtKeys, &keys};
        int32_t rec = -1;
        for (const TypeTableKeyHash* source : sources)
            if (rec < 0 && source && source->count(value))
                rec = source->at(value);
        if (rec >= 0) {
            if (FillDepFlds(Typ, obj->RecNo(), rec, writeTag, NULL_WIN, nullptr, 0) < 0)
                return -1;
        } else if (misses++ == 0) {
            firstMiss = value;
        }
    }
    BaseStatusAddPos(mngr->Count());
    if (misses > 0) {
        char title[256];
        BaseMessage(GetStr1(3124), LoadResString(mTitleTextNo, title, sizeof title), int(misses), mngr->Name(),
                    firstMiss.c_str());
    }
    return 0;
}
