// The version steps of the import/export configuration records.
#include "SOURCE/imex/ImexConfSteps.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/BinaryIO.h"
#include "SOURCE/base/KeptBlock.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/StructArrRaw.h"
#include "SOURCE/imex/ImexConfList.h"

#include <cstring>
#include <vector>

namespace {

// Places in a configuration record.
constexpr int kDescriptionAt = 2692;
constexpr int kStampsAt[] = {2820, 2852, 2884, 2916}; // CreatedBy, CreatedAt, ChangedBy, ChangedAt
constexpr int kOldFileNameAt = 106;
constexpr int kTextFileNameAt = 2992;
constexpr int kDbfFileNameAt = 2958;
constexpr size_t kFileNameSize = 128;
constexpr int kAddressAt = 32;

void PutI16(unsigned char* rec, int at, int16_t value)
{
    const auto u = uint16_t(value);
    rec[at] = uint8_t(u);
    rec[at + 1] = uint8_t(u >> 8);
}

int16_t GetI16(const unsigned char* rec, int at)
{
    return int16_t(uint16_t(rec[at] | (rec[at + 1] << 8)));
}

void PutI32(unsigned char* rec, int at, int32_t value)
{
    const auto u = uint32_t(value);
    for (int k = 0; k < 4; ++k)
        rec[at + k] = uint8_t(u >> (8 * k));
}

int32_t GetI32(const unsigned char* rec, int at)
{
    uint32_t u = 0;
    for (int k = 3; k >= 0; --k)
        u = (u << 8) | rec[at + k];
    return int32_t(u);
}

void PutF32(unsigned char* rec, int at, float value)
{
    uint32_t u = 0;
    std::memcpy(&u, &value, sizeof u);
    PutI32(rec, at, int32_t(u));
}

bool Below(int32_t version, const char* step)
{
    return !VersionAtLeast(version, step);
}

// The steps of one configuration record, oldest first.
void ConvertRecord(unsigned char* rec, int32_t version)
{
    if (Below(version, "7.3")) {
        rec[kDescriptionAt] = 0;
        for (int at : kStampsAt)
            rec[at] = 0;
    }
    if (Below(version, "8.0"))
        SetImexConfOptionDefaults(rec);
    if (Below(version, "9.4"))
        PutI32(rec, 3598, GetI32(rec, 432));
    if (Below(version, "9.8")) {
        MoveAndClear(rec + kDescriptionAt, rec + 644, 982);
        std::memset(rec + 432, 0, 28);
    }
    if (Below(version, "A.3")) {
        PutI16(rec, 2636, GetI16(rec, 2272));
        PutI16(rec, 2638, GetI16(rec, 2274));
        PutI32(rec, 2644, GetI32(rec, 606));
        PutI32(rec, 2648, GetI16(rec, 604));
        std::memset(rec + 2652, 0, 32);
        std::memcpy(rec + 2652, rec + 436, strnlen(reinterpret_cast<const char*>(rec) + 436, 24));
    }
    if (Below(version, "A.4")) {
        const int kind = GetI16(rec, IMEXCONF_KIND_AT);
        if (kind == IMEXKIND_TEXT)
            std::memcpy(rec + kTextFileNameAt, rec + kOldFileNameAt, kFileNameSize);
        else if (kind == IMEXKIND_SHAPE || kind == IMEXKIND_MAPINFO || kind == IMEXKIND_DBF)
            std::memcpy(rec + kDbfFileNameAt, rec + kOldFileNameAt, kFileNameSize);
    }
    std::memset(rec + kAddressAt, 0, 4);
}

// Whether the tables of the list can come over as they are.
bool TablesTakeable(const RawStructArr& list, int32_t version)
{
    for (int i = 0; i < list.Count(); ++i) {
        const RawStructArr& tables = list.Nested[size_t(i)];
        if (tables.Count() == 0)
            continue;
        if (Below(version, "B.1") || tables.RecSize != IMEXTABLE_REC_SIZE)
            return false;
    }
    return true;
}

} // namespace

void MoveAndClear(unsigned char* Dest, unsigned char* Src, size_t N)
{
    if (!Dest) {
        AssertFailed("pDest != NULL", __FILE__, __LINE__);
        return;
    }
    if (!Src) {
        AssertFailed("pSrc != NULL", __FILE__, __LINE__);
        return;
    }
    if (!(Dest > Src)) {
        AssertFailed("pDest > pSrc", __FILE__, __LINE__);
        return;
    }
    std::memmove(Dest, Src, N);
    std::memset(Src, 0, size_t(Dest - Src));
}

void SetImexConfOptionDefaults(unsigned char* Rec)
{
    PutI16(Rec, 594, 0);
    PutI16(Rec, 602, 1);
    PutI16(Rec, 610, 0);
    PutF32(Rec, 612, 1.0f);
    PutF32(Rec, 616, 1.0f);
    const int32_t rest[] = {-1, 1, 1, 1, 0, 0};
    for (int k = 0; k < 6; ++k)
        PutI32(Rec, 620 + 4 * k, rest[k]);
    PutI16(Rec, 2276, 0);
    PutI16(Rec, 2278, 0);
}

int ConvertImexConfRecords(RawStructArr& List, int32_t Version)
{
    if (List.RecSize <= 0 || List.RecSize > IMEXCONF_REC_SIZE) {
        TraceMsg(0, "gIMEXConfList: stored records of %d bytes cannot be converted\n", int(List.RecSize));
        return -1;
    }
    if (!TablesTakeable(List, Version)) {
        TraceMsg(0, "gIMEXConfList: the tables of configurations of version %s need the conversion of their "
                    "filter conditions and records, which is not available yet\n",
                 VersionText(Version).c_str());
        return -1;
    }
    std::vector<unsigned char> wide(size_t(List.Count()) * IMEXCONF_REC_SIZE, 0);
    for (int i = 0; i < List.Count(); ++i) {
        unsigned char* rec = wide.data() + size_t(i) * IMEXCONF_REC_SIZE;
        std::memcpy(rec, List.Records.data() + size_t(i) * size_t(List.RecSize), size_t(List.RecSize));
        ConvertRecord(rec, Version);
        RawStructArr& tables = List.Nested[size_t(i)];
        for (int t = 0; t < tables.Count(); ++t)
            std::memset(tables.Records.data() + size_t(t) * size_t(tables.RecSize) + kAddressAt, 0, 4);
    }
    List.RecSize = int16_t(IMEXCONF_REC_SIZE);
    List.Records = std::move(wide);
    return 0;
}
