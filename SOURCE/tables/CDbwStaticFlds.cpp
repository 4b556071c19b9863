// CDbwStaticFlds: building the field descriptions from definitions and
// field lists, describing fields with and without an open file, long texts
// and the report of expected fields that a file lacks.
#include "SOURCE/tables/CDbwStaticFlds.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/netmodel/MediaUnits.h"
#include "SOURCE/tables/FldDefsFile.h"

#include <cstdio>
#include <cstring>
#include <new>

int gNoDefaultFldDefs = 0;

namespace {

constexpr const char* kAllocAssert = "mFldDescs = new OneObjFld[mDescCount + 1]";
constexpr size_t kMissingListMax = 254;
constexpr uint16_t kScnUser = 0x0800;

bool HasName(const OneObjFld& d)
{
    return d.Ref.Name()[0] != '\0';
}

int CountNamed(const OneObjFld* List)
{
    int n = 0;
    while (List && HasName(List[n]))
        ++n;
    return n;
}

int CountDefs(const CDefaultFldDef* Defs)
{
    int n = 0;
    while (Defs && HasName(Defs[n]))
        ++n;
    return n;
}

const CDefaultFldDef* DefaultList()
{
    return GetDefaultFldDefs(0);
}

const CDefaultFldDef* FindDef(const CDefaultFldDef* Defs, const char* Name)
{
    for (; Defs && HasName(*Defs); ++Defs)
        if (Defs->Ref == Name)
            return Defs;
    return nullptr;
}

// The technical properties of a definition merged into a user field; the
// user's texts stay unless the definition's text is a unit placeholder.
void MergeIntoUserField(OneObjFld& d, const CDefaultFldDef& def)
{
    d.ZeroText = def.ZeroText;
    d.DbTyp = def.DbTyp;
    d.Len = def.Len;
    d.Dec = def.Dec;
    d.CacheTyp = def.CacheTyp;
    d.OldNo = def.OldNo;
    d.DispGroup = def.DispGroup;
    d.Editable = (def.Flags & FLDREADONLY) ? 0 : 1;
    d.CalcMode = 0;
    if (def.Flags & FLDCALCIN)
        d.CalcMode = 1;
    if (def.Flags & FLDCALCOUT)
        d.CalcMode = 2;
    if (def.Flags & FLDCALCANY)
        d.CalcMode = 3;
    d.MinMaxNo = def.MinMaxNo;
    d.ShowDB = (def.Flags & FLDSHOWDB) ? 1 : 0;
    d.ShowGraf = (def.Flags & FLDSHOWGRAF) ? 1 : 0;
    d.ScnFlags = uint16_t((def.ScnFlags & ~kScnUser) | (d.ScnFlags & kScnUser));
    if (IsUnitPlaceholder(def.Text, d.Text)) {
        std::memcpy(d.Unit, def.Unit, sizeof d.Unit);
        std::memcpy(d.PlotText, def.PlotText, sizeof d.PlotText);
    }
}

} // namespace

CDbwStaticFlds::CDbwStaticFlds(CDefaultFldDef* Defs)
{
    InitFromDefs(Defs);
}

CDbwStaticFlds::CDbwStaticFlds(CDbwStaticFlds& Other) : CDbObj()
{
    SetFldDescs(Other.mFldDescs.data(), 0);
}

CDbwStaticFlds::~CDbwStaticFlds() = default;

int CDbwStaticFlds::InitFromDefs(CDefaultFldDef* Defs)
{
    mFldDescs.assign(1, OneObjFld{});
    mDescCount = mDefCount = 0;
    mDefList = Defs;
    if (!Defs)
        return 0;
    const int n = CountDefs(Defs);
    try {
        std::vector<OneObjFld> descs;
        descs.reserve(size_t(n) + 1);
        for (int i = 0; i <= n; ++i)
            descs.push_back(DefToFldDesc(Defs[i]));
        mFldDescs = std::move(descs);
    } catch (const std::bad_alloc&) {
        AssertFailed(kAllocAssert, __FILE__, __LINE__);
        return -1;
    }
    mDescCount = mDefCount = int16_t(n);
    return 0;
}

int CDbwStaticFlds::SetFldDescs(const OneObjFld* List, int OriginMask)
{
    mFldDescs.assign(1, OneObjFld{});
    mDescCount = 0;
    if (List) {
        const int n = CountNamed(List);
        try {
            std::vector<OneObjFld> descs;
            descs.reserve(size_t(n) + 1);
            for (int i = 0; i < n; ++i) {
                if (OriginMask != 0 && (List[i].Origin & OriginMask) == 0)
                    continue;
                descs.push_back(List[i]);
                descs.back().CacheTyp = 0;
            }
            mDescCount = int16_t(descs.size());
            descs.push_back(OneObjFld{});
            mFldDescs = std::move(descs);
        } catch (const std::bad_alloc&) {
            AssertFailed(kAllocAssert, __FILE__, __LINE__);
            return -1;
        }
        ApplyDefaultValues();
    }
    return MergeDefinitions();
}

// A DEFAULT definition gives every description of its name its cache type
// (when it has one), old number and zero text.
void CDbwStaticFlds::ApplyDefaultValues()
{
    for (const CDefaultFldDef* def = DefaultList(); def && HasName(*def); ++def)
        for (int i = 0; i < mDescCount; ++i) {
            OneObjFld& d = mFldDescs[size_t(i)];
            if (!(d.Ref == def->Ref.Name()))
                continue;
            if (def->CacheTyp)
                d.CacheTyp = def->CacheTyp;
            d.OldNo = def->OldNo;
            d.ZeroText = def->ZeroText;
        }
}

