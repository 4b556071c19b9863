// Calculated fields: their definitions, numbering behind the layers below,
// descriptions, evaluation through the calculated-field evaluator, and the
// write-back into the operand field.
#include "SOURCE/tables/CDbCalc.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/editor/CalcFldEval.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

namespace {

constexpr int kTextRecCount = 3320;
constexpr int kTextDeleted = 2831;
constexpr int kTextRecNo = 2832;

ExtractDef PseudoDef(const char* Name, int TextNo, const char* Unit)
{
    ExtractDef d;
    d.Desc.Ref.Set(Name, 0);
    LoadResString(TextNo, d.Desc.Text, sizeof d.Desc.Text);
    std::snprintf(d.Desc.Unit, sizeof d.Desc.Unit, "%s", Unit);
    return d;
}

double FixedValue(const ExtractOperand& Op)
{
    return std::strtod(Op.FixText, nullptr);
}

} // namespace

CDbCalc::CDbCalc(CDefaultFldDef* Defs, const IndexDef* Indexes, const xRefDef* XRefs, const ExtractDef* Calcs)
    : CRedirectedDb(Defs, Indexes, XRefs)
{
    const int n = CountExtractDefs(Calcs);
    if (n > 0) {
        mStatiCalcFlds.assign(Calcs, Calcs + n + 1);
        mStaticFldCount = n;
        SetCalcDefs(mStatiCalcFlds.data());
    } else {
        SetCalcDefs(nullptr);
    }
}

CDbCalc::CDbCalc(CDbCalc& Other)
    : CRedirectedDb(Other), mStatiCalcFlds(Other.mStatiCalcFlds), mCalcFlds(Other.mCalcFlds),
      mFldCount(Other.mFldCount), mStaticFldCount(Other.mStaticFldCount)
{
}

CDbCalc::~CDbCalc() = default;

int CDbCalc::SetCalcDefs(const ExtractDef* List)
{
    std::vector<ExtractDef> Defs;
    try {
        const int n = CountExtractDefs(List);
        if (n > 0)
            Defs.assign(List, List + n);
        if (!mStatiCalcFlds.empty() && List != mStatiCalcFlds.data())
            for (int s = 0; s < mStaticFldCount; ++s) {
                const ExtractDef& Static = mStatiCalcFlds[size_t(s)];
                const auto Same = [&](const ExtractDef& d) { return SameCalculation(d, Static); };
                if (std::none_of(Defs.begin(), Defs.begin() + n, Same))
                    Defs.push_back(Static);
            }
        Defs.push_back(PseudoDef("!RECCOUNT", kTextRecCount, ""));
        Defs.push_back(PseudoDef("!DELETED", kTextDeleted, "*"));
        Defs.push_back(PseudoDef("!RECNO", kTextRecNo, ""));
        Defs.emplace_back();
    } catch (const std::bad_alloc&) {
        AssertFailed("mCalcFlds = new ExtractDef[mFldCount + 1 + DEL_AND_RECNO_COUNT]", __FILE__, __LINE__);
        return -1;
    }
    mCalcFlds = std::move(Defs);
    mFldCount = int32_t(mCalcFlds.size()) - 1;
    ResolveCalcOperands();
    return 0;
}

int16_t CDbCalc::ResolveByLayerName(const char* Name, int Below)
{
    const int X = CDbxRef::FldCount();
    for (int j = 1; j <= Below; ++j) {
        const char* Other = j <= X ? CRedirectedDb::FldName(int16_t(j)) : mCalcFlds[size_t(j - X - 1)].Desc.Ref.Name();
        if (!Other) {
            AssertFailed("Name", __FILE__, __LINE__);
            continue;
        }
        if (std::strcmp(Other, Name) == 0)
            return int16_t(j);
    }
    return 0;
}

void CDbCalc::ResolveCalcOperands()
{
    const int X = CDbxRef::FldCount();
    for (int k = 0; k < mFldCount - DEL_AND_RECNO_COUNT; ++k) {
        for (ExtractOperand& Op : mCalcFlds[size_t(k)].Op) {
            if (Op.FldRef.Name()[0] == 0 || !HasFile()) {
                Op.FldNo = 0;
                continue;
            }
            // A calculated field may use the fields below it and the
            // calculated fields before it, never itself or later ones.
            int16_t n = Op.FldRef.GetFldNoInDB(this);
            if (n < 1 || n > X + k)
                n = ResolveByLayerName(Op.FldRef.Name(), X + k);
            Op.FldNo = n;
        }
    }
}

