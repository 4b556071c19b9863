// Builders of the usual cross-reference definition lists.
#include "SOURCE/tables/XRefDef.h"

#include "SOURCE/tables/CFldMap.h"

#include <array>
#include <cstring>

namespace {

void SetText(char* Dest, size_t Size, const char* Text)
{
    std::memset(Dest, 0, Size);
    std::strncpy(Dest, Text, Size - 1);
}

xRefDef RecNoRef(const char* Tag, CFldRef* Key, CFldRef* MngrFld, const char* Prefix)
{
    xRefDef d;
    SetText(d.OtherMngrIDTag, sizeof d.OtherMngrIDTag, Tag);
    d.OtherIndex.RecNoRef = 1;
    d.OurIndex.FldRefs[0] = Key;
    d.OurIndex.AuxRefs[0] = MngrFld;
    SetText(d.DescPrefix, sizeof d.DescPrefix, Prefix);
    SetText(d.NamePrefix, sizeof d.NamePrefix, Prefix);
    return d;
}

} // namespace

int CountXRefDefs(const xRefDef* List)
{
    int n = 0;
    if (List)
        while (!List[n].IsEnd())
            ++n;
    return n;
}

const xRefDef* MakePipeXRefs(CFldMap& FldMap, int House)
{
    thread_local std::array<xRefDef, 2> List;
    List[0] = RecNoRef(House ? "HOUSEPIPE" : "PIPE", &FldMap[CFldMap::kSNum], &FldMap[CFldMap::kClientTyp], "S");
    List[1] = xRefDef();
    return List.data();
}

const xRefDef* MakeNodeXRefs(CFldMap& FldMap, int House, int Single)
{
    thread_local std::array<xRefDef, 3> List;
    const char* Tag = House ? "HOUSENODE" : "NODE";
    List.fill(xRefDef());
    if (Single) {
        List[0] = RecNoRef(Tag, &FldMap[CFldMap::kKnoNo], nullptr, "K");
    } else {
        List[0] = RecNoRef(Tag, &FldMap[CFldMap::kKnoNo], nullptr, "A");
        List[1] = RecNoRef(Tag, &FldMap[CFldMap::kEndNo], nullptr, "B");
    }
    return List.data();
}
