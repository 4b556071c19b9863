// The stored form of a filter condition and the test of a condition array
// against the current record of a table.
#include "SOURCE/tables/FltConds.h"

#include "SOURCE/dialogs/KyxDGlst.h"
#include "SOURCE/tables/CDbObj.h"

#include <cstring>

namespace {

void Put16(unsigned char* out, int16_t v)
{
    out[0] = uint8_t(uint16_t(v) & 0xff);
    out[1] = uint8_t(uint16_t(v) >> 8);
}

int16_t Get16(const unsigned char* in)
{
    return int16_t(uint16_t(in[0] | (in[1] << 8)));
}

// A text field of `size` bytes: the text, NUL-padded.
void PutText(unsigned char* out, const char* text, size_t size)
{
    std::memset(out, 0, size);
    std::memcpy(out, text, strnlen(text, size - 1));
}

void GetText(const unsigned char* in, char* text, size_t size)
{
    std::memcpy(text, in, size);
    text[size - 1] = 0;
}

} // namespace

void WriteFltCond(const EdiFlt& c, unsigned char* out)
{
    std::memset(out, 0, FLTCOND_SIZE);
    Put16(out + 0, c.Fld);
    Put16(out + 2, c.Opt);
    Put16(out + 4, c.NotOpt);
    Put16(out + 6, c.Numeric);
    Put16(out + 8, c.OpCode);
    uint64_t bits = 0;
    std::memcpy(&bits, &c.Value, sizeof bits);
    for (size_t i = 0; i < 8; ++i)
        out[10 + i] = uint8_t(bits >> (8 * i));
    PutText(out + 18, c.String, sizeof c.String);
    PutText(out + 273, c.Op, sizeof c.Op);
}

void ReadFltCond(const unsigned char* in, EdiFlt& c)
{
    c.Fld = Get16(in + 0);
    c.Opt = Get16(in + 2);
    c.NotOpt = Get16(in + 4);
    c.Numeric = Get16(in + 6);
    c.OpCode = Get16(in + 8);
    uint64_t bits = 0;
    for (size_t i = 0; i < 8; ++i)
        bits |= uint64_t(in[10 + i]) << (8 * i);
    std::memcpy(&c.Value, &bits, sizeof bits);
    GetText(in + 18, c.String, sizeof c.String);
    GetText(in + 273, c.Op, sizeof c.Op);
    c.Desc[0] = 0;
}

bool IsExtraCondFld(int16_t fld)
{
    return fld >= FLTCOND_EXTRA_BASE && fld - FLTCOND_EXTRA_BASE < gExtraFldList.mCount;
}

int16_t CondFldNo(CDbObj* table, int16_t fld)
{
    if (fld < FLTCOND_EXTRA_BASE)
        return fld;
    if (!table || !IsExtraCondFld(fld))
        return 0;
    const int16_t no = table->FldNo(gExtraFldList.mRefs[size_t(fld - FLTCOND_EXTRA_BASE)].Name());
    return no > 0 ? no : 0;
}

int MatchRecordConds(CDbObj* table, const EdiFlt* conds, int count)
{
    if (!conds || count < 2)
        return 0;
    return FailsCondList(conds, count, conds[1].Opt != 0, [table](const EdiFlt& c) {
        if (c.Fld == 0)
            return -1;
        if (c.Fld < FLTCOND_EXTRA_BASE)
            return MatchCondition(table, c.Fld, c.Numeric, c.OpCode, c.String, c.Value);
        // An additional field reference: the text of the column of that
        // name, empty when the table has none; a number that names no entry
        // never passes.
        if (!IsExtraCondFld(c.Fld))
            return 0;
        const int16_t no = CondFldNo(table, c.Fld);
        return no > 0 ? MatchCondition(table, no, 0, c.OpCode, c.String, c.Value)
                      : MatchesByOperand("", c.String, c.OpCode);
    });
}