int CDbCalc::CalcIndex(int16_t No)
{
    const int X = CDbxRef::FldCount();
    return No <= X ? -1 : No - X - 1;
}

CDbCalc::Pseudo CDbCalc::PseudoOf(int k) const
{
    const int First = mFldCount - DEL_AND_RECNO_COUNT;
    if (k == First)
        return Pseudo::RecCount;
    if (k == First + 1)
        return Pseudo::Deleted;
    if (k == First + 2)
        return Pseudo::RecNo;
    return Pseudo::None;
}

bool CDbCalc::IsTooHigh(int16_t No)
{
    if (CalcIndex(No) < mFldCount)
        return false;
    AssertFailed("No <= CDbCalc::FldCount()", __FILE__, __LINE__);
    return true;
}

ExtractDef* CDbCalc::CalcDef(int16_t No)
{
    const int k = CalcIndex(No);
    if (k < 0)
        return nullptr;
    return IsTooHigh(No) ? nullptr : &mCalcFlds[size_t(k)];
}

bool CDbCalc::HasXRefOperand(const ExtractDef& Def)
{
    for (const ExtractOperand& Op : Def.Op)
        if (Op.FldNo != 0 && XRefMngrOfFld(Op.FldNo, nullptr, nullptr) != 0)
            return true;
    return false;
}

int CDbCalc::CalcFldWritable(int16_t No)
{
    const int k = CalcIndex(No);
    if (k < 0 || k >= mFldCount || PseudoOf(k) != Pseudo::None)
        return 0;
    const ExtractDef& Def = mCalcFlds[size_t(k)];
    const ExtractOperand& First = Def.Op[0];
    if (Def.Op[1].FldNo != 0 || First.FldNo == 0 || !FldIsNum(First.FldNo, 0))
        return 0;
    return IsInvertibleOp(First.OpText[0], FixedValue(First)) ? 1 : 0;
}

int CDbCalc::Open(const char* Path, int ReadOnly)
{
    const int r = CDbxRef::Open(Path, ReadOnly);
    if (r == 0)
        ResolveCalcOperands();
    return r;
}

void CDbCalc::Close()
{
    CDbxRef::Close();
    ResolveCalcOperands();
}

int CDbCalc::FillFldDesc(int16_t No, OneObjFld* Desc)
{
    const int k = CalcIndex(No);
    if (k < 0)
        return CRedirectedDb::FillFldDesc(No, Desc);
    *Desc = OneObjFld();
    if (k >= mFldCount) {
        InternalError("No <= CDbCalc::FldCount()", No, __FILE__, __LINE__);
        return -1;
    }
    const ExtractDef& Def = mCalcFlds[size_t(k)];
    std::memcpy(Desc->Text, Def.Desc.Text, sizeof Desc->Text);
    std::memcpy(Desc->Unit, Def.Desc.Unit, sizeof Desc->Unit);
    Desc->Ref.Set(Def.Desc.Ref.Name()[0] ? Def.Desc.Ref.Name() : Def.Desc.Text, No);
    Desc->DbTyp = CDbCalc::FldIsNum(No, 0) ? 'N' : CDbCalc::FldIsDate(No) ? 'D' : 'C';
    Desc->AbsVal = Def.Desc.AbsVal;
    Desc->Len = Def.Desc.Len;
    Desc->Dec = Def.Desc.Dec;
    const Pseudo P = PseudoOf(k);
    if (P != Pseudo::None) {
        Desc->Editable = P == Pseudo::Deleted ? 1 : 0;
        Desc->Origin = FLDORIGIN_PSEUDO | FLDORIGIN_CALC;
    } else {
        Desc->Editable = HasFile() && CalcFldWritable(No) ? 1 : 0;
        Desc->Origin = HasXRefOperand(Def) ? FLDORIGIN_CALCXREF | FLDORIGIN_CALC : FLDORIGIN_CALC;
    }
    return 0;
}

