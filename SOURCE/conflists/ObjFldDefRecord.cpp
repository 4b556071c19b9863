// The stored form of a field-list entry: 528 bytes, little-endian, written
// and read field by field. Bytes 0 to 163 are the column description,
// 164 to 395 the two operands of a calculation, 396 to 407 its combining
// operator, then the kind letters with the per-kind lengths and decimals.
#include "SOURCE/conflists/ObjectFldListDef.h"

#include <bit>
#include <cstring>

namespace {

constexpr size_t kDescSize = 164;
constexpr size_t kOperandSize = 116;
constexpr size_t kOperandsAt = kDescSize;
constexpr size_t kCombOpAt = kOperandsAt + 2 * kOperandSize; // 396
constexpr size_t kKindsAt = kCombOpAt + 12;                  // 408
constexpr size_t kKindLenAt = kKindsAt + kFldKindLetters;    // 432
constexpr size_t kKindDecAt = kKindLenAt + 2 * kFldKindLetters; // 480
static_assert(kKindDecAt + 2 * kFldKindLetters == size_t(kObjFldDefSize));

// Writes values at increasing offsets of a record.
class CRecWriter {
public:
    explicit CRecWriter(std::span<uint8_t, kObjFldDefSize> Bytes) : mBytes(Bytes) {}
    void U8(size_t At, uint8_t v) { mBytes[At] = v; }
    void U16(size_t At, uint16_t v)
    {
        mBytes[At] = uint8_t(v);
        mBytes[At + 1] = uint8_t(v >> 8);
    }
    void U32(size_t At, uint32_t v)
    {
        for (size_t i = 0; i < 4; ++i)
            mBytes[At + i] = uint8_t(v >> (8 * i));
    }
    void U64(size_t At, uint64_t v)
    {
        for (size_t i = 0; i < 8; ++i)
            mBytes[At + i] = uint8_t(v >> (8 * i));
    }
    // A text field of Size bytes, NUL-padded; the text is cut to Size - 1.
    void Text(size_t At, const char* s, size_t Size)
    {
        std::memset(&mBytes[At], 0, Size);
        const size_t n = strnlen(s, Size - 1);
        std::memcpy(&mBytes[At], s, n);
    }
    void Bytes(size_t At, const uint8_t* p, size_t n) { std::memcpy(&mBytes[At], p, n); }

private:
    std::span<uint8_t, kObjFldDefSize> mBytes;
};

class CRecReader {
public:
    explicit CRecReader(std::span<const uint8_t, kObjFldDefSize> Bytes) : mBytes(Bytes) {}
    uint8_t U8(size_t At) const { return mBytes[At]; }
    uint16_t U16(size_t At) const { return uint16_t(mBytes[At] | (mBytes[At + 1] << 8)); }
    uint32_t U32(size_t At) const
    {
        uint32_t v = 0;
        for (size_t i = 0; i < 4; ++i)
            v |= uint32_t(mBytes[At + i]) << (8 * i);
        return v;
    }
    uint64_t U64(size_t At) const
    {
        uint64_t v = 0;
        for (size_t i = 0; i < 8; ++i)
            v |= uint64_t(mBytes[At + i]) << (8 * i);
        return v;
    }
    // A text field of Size bytes into a buffer of Size bytes, terminated.
    void Text(size_t At, char* s, size_t Size) const
    {
        std::memcpy(s, &mBytes[At], Size);
        s[Size - 1] = 0;
    }
    void Bytes(size_t At, uint8_t* p, size_t n) const { std::memcpy(p, &mBytes[At], n); }

private:
    std::span<const uint8_t, kObjFldDefSize> mBytes;
};

// A column name of 32 bytes as a field reference (at most 30 characters).
void LoadRef(const CRecReader& r, size_t At, CFldRef& Ref)
{
    char name[32];
    r.Text(At, name, sizeof name);
    name[30] = 0;
    Ref.Set(name, int16_t(r.U16(At + 32)));
}

void StoreDesc(CRecWriter& w, const ObjFldDef& e)
{
    const OneObjFld& d = e.Def.Desc;
    w.Text(0, d.Ref.Name(), 32);
    w.U16(32, uint16_t(d.Ref.FldNo()));
    w.U8(34, uint8_t(d.DbTyp));
    w.U8(35, d.Len);
    w.U8(36, uint8_t(d.Dec));
    w.U8(37, d.CacheTyp);
    w.U8(38, uint8_t(d.OldNo));
    w.Text(39, d.Unit, sizeof d.Unit);
    w.Text(55, d.Text, sizeof d.Text);
    w.Bytes(103, e.Carried103.data(), e.Carried103.size());
    const uint8_t options[] = {d.DateStamp, d.Editable, d.DispGroup, d.CalcMode,  d.AbsVal,
                               uint8_t(d.MinMaxNo), d.ShowDB, d.ShowGraf, d.HasMinMax};
    w.Bytes(108, options, sizeof options);
    w.U8(117, e.Carried117);
    w.U32(118, std::bit_cast<uint32_t>(d.Min));
    w.U32(122, std::bit_cast<uint32_t>(d.Max));
    w.U8(126, d.Origin);
    w.U8(127, e.Carried127);
    w.U16(128, d.ScnFlags);
    w.Bytes(130, e.Carried130.data(), e.Carried130.size());
    w.U8(134, uint8_t(d.DispDec));
    w.U8(135, e.Carried135);
    w.U32(136, d.Flags);
    w.Text(140, d.PlotText, sizeof d.PlotText);
    w.U32(156, uint32_t(e.StdValues[0]));
    w.U32(160, uint32_t(e.StdValues[1]));
}

void LoadDesc(const CRecReader& r, ObjFldDef& e)
{
    OneObjFld& d = e.Def.Desc;
    LoadRef(r, 0, d.Ref);
    d.DbTyp = char(r.U8(34));
    d.Len = r.U8(35);
    d.Dec = int8_t(r.U8(36));
    d.CacheTyp = r.U8(37);
    d.OldNo = int8_t(r.U8(38));
    r.Text(39, d.Unit, sizeof d.Unit);
    r.Text(55, d.Text, sizeof d.Text);
    r.Bytes(103, e.Carried103.data(), e.Carried103.size());
    d.DateStamp = r.U8(108);
    d.Editable = r.U8(109);
    d.DispGroup = r.U8(110);
    d.CalcMode = r.U8(111);
    d.AbsVal = r.U8(112);
    d.MinMaxNo = int8_t(r.U8(113));
    d.ShowDB = r.U8(114);
    d.ShowGraf = r.U8(115);
    d.HasMinMax = r.U8(116);
    e.Carried117 = r.U8(117);
    d.Min = std::bit_cast<float>(r.U32(118));
    d.Max = std::bit_cast<float>(r.U32(122));
    d.Origin = r.U8(126);
    e.Carried127 = r.U8(127);
    d.ScnFlags = r.U16(128);
    r.Bytes(130, e.Carried130.data(), e.Carried130.size());
    d.DispDec = int8_t(r.U8(134));
    e.Carried135 = r.U8(135);
    d.Flags = r.U32(136);
    r.Text(140, d.PlotText, sizeof d.PlotText);
    e.StdValues[0] = int32_t(r.U32(156));
    e.StdValues[1] = int32_t(r.U32(160));
}

void StoreOperand(CRecWriter& w, size_t At, const ExtractOperand& o)
{
    w.Text(At, o.FldRef.Name(), 32);
    w.U16(At + 32, uint16_t(o.FldRef.FldNo()));
    w.U16(At + 34, uint16_t(o.Value16));
    w.U16(At + 36, uint16_t(o.FldNo));
    w.U16(At + 38, uint16_t(o.OpPresent));
    w.Text(At + 40, o.FixText, sizeof o.FixText);
    w.U64(At + 74, std::bit_cast<uint64_t>(o.FixVal));
    w.Text(At + 82, o.OpText, sizeof o.OpText);
}

void LoadOperand(const CRecReader& r, size_t At, ExtractOperand& o)
{
    LoadRef(r, At, o.FldRef);
    o.Value16 = int16_t(r.U16(At + 34));
    o.FldNo = int16_t(r.U16(At + 36));
    o.OpPresent = int16_t(r.U16(At + 38));
    r.Text(At + 40, o.FixText, sizeof o.FixText);
    o.FixVal = std::bit_cast<double>(r.U64(At + 74));
    r.Text(At + 82, o.OpText, sizeof o.OpText);
}

} // namespace

