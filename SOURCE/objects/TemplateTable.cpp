// Template tables of the element types: element tables on the cross
// references of the type's node or pipe columns, and their static fields
// from the type's field definitions. Object mode is not set: the element
// table has no object mode yet.
#include "SOURCE/objects/TemplateTable.h"

#include "SOURCE/tables/CKyxDbObj.h"
#include "SOURCE/tables/XRefDef.h"

std::unique_ptr<TemplateXRefs> MakeTypeXRefs(CFldMap& FldMap, uint32_t Flags)
{
    const int house = Flags & 0x40000 ? 1 : 0;
    const xRefDef* list = nullptr;
    if (Flags & 0x1000)
        list = MakeNodeXRefs(FldMap, house, 1);
    if (Flags & 0x2000)
        list = MakeNodeXRefs(FldMap, house, 0);
    if (Flags & 0x4000)
        list = MakePipeXRefs(FldMap, house);
    if (!list)
        return nullptr;
    auto xrefs = std::make_unique<TemplateXRefs>();
    xrefs->List = list;
    return xrefs;
}

std::unique_ptr<CKyxDbObj> MakeTemplateTable(const StaticFldDesc* /*FldDescs*/, std::unique_ptr<TemplateXRefs> XRefs)
{
    // Extra field descriptions are used by no type: the table gets its
    // descriptions from the type's field definitions later.
    return std::make_unique<CKyxDbObj>(nullptr, nullptr, XRefs ? XRefs->List : nullptr, nullptr, nullptr, nullptr);
}

void SetTemplateObjMode(CKyxDbObj& /*DB*/)
{
}

void SetTemplateStaticFlds(CKyxDbObj& DB, CDefaultFldDef* Defs)
{
    DB.InitFromDefs(Defs);
    DB.EdiFlds().Clear();
    DB.GrafFlds().Clear();
}
