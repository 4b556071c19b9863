// Template tables of the element types: element tables on the cross
// references of the type's node or pipe columns (or those its builder
// adds), in object mode for types with objects, and their static fields
// from the type's field definitions.
#include "SOURCE/objects/TemplateTable.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/tables/CFldRef.h"
#include "SOURCE/tables/CKyxDbObj.h"

#include <cstring>

namespace {

// Definitions a template table takes at most.
constexpr size_t kMaxTemplateXRefs = 12;

void SetText(char* Dest, size_t Size, const char* Text)
{
    std::memset(Dest, 0, Size);
    if (Text)
        std::strncpy(Dest, Text, Size - 1);
}

} // namespace

void TemplateXRefs::Append(const xRefDef* Defs)
{
    const int n = CountXRefDefs(Defs);
    List.insert(List.end(), Defs, Defs + n);
}

void TemplateXRefs::AddRecNoRef(const char* OtherTag, const char* KeyColumn, const char* DescPrefix,
                                const char* NamePrefix)
{
    Keys.push_back(std::make_unique<CFldRef>(KeyColumn));
    xRefDef d;
    SetText(d.OtherMngrIDTag, sizeof d.OtherMngrIDTag, OtherTag);
    d.OtherIndex.RecNoRef = 1;
    d.OurIndex.FldRefs[0] = Keys.back().get();
    SetText(d.DescPrefix, sizeof d.DescPrefix, DescPrefix);
    SetText(d.NamePrefix, sizeof d.NamePrefix, NamePrefix);
    List.push_back(d);
}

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
    xrefs->Append(list);
    return xrefs;
}

std::unique_ptr<CKyxDbObj> MakeTemplateTable(const StaticFldDesc* /*FldDescs*/, std::unique_ptr<TemplateXRefs> XRefs)
{
    // Extra field descriptions are used by no type: the table gets its
    // descriptions from the type's field definitions later. The table
    // copies the definitions and their key references.
    if (!XRefs || XRefs->Empty())
        return std::make_unique<CKyxDbObj>(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    std::vector<xRefDef> list = XRefs->List;
    if (list.size() > kMaxTemplateXRefs) {
        AssertFailed("i < 12", __FILE__, __LINE__);
        list.resize(kMaxTemplateXRefs);
    }
    list.emplace_back();
    return std::make_unique<CKyxDbObj>(nullptr, nullptr, list.data(), nullptr, nullptr, nullptr);
}

void SetTemplateObjMode(CKyxDbObj& DB)
{
    DB.SetObjMode(1, 0);
}

void SetTemplateStaticFlds(CKyxDbObj& DB, CDefaultFldDef* Defs)
{
    DB.InitFromDefs(Defs);
    DB.EdiFlds().Clear();
    DB.GrafFlds().Clear();
}
