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
constexpr size_t kRecSize = 74;
using SceneRec = std::array<unsigned char, kRecSize>;

void PutLE(SceneRec& rec, size_t at, uint32_t value, size_t bytes)
{
    for (size_t i = 0; i < bytes; ++i)
        rec[at + i] = static_cast<unsigned char>(value >> (8 * i));
}

uint32_t GetLE(const SceneRec& rec, size_t at, size_t bytes)
{
    uint32_t value = 0;
    for (size_t i = bytes; i-- > 0;)
        value = (value << 8) | rec[at + i];
    return value;
}

SceneRec Pack(const CScene& s)
{
    SceneRec rec{};
    std::memcpy(rec.data(), s.Name, 32);
    std::memcpy(rec.data() + 32, s.Code, 32);
    PutLE(rec, 64, uint32_t(s.ID), 4);
    PutLE(rec, 68, uint16_t(s.Color1), 2);
    PutLE(rec, 70, uint16_t(s.Color2), 2);
    PutLE(rec, 72, s.ClassMask, 2);
    return rec;
}

CScene Unpack(const SceneRec& rec)
{
    CScene s;
    std::memcpy(s.Name, rec.data(), 32);
    std::memcpy(s.Code, rec.data() + 32, 31);
    s.ID = int32_t(GetLE(rec, 64, 4));
    s.Color1 = int16_t(GetLE(rec, 68, 2));
    s.Color2 = int16_t(GetLE(rec, 70, 2));
    s.ClassMask = uint16_t(GetLE(rec, 72, 2));
    return s;
}

} // namespace

int CSceneList::ReadWrite(int Write, CBinFile& File, int32_t Version)
{
    if (VersionAtLeast(Version, "4.2") && ReadWriteDdrTag(Write, File, kCountCtx) < 0)
        return -1;
    int16_t count = int16_t(Count());
    if (ReadWriteDataSwap(Write, &count, sizeof count, 1, File, kCountCtx, 1) != 1)
        return -1;
    if (!Write) {
        mScenes.clear();
        if (count < 0 || (File.Remaining() >= 0 && int64_t(count) * int64_t(kRecSize) > File.Remaining())) {
            TraceMsg(0, "Szenarienliste: %d Eintr\xE4ge passen nicht in die Datei\n", int(count));
            File.Fail();
            return -1;
        }
    }
    for (int i = 0; i < count; ++i) {
        SceneRec rec = Write ? Pack(mScenes[size_t(i)]) : SceneRec{};
        if (ReadWriteData(Write, rec.data(), 1, rec.size(), File, kArrCtx) != rec.size())
            return -1;
        if (!Write)
            mScenes.push_back(Unpack(rec));
    }
    return 0;
}
