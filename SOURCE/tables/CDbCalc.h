// CDbCalc: calculated fields. Fields that are not stored but computed on
// each read from one or two other fields of the same record with fixed
// values and operators; numeric ones whose operator can be inverted can be
// written, and the value is stored in the operand field. Behind them every
// table has three pseudo fields: "!RECCOUNT", "!DELETED" and "!RECNO".
#pragma once

#include "SOURCE/tables/CRedirectedDb.h"
#include "SOURCE/tables/ExtractDef.h"

#include <cstdint>
#include <vector>

inline constexpr int DEL_AND_RECNO_COUNT = 3;

class CDbCalc : public CRedirectedDb {
public:
    CDbCalc(CDefaultFldDef* Defs, const IndexDef* Indexes, const xRefDef* XRefs, const ExtractDef* Calcs);
    explicit CDbCalc(CDbCalc& Other);
    ~CDbCalc() override;

    [[nodiscard]] int Open(const char* Path, int ReadOnly) override;
    void Close() override;
    int FillFldDesc(int16_t No, OneObjFld* Desc) override;
    int FldNoValid(int16_t No, int Quiet) override;
    int FldIsNum(int16_t No, int DateCounts) override;
    int FldIsDate(int16_t No) override;
    int FldLen(int16_t No, int DateAsText) override;
    int FldDec(int16_t No) override;
    // The value format, in a buffer of the calling thread valid until its
    // next call.
    const char* FldFormat(int16_t No, int Flag) override;
    const char* FldName(int16_t No) override;
    int FldCount() override;
    int CheckFldValue(int16_t No, char* Text, int Quiet, char* Msg) override;
    int GetInt(int16_t No) override;
    int32_t GetLong(int16_t No) override;
    double GetDouble(int16_t No) override;
    char* GetText(int16_t No, char* Buffer) override;
    void PutText(int16_t No, const char* Text) override;
    void PutDouble(int16_t No, double Value) override;

    // Installs the definitions in use: the list, the static definitions it
    // does not define already, and the pseudo fields. 0, or -1.
    int SetCalcDefs(const ExtractDef* List);
    void ResolveCalcOperands();
    // The cross-reference re-setup, the descriptions without calculated
    // fields, then new calculated fields (or the old ones resolved again).
    int ReSetup(const OneObjFld* List, int a, int b, const ExtractDef* Calcs);
    // The definition of calculated field No; null for other numbers.
    ExtractDef* CalcDef(int16_t No);
    // 1 when a value written to calculated field No can be stored in its
    // operand and read back: no second operand field, a numeric first
    // operand and an operator that can be inverted for its fixed value.
    int CalcFldWritable(int16_t No);

private:
    enum class Pseudo { None, RecCount, Deleted, RecNo };
    // The definition index (0-based) of field No, -1 below the calculated fields.
    int CalcIndex(int16_t No);
    Pseudo PseudoOf(int k) const;
    bool IsTooHigh(int16_t No);
    int16_t ResolveByLayerName(const char* Name, int Below);
    bool HasXRefOperand(const ExtractDef& Def);

    std::vector<ExtractDef> mStatiCalcFlds;
    // mFldCount definitions and the empty end.
    std::vector<ExtractDef> mCalcFlds = std::vector<ExtractDef>(1);
    int32_t mFldCount = 0;
    int32_t mStaticFldCount = 0;
};