int CDbCalc::FldNoValid(int16_t No, int Quiet)
{
    if (CalcIndex(No) < 0)
        return CRedirectedDb::FldNoValid(No, Quiet);
    return CalcIndex(No) < mFldCount ? 1 : 0;
}

int CDbCalc::FldIsNum(int16_t No, int DateCounts)
{
    const int k = CalcIndex(No);
    if (k < 0)
        return CRedirectedDb::FldIsNum(No, DateCounts);
    if (IsTooHigh(No))
        return 0;
    switch (PseudoOf(k)) {
    case Pseudo::Deleted: return 0;
    case Pseudo::RecCount:
    case Pseudo::RecNo: return 1;
    case Pseudo::None: break;
    }
    int Present = 0;
    for (const ExtractOperand& Op : mCalcFlds[size_t(k)].Op) {
        if (Op.FldNo == 0)
            continue;
        if (!FldIsNum(Op.FldNo, DateCounts))
            return 0;
        ++Present;
    }
    return Present > 0 ? 1 : 0;
}

int CDbCalc::FldIsDate(int16_t No)
{
    const int k = CalcIndex(No);
    if (k < 0)
        return CRedirectedDb::FldIsDate(No);
    if (IsTooHigh(No) || PseudoOf(k) != Pseudo::None)
        return 0;
    int Present = 0;
    for (const ExtractOperand& Op : mCalcFlds[size_t(k)].Op) {
        if (Op.FldNo == 0)
            continue;
        if (!FldIsDate(Op.FldNo))
            return 0;
        ++Present;
    }
    return Present > 0 ? 1 : 0;
}

int CDbCalc::FldLen(int16_t No, int DateAsText)
{
    const int k = CalcIndex(No);
    if (k < 0)
        return CRedirectedDb::FldLen(No, DateAsText);
    if (IsTooHigh(No))
        return 0;
    switch (PseudoOf(k)) {
    case Pseudo::Deleted: return 1;
    case Pseudo::RecCount:
    case Pseudo::RecNo: return 8;
    case Pseudo::None: break;
    }
    const ExtractDef& Def = mCalcFlds[size_t(k)];
    if (Def.Desc.Len != 0)
        return Def.Desc.Len;
    int Len = 0;
    for (const ExtractOperand& Op : Def.Op)
        if (Op.FldNo != 0)
            Len = std::max(Len, FldLen(Op.FldNo, 0));
    return Len;
}

int CDbCalc::FldDec(int16_t No)
{
    const int k = CalcIndex(No);
    if (k < 0)
        return CRedirectedDb::FldDec(No);
    if (IsTooHigh(No) || PseudoOf(k) != Pseudo::None)
        return 0;
    const ExtractDef& Def = mCalcFlds[size_t(k)];
    if (Def.Desc.Len != 0)
        return Def.Desc.Dec;
    int Dec = 0;
    for (const ExtractOperand& Op : Def.Op)
        if (Op.FldNo != 0)
            Dec = std::max(Dec, FldDec(Op.FldNo));
    return Dec;
}

const char* CDbCalc::FldFormat(int16_t No, int Flag)
{
    if (CalcIndex(No) < 0)
        return CRedirectedDb::FldFormat(No, Flag);
    if (IsTooHigh(No))
        return "";
    thread_local char Format[32];
    if (CDbCalc::FldIsNum(No, 0))
        std::snprintf(Format, sizeof Format, "%%%d.%dlf", FldLen(No, Flag), FldDec(No));
    else
        std::snprintf(Format, sizeof Format, "%%%ds", FldLen(No, Flag));
    return Format;
}

const char* CDbCalc::FldName(int16_t No)
{
    const int k = CalcIndex(No);
    if (k < 0)
        return CRedirectedDb::FldName(No);
    return IsTooHigh(No) ? nullptr : mCalcFlds[size_t(k)].Desc.Ref.Name();
}

int CDbCalc::FldCount()
{
    return CDbxRef::FldCount() + mFldCount;
}