void StoreObjFldDef(const ObjFldDef& Def, std::span<uint8_t, kObjFldDefSize> Bytes)
{
    CRecWriter w(Bytes);
    StoreDesc(w, Def);
    StoreOperand(w, kOperandsAt, Def.Def.Op[0]);
    StoreOperand(w, kOperandsAt + kOperandSize, Def.Def.Op[1]);
    w.Text(kCombOpAt, Def.Def.CombOp, sizeof Def.Def.CombOp);
    w.Text(kKindsAt, Def.Kinds, sizeof Def.Kinds);
    for (size_t i = 0; i < size_t(kFldKindLetters); ++i) {
        w.U16(kKindLenAt + 2 * i, uint16_t(Def.KindLen[i]));
        w.U16(kKindDecAt + 2 * i, uint16_t(Def.KindDec[i]));
    }
}

void LoadObjFldDef(std::span<const uint8_t, kObjFldDefSize> Bytes, ObjFldDef& Def)
{
    const CRecReader r(Bytes);
    Def = ObjFldDef{};
    LoadDesc(r, Def);
    LoadOperand(r, kOperandsAt, Def.Def.Op[0]);
    LoadOperand(r, kOperandsAt + kOperandSize, Def.Def.Op[1]);
    r.Text(kCombOpAt, Def.Def.CombOp, sizeof Def.Def.CombOp);
    r.Text(kKindsAt, Def.Kinds, sizeof Def.Kinds);
    for (size_t i = 0; i < size_t(kFldKindLetters); ++i) {
        Def.KindLen[i] = int16_t(r.U16(kKindLenAt + 2 * i));
        Def.KindDec[i] = int16_t(r.U16(kKindDecAt + 2 * i));
    }
}
