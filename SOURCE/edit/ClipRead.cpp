// The checked reading of a network clipboard block: every count, size and
// index it announces is tested against the receiving network and against
// the bytes that are really there before it is used.
#include "SOURCE/edit/ClipRead.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/MngrNumbers.h"

#include <cstring>
#include <set>

namespace {

constexpr const char* kSrc = "KYXPASTE";

int Bad(std::string* why, const char* text)
{
    if (why)
        *why = text;
    return kTextClipBadFormat;
}

// The CopiedTypes list: distinct indices within 1 .. mngrCount, ended by a
// 0 inside the table, naming exactly the managers with SelectCount > 0.
int CheckCopiedTypes(const CBDataHeader& h, int mngrCount, std::string* why)
{
    std::set<uint16_t> listed;
    int n = 0;
    for (; n < kClipMaxMngrs && h.CopiedTypes[size_t(n)] != 0; ++n) {
        const uint16_t x = h.CopiedTypes[size_t(n)];
        if (x > mngrCount)
            return Bad(why, "CopiedTypes names a manager above the manager count");
        if (!listed.insert(x).second)
            return Bad(why, "CopiedTypes names a manager twice");
        if (h.SelectCount[x] <= 0)
            return Bad(why, "CopiedTypes names a manager without objects");
    }
    if (n == kClipMaxMngrs)
        return Bad(why, "CopiedTypes is not ended by 0");
    for (int x = 1; x < kClipMaxMngrs; ++x)
        if (h.SelectCount[size_t(x)] != 0 && !listed.contains(uint16_t(x)))
            return Bad(why, "a manager with objects is missing from CopiedTypes");
    return 0;
}

// The bytes the announced objects need at least (structure blocks not
// counted), against what the block holds behind its header.
int CheckSizes(const CBDataHeader& h, int64_t blockSize, std::string* why)
{
    int64_t need = kCBHeaderSize;
    for (int x = 0; x < kClipMaxMngrs; ++x) {
        const int64_t count = h.SelectCount[size_t(x)];
        const int64_t size = h.ObjSize[size_t(x)];
        if (count < 0 || size < 0)
            return Bad(why, "a negative object count or size");
        if (count == 0)
            continue;
        if (size == 0 && x == PROJECTMNGR)
            return Bad(why, "project records without size");
        need += count * (size + (x == PROJECTMNGR ? 0 : kCurCBRecSize));
        if (need > blockSize)
            return Bad(why, "the announced objects do not fit in the block");
    }
    return 0;
}

char* Fail(ClipReadError& err, const char* expression, int line)
{
    AssertFailed(expression, kSrc, line);
    err.Assertion = expression;
    return nullptr;
}

char* ReadProjectRecs(ClipBlock& blk, ClipMngrPart& part, char* cursor, int32_t* total, ClipReadError& err)
{
    const int32_t size = blk.Header.ObjSize[PROJECTMNGR];
    for (int32_t n = 0; n < blk.Header.SelectCount[PROJECTMNGR]; ++n) {
        if (*total < size)
            return Fail(err, "clip_mem = cl_PutGet(GET, ObjDaten, clip_mem, CurCopyHeader->ObjSize[x], &size)",
                        __LINE__);
        part.Records.emplace_back(cursor, size_t(size));
        cursor += size;
        *total -= size;
    }
    return cursor;
}

char* ReadObjects(ClipBlock& blk, ClipMngrPart& part, char* cursor, int32_t* total, ClipReadError& err)
{
    const uint16_t x = part.Mngr;
    const int32_t size = blk.Header.ObjSize[x];
    for (int32_t n = 0; n < blk.Header.SelectCount[x]; ++n) {
        char rec[kCurCBRecSize];
        if (*total < kCurCBRecSize + size)
            return Fail(err,
                        "clip_mem = cl_PutGet(GET, (char *)&CurCBRec, clip_mem, sizeof(CurCBRec), &size)",
                        __LINE__);
        cursor = cl_PutGet(CB_GET, rec, cursor, kCurCBRecSize, total);
        const CurCBRec cb = GetCurCBRec(rec);
        if (cb.ObjNo != x)
            return Fail(err, "CurCBRec.ObjNo == x", __LINE__);
        part.Objs.push_back({cb.ArrNo, std::string_view(cursor, size_t(size))});
        cursor += size;
        *total -= size;
    }
    return cursor;
}

char* ReadPart(ClipBlock& blk, uint16_t x, const ClipMngrInfo& mi, char* cursor, int32_t* total,
               ClipReadError& err)
{
    CBDataHeader& h = blk.Header;
    const bool table = x == PROJECTMNGR || mi.HasTable;
    if (table) {
        if (!(cursor = ReadWriteDbfHeader(CB_GET, h.DBSetup[x], cursor, total))) {
            err.Assertion = "*clip_mem = ReadWriteDbfHeader(GET, &CurCopyHeader->DBSetup[x], *clip_mem, size)";
            return nullptr;
        }
        if (int64_t(h.DBSetup[x]->rec_size) != h.ObjSize[x])
            return Fail(err, "CurCopyHeader->DBSetup[x]->rec_size == CurCopyHeader->ObjSize[x]", __LINE__);
    }
    ClipMngrPart part;
    part.Mngr = x;
    cursor = x == PROJECTMNGR ? ReadProjectRecs(blk, part, cursor, total, err)
                              : ReadObjects(blk, part, cursor, total, err);
    if (cursor)
        blk.Parts.push_back(std::move(part));
    return cursor;
}

// The object sizes of the listed managers without table must be those of
// the receiving managers (labels keep their own): 0, or 2135.
int CheckObjSizes(const CBDataHeader& h, const ClipMngrInfoFn& info, ClipReadError& err)
{
    for (int n = 0; h.CopiedTypes[size_t(n)] != 0; ++n) {
        const uint16_t x = h.CopiedTypes[size_t(n)];
        if (x == PROJECTMNGR)
            continue;
        const ClipMngrInfo mi = info(x);
        if (mi.HasTable || mi.IsLabel || h.ObjSize[x] == mi.ObjSize)
            continue;
        err.Text = kTextClipBadObjSize;
        err.Mngr = x;
        err.BlockSize = h.ObjSize[x];
        err.PresentSize = mi.ObjSize;
        return kTextClipBadObjSize;
    }
    return 0;
}

} // namespace

