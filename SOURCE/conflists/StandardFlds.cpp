// Standard columns of the field map added to table files.
#include "SOURCE/conflists/StandardFlds.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/conflists/ObjectFldListDef.h"
#include "SOURCE/tables/CDbObj.h"
#include "SOURCE/tables/CFldMap.h"
#include "SOURCE/tables/FldDefsFile.h"

#include <string>
#include <strings.h>

namespace {

// The definition of field-map entry Entry among the definitions every type
// may have, or null.
const CDefaultFldDef* FindDefaultFldDef(const CDefaultFldDef* Defs, int Entry)
{
    CFldMap map(0);
    const char* name = map[Entry].Name();
    if (!name || !name[0])
        return nullptr;
    for (const CDefaultFldDef* d = Defs; d->Ref.Name()[0]; ++d) {
        if (strcasecmp(d->Ref.Name(), name) == 0)
            return d;
    }
    return nullptr;
}

} // namespace

const CDefaultFldDef* GetDefaultFldDefOfMapFld(int Entry)
{
    if (Entry < 0 || Entry >= CFldMap::kENUMCOUNT) {
        AssertFailed("i < kENUMCOUNT", __FILE__, __LINE__);
        return nullptr;
    }
    const CDefaultFldDef* defs = GetDefaultFldDefs(0);
    if (!defs) {
        AssertFailed("Desc", __FILE__, __LINE__);
        return nullptr;
    }
    return FindDefaultFldDef(defs, Entry);
}

int AddStandardFldToFile(const char* Path, int Entry)
{
    const CDefaultFldDef* def = GetDefaultFldDefOfMapFld(Entry);
    if (!Path || !def) {
        TraceMsg(0, "AddStandardFldToFile: no standard definition of field-map entry %d\n", Entry);
        return -1;
    }
    CObjectFldListDef list("AddStandardFld");
    if (list.ReadMasterStruct(Path, nullptr) != 0)
        return -1;
    if (list.FindFld(def->Ref.Name(), -1, 0) >= 0)
        return 0;
    list.AddFld(def->Text, def->Ref.Name(), def->DbTyp, def->Len, def->Dec);
    return list.CreateMasterFile(Path, nullptr, nullptr) == 0 ? 0 : -1;
}

int AddStandardFldToOpenDb(CDbObj* Table, int Entry)
{
    if (!Table || !Table->HasFile()) {
        AssertFailed("Table && Table->HasFile()", __FILE__, __LINE__);
        return -1;
    }
    const std::string path = Table->Path();
    Table->Close();
    const int added = AddStandardFldToFile(path.c_str(), Entry);
    if (Table->Open(path.c_str(), 0) != 0) {
        AssertFailed("theDB.HasFile()", __FILE__, __LINE__);
        return -1;
    }
    return added;
}

int AddTimeFldToFile(const char* Path)
{
    return AddStandardFldToFile(Path, CFldMap::kDateTime);
}

bool HasStandardTimeFld()
{
    const CDefaultFldDef* defs = GetDefaultFldDefs(0);
    return defs && FindDefaultFldDef(defs, CFldMap::kDateTime);
}

int DropFirstRec(const char* Path)
{
    CDbObj table;
    if (table.Open(Path, 0) != 0)
        return -1;
    int result = 0;
    if (table.RecCount() > 0) {
        // The first record is the master's template; the archive starts
        // without it.
        const bool ok = table.ReadRec(0) >= 0 && (table.SetDel(), table.RewriteRec() == 0) &&
                        table.CheckOutOfDate() == 0 && table.Pack() == 0 && table.CheckOutOfDate() == 0;
        result = ok ? 0 : -1;
    }
    table.Close();
    return result;
}

int AddTimeFldDropFirstRec(const char* Path)
{
    if (AddTimeFldToFile(Path) != 0)
        return -1;
    return DropFirstRec(Path);
}
