// The scene list's block in the network's graphic file: the check record
// (from file version 4.2), the entry count and one 74-byte record per
// scene (name 32, code 32, int32 ID, int16 colours 1 and 2, uint16 mask),
// packed field by field in little-endian order.
#include "SOURCE/conflists/SceneList.h"

#include "SOURCE/base/BinaryIO.h"
#include "SOURCE/base/Trace.h"

#include <array>
#include <cstring>

namespace {

constexpr const char* kCountCtx = "CStructArrDlg::ReadWriteCount";
constexpr const char* kArrCtx = "CStructArrDlg::ReadWriteArr";
using SceneRec = std::array<unsigned char, SCENELIST_REC_SIZE>;

void PutSceneLE(std::span<unsigned char> rec, size_t at, uint32_t value, size_t bytes)
{
    for (size_t i = 0; i < bytes; ++i)
        rec[at + i] = static_cast<unsigned char>(value >> (8 * i));
}

uint32_t GetSceneLE(std::span<const unsigned char> rec, size_t at, size_t bytes)
{
    uint32_t value = 0;
    for (size_t i = bytes; i-- > 0;)
        value = (value << 8) | rec[at + i];
    return value;
}

} // namespace

void CSceneList::StoreRec(int No, std::span<unsigned char> Bytes)
{
    const CScene& s = *static_cast<const CScene*>(Data(No));
    std::memset(Bytes.data(), 0, Bytes.size());
    std::memcpy(Bytes.data(), s.Name, strnlen(s.Name, sizeof s.Name - 1));
    std::memcpy(Bytes.data() + 32, s.Code, strnlen(s.Code, sizeof s.Code - 1));
    PutSceneLE(Bytes, 64, uint32_t(s.ID), 4);
    PutSceneLE(Bytes, 68, uint16_t(s.Color1), 2);
    PutSceneLE(Bytes, 70, uint16_t(s.Color2), 2);
    PutSceneLE(Bytes, 72, s.Mask, 2);
}

void CSceneList::LoadRec(int No, std::span<const unsigned char> Bytes)
{
    CScene& s = *static_cast<CScene*>(Data(No));
    std::memcpy(s.Name, Bytes.data(), sizeof s.Name);
    s.Name[sizeof s.Name - 1] = '\0';
    std::memcpy(s.Code, Bytes.data() + 32, sizeof s.Code);
    s.Code[sizeof s.Code - 1] = '\0';
    s.ID = int32_t(GetSceneLE(Bytes, 64, 4));
    s.Color1 = int16_t(GetSceneLE(Bytes, 68, 2));
    s.Color2 = int16_t(GetSceneLE(Bytes, 70, 2));
    s.Mask = uint16_t(GetSceneLE(Bytes, 72, 2));
}

int CSceneList::ReadWrite(int Write, CBinFile& File, int32_t Version)
{
    if (VersionAtLeast(Version, "4.2") && ReadWriteDdrTag(Write, File, kCountCtx) < 0)
        return -1;
    int16_t count = int16_t(Count());
    if (ReadWriteDataSwap(Write, &count, sizeof count, 1, File, kCountCtx, 1) != 1)
        return -1;
    if (!Write) {
        DeleteAll();
        if (count < 0 || (File.Remaining() >= 0 && int64_t(count) * SCENELIST_REC_SIZE > File.Remaining())) {
            TraceMsg(0, "Szenarienliste: %d Eintr\xE4ge passen nicht in die Datei\n", int(count));
            File.Fail();
            return -1;
        }
    }
    for (int i = 0; i < count; ++i) {
        SceneRec rec{};
        if (Write)
            StoreRec(i, rec);
        if (ReadWriteData(Write, rec.data(), 1, rec.size(), File, kArrCtx) != rec.size())
            return -1;
        if (!Write) {
            if (AppendData(nullptr, 1) != 0)
                return -1;
            LoadRec(Count() - 1, rec);
        }
    }
    return 0;
}
