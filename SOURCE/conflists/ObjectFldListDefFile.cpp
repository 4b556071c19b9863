// The field list in the definitions file (a count and the entries at their
// stored size, older layouts converted) and adding columns: a plain one, a
// numbered quality column, a standard column taken over.
#include "SOURCE/conflists/ObjectFldListDef.h"

#include "SOURCE/base/BinaryIO.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/tables/Dbf.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/MessageDlog.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

namespace {

// Layout changes of the stored entries by definitions-file version
// (100 x major + minor).
constexpr int32_t kV11 = 101;
constexpr int32_t kV12 = 102;
constexpr int32_t kV14 = 104;
constexpr int32_t kV17 = 107;
constexpr int32_t kV19 = 109;
constexpr size_t kRecSize = size_t(kObjFldDefSize);

// Moves bytes From .. StoredSize - 1 of an entry to To (as far as the entry
// holds them).
void MoveTail(std::array<uint8_t, kObjFldDefSize>& r, size_t From, size_t To, size_t StoredSize)
{
    const size_t end = std::min(StoredSize, kRecSize);
    if (end <= From)
        return;
    const size_t n = std::min(end - From, kRecSize - To);
    std::memmove(&r[To], &r[From], n);
}

// Brings an entry stored by an older version to the current layout.
void ConvertStoredEntry(std::array<uint8_t, kObjFldDefSize>& r, int32_t Version, size_t StoredSize)
{
    if (Version == kV11)
        MoveTail(r, 136, 156, StoredSize);
    else if (Version == kV12)
        MoveTail(r, 140, 156, StoredSize);
    if (Version < kV14) {
        // The second text stood in the title's last bytes.
        std::memmove(&r[140], &r[87], 16);
        r[156] = 0;
    }
    if (Version < kV12) {
        const uint16_t flags = uint16_t(r[132] | (r[133] << 8));
        r[136] = uint8_t(flags);
        r[137] = uint8_t(flags >> 8);
        r[138] = r[139] = 0;
    }
    if (Version < kV17) {
        std::memmove(&r[164], &r[156], 520 - 156);
        std::memset(&r[156], 0, 8);
    }
}

// Entries of every file up to version 1.8 get the title of the column
// that hides a layer's objects.
void RenameOldTitles(CObjectFldListDef& List, int32_t Version)
{
    if (Version >= kV19)
        return;
    const int i = List.FindFld("PROJEKTOFF", -1, 0);
    if (i < 0)
        return;
    ObjFldDef e = *List.Fld(i);
    std::snprintf(e.Def.Desc.Text, sizeof e.Def.Desc.Text, "%s", "Layer Invers");
    (void)List.SetFld(i, e);
}

} // namespace

int CObjectFldListDef::ReadWrite(int Write, std::FILE* File, int32_t Version, int StoredSize)
{
    if (Write) {
        if (!WriteLE16(File, int16_t(Count())))
            return -1;
        const size_t bytes = size_t(Count()) * kRecSize;
        return bytes == 0 || std::fwrite(mData.data(), 1, bytes, File) == bytes ? 0 : -1;
    }
    int16_t count = 0;
    if (!ReadLE16(File, count) || count < 0 || StoredSize <= 0)
        return -1;
    DeleteAll();
    std::array<uint8_t, kObjFldDefSize> bytes{};
    for (int i = 0; i < count; ++i) {
        if (!ReadStoredRecord(File, bytes, size_t(StoredSize)))
            return -1;
        ConvertStoredEntry(bytes, Version, size_t(StoredSize));
        // The name is taken again from its stored text, zero-padded.
        const size_t nameLen = strnlen(reinterpret_cast<const char*>(bytes.data()), 30);
        std::memset(&bytes[nameLen], 0, 32 - nameLen);
        if (AppendData(bytes.data(), 1) != 0)
            return -1;
    }
    RenameOldTitles(*this, Version);
    return 0;
}

int CObjectFldListDef::AddFld(const char* Desc, const char* Column, char Type, int Width, int Dec)
{
    if (!Column || FindFld(Column, -1, 0) != -1)
        return -1;
    if (NewEntry("", 0) != 0)
        return -1;
    const int i = Count() - 1;
    ObjFldDef e = *Fld(i);
    OneObjFld& d = e.Def.Desc;
    d.Ref.Set(Column, 0);
    d.DbTyp = Type;
    d.Len = uint8_t(Width);
    d.Dec = int8_t(Dec);
    std::snprintf(d.Text, sizeof d.Text, "%s", Desc ? Desc : "");
    return SetFld(i, e) == 0 ? i : -1;
}

int CObjectFldListDef::AddIndexedFld(const char* NameFormat, int TitleTextNo, uint32_t Flags)
{
    constexpr int kFirst = 2;
    constexpr int kLast = 63;
    for (int n = kFirst; n <= kLast; ++n) {
        char name[32];
        std::snprintf(name, sizeof name, NameFormat, n);
        if (FindFld(name, -1, 0) != -1)
            continue;
        char title[48];
        std::snprintf(title, sizeof title, GetStr1(TitleTextNo), n);
        const int i = AddFld(title, name, NUMFLD, 12, 4);
        if (i < 0)
            return -1;
        ObjFldDef e = *Fld(i);
        CDefaultFldDef def;
        static_cast<OneObjFld&>(def) = e.Def.Desc;
        def.Flags = Flags;
        TakeStandardFldDef(e, def);
        e.Def.Desc.Origin = uint8_t((e.Def.Desc.Origin & ~FLDSTATE_STANDARD) | FLDSTATE_FREEFORMAT);
        return SetFld(i, e) == 0 ? 1 : -1;
    }
    return 0;
}

void TakeStandardFldDef(ObjFldDef& Entry, const CDefaultFldDef& Def)
{
    const OneObjFld converted = DefToFldDesc(Def);
    OneObjFld& d = Entry.Def.Desc;
    d = converted;
    d.ZeroText = nullptr;
}
