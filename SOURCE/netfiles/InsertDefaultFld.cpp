// Adding a defined column to an element type's open table.
#include "SOURCE/netfiles/InsertDefaultFld.h"

#include "SOURCE/base/Trace.h"
#include "SOURCE/netfiles/DbfStructUpdate.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/ElementMngr.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/tables/CFldMap.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "SOURCE/tables/DefaultFldDef.h"

#include <string>
#include <strings.h>

namespace {

const CDefaultFldDef* FindIn(CElementDesc* desc, const char* name)
{
    if (!desc)
        return nullptr;
    for (const CDefaultFldDef& def : desc->DefaultFldDefList())
        if (def.Ref.Name()[0] && strcasecmp(def.Ref.Name(), name) == 0)
            return &def;
    return nullptr;
}

// The type's definition of the column named name, else the definition
// every type may take (the installation's DEFAULT section), or null.
const CDefaultFldDef* FindDef(CKyxObjArr* mngr, const char* name)
{
    if (!mngr->Desc() || !name || !*name)
        return nullptr;
    if (const CDefaultFldDef* own = FindIn(mngr->Desc(), name))
        return own;
    return gElementMngr && gElementMngr->HasDesc(0) ? FindIn(gElementMngr->Get(0), name) : nullptr;
}

// The table's structure with the defined column added, in ns.
int BuildStruct(dfile& table, const CDefaultFldDef& def, dfile& ns)
{
    const int count = int(table.num_flds);
    if (dbfalloc(&ns, count + 1, int(table.rec_size) + def.Len) != 0)
        return -1;
    for (int i = 1; i <= count; ++i) {
        const fld_des& f = table.fields[size_t(i)];
        if (dbfldset(&ns, i, f.name, f.fld_type, f.width, f.dec_pos) != 0)
            return -1;
    }
    return dbfldset(&ns, count + 1, def.Ref.Name(), def.DbTyp, def.Len, def.Dec);
}

} // namespace

int InsertDefaultFldInDBF(CKyxObjArr* mngr, int entry)
{
    CKyxDbObj* db = mngr ? mngr->mDB : nullptr;
    CFldMap* map = mngr ? mngr->mFldMap.get() : nullptr;
    if (!db || !db->HasFile() || !map || db->IsReadOnly())
        return -1;
    const char* name = map->Get(entry).Name();
    if (db->FldNo(name) > 0)
        return 0;
    const CDefaultFldDef* def = FindDef(mngr, name);
    if (!def || def->Len <= 0) {
        TraceMsg(0, "InsertDefaultFldInDBF: %s has no definition of the column %s\n", mngr->Name(), name);
        return -1;
    }
    dfile ns;
    const std::string path = db->Path();
    int result = BuildStruct(*db->Dbf(), *def, ns);
    if (result == 0 && db->Flush() < 0)
        result = -1;
    if (result == 0) {
        db->Close();
        result = UpdateDbfStructure(path.c_str(), &ns, mngr->MngrIndex(), 1) == 1 ? 0 : -1;
        if (db->Open(path.c_str(), 0) != 0)
            result = -1;
        else
            map->Resolve(db);
    }
    dbffree(&ns);
    if (result != 0)
        TraceMsg(0, "InsertDefaultFldInDBF: the column %s could not be added to %s\n", name, path.c_str());
    return result;
}