int CheckCopyHeader(const CBDataHeader& h, int64_t blockSize, int mngrCount, std::string* why)
{
    if (h.FormatNo != kClipFormatNo)
        return Bad(why, "another format number");
    if (std::strcmp(h.FormatText, kClipFormatText) != 0)
        return Bad(why, "another format text");
    if (h.MngrCount != mngrCount || mngrCount >= kClipMaxMngrs)
        return Bad(why, "another manager count");
    if (h.SelectCount[0] != 0 || h.ObjSize[0] != 0)
        return Bad(why, "objects of manager 0");
    if (const int rc = CheckSizes(h, blockSize, why); rc != 0)
        return rc;
    return CheckCopiedTypes(h, mngrCount, why);
}

int ReadClipBlock(std::string bytes, int mngrCount, const ClipMngrInfoFn& info, ClipBlock& out, ClipReadError& err)
{
    err = ClipReadError{};
    ClipBlock blk;
    blk.Bytes.assign(bytes.begin(), bytes.end());
    if (blk.Bytes.size() < size_t(kCBHeaderSize) || blk.Bytes.size() > size_t(INT32_MAX)) {
        err.Text = kTextClipBadFormat;
        return -1;
    }
    int32_t total = int32_t(blk.Bytes.size());
    GetCopyHeader(blk.Bytes.data(), blk.Header);
    char* cursor = blk.Bytes.data() + kCBHeaderSize;
    total -= kCBHeaderSize;
    if ((err.Text = CheckCopyHeader(blk.Header, int64_t(blk.Bytes.size()), mngrCount, nullptr)) != 0)
        return -1;
    if (CheckObjSizes(blk.Header, info, err) != 0)
        return -1;
    for (int n = 0; blk.Header.CopiedTypes[size_t(n)] != 0; ++n) {
        const uint16_t x = blk.Header.CopiedTypes[size_t(n)];
        if (!(cursor = ReadPart(blk, x, info(x), cursor, &total, err)))
            return -1;
    }
    out = std::move(blk);
    return 0;
}