int CDbwStaticFlds::MergeDefinitions()
{
    for (int k = 0; mDefList && k < mDefCount; ++k) {
        const CDefaultFldDef& def = mDefList[k];
        OneObjFld* found = nullptr;
        for (int i = 0; i < mDescCount && !found; ++i)
            if (mFldDescs[size_t(i)].Ref == def.Ref.Name())
                found = &mFldDescs[size_t(i)];
        if (found && (found->Origin & FLDORIGIN_USER)) {
            MergeIntoUserField(*found, def);
        } else if (found) {
            *found = DefToFldDesc(def);
        } else {
            try {
                mFldDescs.insert(mFldDescs.begin() + mDescCount, DefToFldDesc(def));
            } catch (const std::bad_alloc&) {
                AssertFailed(kAllocAssert, __FILE__, __LINE__);
                return -1;
            }
            ++mDescCount;
        }
    }
    return 0;
}

void CDbwStaticFlds::ResolveFldRefs()
{
    if (!mDbf)
        return;
    for (int k = 0; mDefList && k < mDefCount; ++k) {
        if (mDefList[k].GlobalRef1)
            mDefList[k].GlobalRef1->GetFldNoInDB(this);
        if (mDefList[k].GlobalRef2)
            mDefList[k].GlobalRef2->GetFldNoInDB(this);
    }
    for (int i = 0; i < mDescCount; ++i)
        mFldDescs[size_t(i)].Ref.GetFldNoInDB(this);
}

OneObjFld* CDbwStaticFlds::FindFldDesc(const char* Name, OneObjFld* Out)
{
    const CDefaultFldDef* def = nullptr;
    const CDefaultFldDef* defaults = DefaultList();
    if (defaults && !gNoDefaultFldDefs) {
        if (!Name)
            AssertFailed("Name", __FILE__, __LINE__);
        else
            def = FindDef(defaults, Name);
        if (def && Out)
            *Out = DefToFldDesc(*def);
    }
    if (!Name)
        return nullptr;
    for (int i = 0; i < mDescCount; ++i) {
        OneObjFld& d = mFldDescs[size_t(i)];
        if (d.Ref == Name) {
            if (Out)
                *Out = d;
            return &d;
        }
    }
    return const_cast<CDefaultFldDef*>(def);
}

const char* CDbwStaticFlds::GetLongText(const char* Name)
{
    if (!Name)
        return nullptr;
    if (const CDefaultFldDef* def = FindDef(mDefList, Name); def && !def->LongText.empty())
        return def->LongText.c_str();
    const CDefaultFldDef* defaults = DefaultList();
    if (defaults && !gNoDefaultFldDefs) {
        const CDefaultFldDef* def = FindDef(defaults, Name);
        return def && !def->LongText.empty() ? def->LongText.c_str() : nullptr;
    }
    return nullptr;
}

int CDbwStaticFlds::FillFldDesc(int16_t No, OneObjFld* Desc)
{
    if (mDbf) {
        if (const int r = CDbObj::FillFldDesc(No, Desc); r != 0)
            return r;
        const OneObjFld file = *Desc;
        FindFldDesc(file.Ref.Name(), Desc);
        Desc->Origin |= file.Origin;
        Desc->DbTyp = file.DbTyp;
        Desc->Len = file.Len;
        Desc->Dec = file.Dec;
        return 0;
    }
    if (No > 0 && No <= mDescCount) {
        *Desc = mFldDescs[size_t(No) - 1];
        return 0;
    }
    AssertFailed("No > 0 && No <= mDescCount", __FILE__, __LINE__);
    return -1;
}

int CDbwStaticFlds::FldCount()
{
    return mDbf ? CDbObj::FldCount() : mDescCount;
}

int CDbwStaticFlds::Open(const char* Path, int ReadOnly)
{
    const int r = CDbObj::Open(Path, ReadOnly);
    if (r == 0)
        ResolveFldRefs();
    return r;
}

void CDbwStaticFlds::Close()
{
    CDbObj::Close();
}

int CDbwStaticFlds::SetFldList(const OneObjFld* List)
{
    if (List)
        SetFldDescs(List, FLDORIGIN_USER);
    ResolveFldRefs();
    return 0;
}

void CDbwStaticFlds::BuildFldDescs()
{
}

int CDbwStaticFlds::ReSetup(int)
{
    return 0;
}

int CDbwStaticFlds::ReportMissingFlds()
{
    if (!mDbf)
        return 0;
    std::string list;
    int missing = 0;
    for (int i = 0; i < mDescCount; ++i) {
        const OneObjFld& d = mFldDescs[size_t(i)];
        if (d.Ref.FldNo() > 0)
            continue;
        ++missing;
        std::string item = (list.empty() ? "\"" : ", \"") + std::string(d.Ref.Name()) + "\"";
        list += item;
    }
    if (missing == 0)
        return 0;
    if (list.size() > kMissingListMax)
        list.resize(kMissingListMax);
    TraceMsg(1, "In der Datei \"%s\" wurden die folgenden %d Felder nicht gefunden:\n    %s\n\n", mPath, missing,
             list.c_str());
    return -1;
}