int CDbCalc::CheckFldValue(int16_t No, char* Text, int Quiet, char* Msg)
{
    const int k = CalcIndex(No);
    if (k < 0)
        return CRedirectedDb::CheckFldValue(No, Text, Quiet, Msg);
    if (IsTooHigh(No))
        return 0;
    if (PseudoOf(k) != Pseudo::None)
        return 1;
    const int16_t First = mCalcFlds[size_t(k)].Op[0].FldNo;
    return First == 0 ? 0 : CheckFldValue(First, Text, Quiet, Msg);
}

int CDbCalc::GetInt(int16_t No)
{
    if (CalcIndex(No) < 0)
        return CRedirectedDb::GetInt(No);
    return int(std::trunc(CDbCalc::GetDouble(No)));
}

int32_t CDbCalc::GetLong(int16_t No)
{
    if (CalcIndex(No) < 0)
        return CRedirectedDb::GetLong(No);
    return int32_t(std::trunc(CDbCalc::GetDouble(No)));
}

double CDbCalc::GetDouble(int16_t No)
{
    if (CalcIndex(No) < 0)
        return CRedirectedDb::GetDouble(No);
    char Buffer[256];
    return std::atof(CDbCalc::GetText(No, Buffer));
}

char* CDbCalc::GetText(int16_t No, char* Buffer)
{
    const int k = CalcIndex(No);
    if (k < 0)
        return CRedirectedDb::GetText(No, Buffer);
    Buffer[0] = 0;
    if (IsTooHigh(No))
        return Buffer;
    switch (PseudoOf(k)) {
    case Pseudo::RecNo: std::snprintf(Buffer, 256, "%ld", long(mLastRecord) + 1); return Buffer;
    case Pseudo::Deleted: std::snprintf(Buffer, 256, "%s", GetDel() ? "*" : ""); return Buffer;
    case Pseudo::RecCount: std::snprintf(Buffer, 256, "%ld", long(RecCount())); return Buffer;
    case Pseudo::None: break;
    }
    // The format buffer is shared per thread; the operands may format too.
    const std::string Format = FldFormat(No, 0);
    EvalCalcFld(this, &mCalcFlds[size_t(k)], Buffer, 0, CDbCalc::FldIsNum(No, 0), Format.c_str());
    return Buffer;
}

void CDbCalc::PutText(int16_t No, const char* Text)
{
    const int k = CalcIndex(No);
    if (k < 0) {
        CRedirectedDb::PutText(No, Text);
        return;
    }
    if (IsTooHigh(No))
        return;
    switch (PseudoOf(k)) {
    case Pseudo::Deleted:
        if (Text && Text[0] == '*')
            SetDel();
        else
            ClearDel();
        return;
    case Pseudo::RecCount:
    case Pseudo::RecNo: return;
    case Pseudo::None: break;
    }
    if (CDbCalc::FldIsNum(No, 0))
        CDbCalc::PutDouble(No, std::atof(Text ? Text : ""));
    else
        InternalError("A text calculated field cannot be written", No, __FILE__, __LINE__);
}

void CDbCalc::PutDouble(int16_t No, double Value)
{
    const int k = CalcIndex(No);
    if (k < 0) {
        CRedirectedDb::PutDouble(No, Value);
        return;
    }
    if (IsTooHigh(No) || PseudoOf(k) != Pseudo::None)
        return;
    const ExtractOperand& First = mCalcFlds[size_t(k)].Op[0];
    double Stored = 0.0;
    if (!CalcFldWritable(No) || !InvertOperandOp(First.OpText[0], Value, FixedValue(First), Stored)) {
        TraceMsg(1, "%s: calculated field %s is read-only, %g not stored\n", mPath, CDbCalc::FldName(No), Value);
        return;
    }
    PutDouble(First.FldNo, Stored);
}

int CDbCalc::ReSetup(const OneObjFld* List, int a, int b, const ExtractDef* Calcs)
{
    const int32_t Kept = mFldCount;
    mFldCount = 0;
    if (CDbxRef::ReSetup(List, a, b) != 0) {
        mFldCount = Kept;
        return -1;
    }
    BuildFldDescs();
    mFldCount = Kept;
    if (Calcs)
        return SetCalcDefs(Calcs);
    ResolveCalcOperands();
    return 0;
}
