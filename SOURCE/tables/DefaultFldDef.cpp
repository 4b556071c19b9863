// Default field definitions and static field records: conversion of a
// definition into a description, definitions made from static records,
// and copying and merging static record lists.
#include "SOURCE/tables/DefaultFldDef.h"

#include "SOURCE/base/Assert.h"

#include <cstdio>
#include <strings.h>

namespace {

constexpr const char* kSrc = "KYXSTFLD";

uint8_t CalcModeOf(uint32_t Flags)
{
    if (Flags & FLDCALCANY)
        return 3;
    if (Flags & FLDCALCOUT)
        return 2;
    if (Flags & FLDCALCIN)
        return 1;
    return 0;
}

StaticFldDesc* FindByName(std::vector<StaticFldDesc>& List, const char* Name)
{
    for (auto& r : List)
        if (r.Name && strcasecmp(r.Name, Name) == 0)
            return &r;
    return nullptr;
}

// The present records of the new record's name take over its references
// and cache type.
void MergeInto(std::vector<StaticFldDesc>& All, const StaticFldDesc& p)
{
    for (auto& pall : All) {
        if (!pall.Name || strcasecmp(pall.Name, p.Name) != 0)
            continue;
        if (pall.GlobalRef2 && p.GlobalRef1)
            ReportInternalError("! (pall->GlobalRef2 && p->GlobalRef1)", 0, nullptr, kSrc, __LINE__);
        if (p.GlobalRef2)
            ReportInternalError("! (p->GlobalRef2)", 0, nullptr, kSrc, __LINE__);
        if (p.CacheTyp() && pall.CacheTyp() && p.CacheTyp() != pall.CacheTyp())
            ReportInternalError("! (p->CacheTyp && pall->CacheTyp && p->CacheTyp != pall->CacheTyp)", 0,
                                nullptr, kSrc, __LINE__);
        if (p.GlobalRef1)
            pall.GlobalRef2 = p.GlobalRef1;
        if (p.CacheTyp())
            pall.Flags = (pall.Flags & ~0xFu) | p.CacheTyp();
    }
}

} // namespace

OneObjFld DefToFldDesc(const CDefaultFldDef& Def)
{
    OneObjFld d = Def;
    d.DateStamp = (Def.Flags & 0x1) ? 1 : 0;
    d.Editable = (Def.Flags & FLDREADONLY) ? 0 : 1;
    d.CalcMode = CalcModeOf(Def.Flags);
    d.AbsVal = (Def.Flags & FLDABSVAL) ? 1 : 0;
    d.ShowDB = (Def.Flags & FLDSHOWDB) ? 1 : 0;
    d.ShowGraf = (Def.Flags & FLDSHOWGRAF) ? 1 : 0;
    return d;
}

void ConvertFldDef(CDefaultFldDef& Def)
{
    static_cast<OneObjFld&>(Def) = DefToFldDesc(Def);
}

void TakeStaticValues(CDefaultFldDef& Def, const StaticFldDesc& Rec)
{
    Def.GlobalRef1 = Rec.GlobalRef1;
    Def.GlobalRef2 = Rec.GlobalRef2;
    Def.CacheTyp = Rec.CacheTyp();
    Def.ZeroText = Rec.ZeroText;
    Def.OldNo = int8_t(Rec.OldNo & 0xFF);
}

CDefaultFldDef FldDefFromStatic(const StaticFldDesc& Rec, int Full)
{
    CDefaultFldDef d;
    d.Ref.Set(Rec.Name, 0);
    std::snprintf(d.Text, sizeof d.Text, "%s", Rec.Name ? Rec.Name : "");
    d.ZeroText = Rec.ZeroText;
    d.CacheTyp = Rec.CacheTyp();
    d.OldNo = int8_t(Rec.OldNo & 0xFF);
    d.Origin = FLDORIGIN_DEFS;
    if (Full) {
        d.GlobalRef1 = Rec.GlobalRef1;
        d.GlobalRef2 = Rec.GlobalRef2;
    }
    return d;
}

int CountStaticFldDescs(const StaticFldDesc* List)
{
    int n = 0;
    while (List && List[n].Name)
        ++n;
    return n;
}

std::vector<StaticFldDesc> CopyStaticFldDescs(const StaticFldDesc* List)
{
    if (!List)
        return {};
    const int n = CountStaticFldDescs(List);
    std::vector<StaticFldDesc> copy(List, List + n);
    copy.push_back(StaticFldDesc{});
    return copy;
}

std::vector<StaticFldDesc> MergeStaticFldDescs(const StaticFldDesc* First, const StaticFldDesc* Second)
{
    std::vector<StaticFldDesc> all(First, First + CountStaticFldDescs(First));
    for (int i = 0, n = CountStaticFldDescs(Second); i < n; ++i) {
        if (FindByName(all, Second[i].Name))
            MergeInto(all, Second[i]);
        else
            all.push_back(Second[i]);
    }
    all.push_back(StaticFldDesc{});
    return all;
}
