// The network data record: its construction, and the old type tables as
// one block of the network's configuration file, written entry by entry
// in their fixed little-endian layout (name 20, code 8, pipe flag 4,
// consumer flag 4 bytes).
#include "SOURCE/netmodel/NetMngrData.h"

#include "SOURCE/base/BinaryIO.h"

#include <cstring>

int gOldTypesFromKnf = 0;

namespace {

constexpr const char* kOldTypesCtx = "CNetzManager::ReadWriteMngrData::Ebene";

void PutInt32(uint8_t* At, int32_t Value)
{
    const auto u = static_cast<uint32_t>(Value);
    for (int i = 0; i < 4; ++i)
        At[i] = uint8_t(u >> (8 * i));
}

int32_t GetInt32(const uint8_t* At)
{
    uint32_t u = 0;
    for (int i = 0; i < 4; ++i)
        u |= uint32_t(At[i]) << (8 * i);
    return static_cast<int32_t>(u);
}

void EntryToBytes(const OldAbLeiTyps& Entry, uint8_t* At)
{
    std::memcpy(At, Entry.Name, sizeof Entry.Name);
    std::memcpy(At + 20, Entry.Code, sizeof Entry.Code);
    PutInt32(At + 28, Entry.LeiFlag);
    PutInt32(At + 32, Entry.AbnFlag);
}

// A stored name or code is taken as terminated, whatever the file holds.
void BytesToEntry(const uint8_t* At, OldAbLeiTyps& Entry)
{
    std::memcpy(Entry.Name, At, sizeof Entry.Name);
    Entry.Name[sizeof Entry.Name - 1] = '\0';
    std::memcpy(Entry.Code, At + 20, sizeof Entry.Code);
    Entry.Code[sizeof Entry.Code - 1] = '\0';
    Entry.LeiFlag = GetInt32(At + 28);
    Entry.AbnFlag = GetInt32(At + 32);
}

// One table's ten type entries (never the end entry) as one block.
template <size_t N>
int ReadWriteTable(int Write, CBinFile& File, std::array<OldAbLeiTyps, N>& Table)
{
    constexpr size_t kEntries = N - 1;
    uint8_t block[kEntries * kOldTypEntryBytes] = {};
    if (Write)
        for (size_t i = 0; i < kEntries; ++i)
            EntryToBytes(Table[i], block + i * kOldTypEntryBytes);
    if (ReadWriteData(Write, block, 1, sizeof block, File, kOldTypesCtx) != sizeof block)
        return -1;
    if (!Write)
        for (size_t i = 0; i < kEntries; ++i)
            BytesToEntry(block + i * kOldTypEntryBytes, Table[i]);
    return 0;
}

} // namespace

CNetMngrData::CNetMngrData() : Border(GSS, 0)
{
    Border.SetType(GSS);
}

int CNetMngrData::ReadWriteOldTypes(int Write, CBinFile& File, int32_t OptionWord)
{
    if (OptionWord == 1)
        return 0;
    if (ReadWriteTable(Write, File, mOldAbnTyps) != 0 || ReadWriteTable(Write, File, mOldLeiTyps) != 0)
        return -1;
    if (!Write)
        gOldTypesFromKnf = 1;
    return 0;
}
