// The zone list: its records, lookup by name and adding zones.
#include "SOURCE/conflists/ZoneList.h"

#include "SOURCE/base/ResStrings.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <strings.h>

CDgStringList gSEZoneList;

namespace {
constexpr int kZoneNameFieldSize = 32;
constexpr int kZoneListText = 3227;
} // namespace

// No nested lists or edit dialog, unsorted, names not checked, an editor.
CDgStringList::CDgStringList(const char* Name)
    : CStructArrDlg(Name ? Name : "", kZoneNameFieldSize, ZONELIST_REC_SIZE, 0, 0, 0, 0, 1, 0)
{
}

void CDgStringList::TakeDefaultName()
{
    if (!mName[0])
        std::snprintf(mName, sizeof mName, "%s", GetStr1(kZoneListText));
}

char* CDgStringList::LineText(char* Buffer, int No)
{
    const Entry& e = At(No);
    std::snprintf(Buffer, 256, "%.*s", int(strnlen(e.Name, sizeof e.Name)), e.Name);
    return Buffer;
}

int CDgStringList::Find(const char* name)
{
    for (int i = 0; name && i < Count(); ++i)
        if (strncasecmp(At(i).Name, name, sizeof At(i).Name) == 0 && std::strlen(name) <= sizeof At(i).Name)
            return i;
    return -1;
}

int CDgStringList::Add(const char* name, int32_t value)
{
    Entry e{};
    std::snprintf(e.Name, sizeof e.Name, "%s", name ? name : "");
    e.Value = value;
    if (AppendData(&e, 1) != 0)
        return -1;
    return Count() - 1;
}

void CDgStringList::StoreRec(int No, std::span<unsigned char> Bytes)
{
    const Entry& e = At(No);
    std::fill(Bytes.begin(), Bytes.end(), 0);
    std::memcpy(Bytes.data(), e.Name, strnlen(e.Name, sizeof e.Name - 1));
    const auto v = uint32_t(e.Value);
    for (size_t k = 0; k < 4; ++k)
        Bytes[sizeof e.Name + k] = static_cast<unsigned char>(v >> (8 * k));
}

void CDgStringList::LoadRec(int No, std::span<const unsigned char> Bytes)
{
    Entry& e = At(No);
    std::memcpy(e.Name, Bytes.data(), sizeof e.Name);
    e.Name[sizeof e.Name - 1] = '\0';
    uint32_t v = 0;
    for (size_t k = 4; k-- > 0;)
        v = (v << 8) | Bytes[sizeof e.Name + k];
    e.Value = int32_t(v);
}

int CDgStringList::ReadWrite(int Write, CBinFile& File, int32_t Version, int Mode)
{
    TakeDefaultName();
    return ReadWriteSince(Write, File, Version, nullptr, Write ? SA_MODE_REPLACE : Mode);
}
