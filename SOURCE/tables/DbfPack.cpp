// Packing a table: the records that are not marked deleted are copied in
// order into a new file beside the table, with the header bearing the new
// count and the 0x1A end byte; the new file is flushed to disk and then
// renamed over the table, and the open dfile goes on with the new file.
// Any failure before the rename leaves the table exactly as it was.
#include "SOURCE/tables/Dbf.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StatusHooks.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/tables/DbfDialogs.h"
#include "platform/os/Files.h"

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace {

struct PackState {
    uint32_t oldCount = 0;
    uint32_t oldMaxPos = 0;
    uint32_t newCount = 0;
    uint32_t newMaxPos = 0;
};

std::filesystem::path TablePath(const dfile* d)
{
    return os::ResolvePathNoCase(os::ToInternalPath(d->file_name));
}

// Copies the header bytes (descriptors and any extra bytes included).
bool CopyHeader(dfile* d, os::RawFile& out)
{
    std::vector<char> hdr(d->hdr_size);
    if (!d->file.Seek(0) || d->file.Read(hdr.data(), hdr.size()) != int64_t(hdr.size()))
        return false;
    return out.Seek(0) && out.Write(hdr.data(), hdr.size()) == int64_t(hdr.size());
}

// Copies the present records; false when a read or write failed.
bool CopyRecords(dfile* d, os::RawFile& out, PackState& st)
{
    out.Seek(d->hdr_size);
    for (uint32_t i = 0; i < st.oldCount; ++i) {
        if (i % 500 == 0)
            BaseStatusProgress(1, 1, long(i), long(st.oldCount), GetStr1(2299), d->file_name);
        if (dbfreadrec(d, int32_t(i)) != 0)
            return false;
        if (d->record[0] == '*') {
            st.newMaxPos -= d->rec_size;
            --st.newCount;
            continue;
        }
        if (out.Write(d->record.data(), d->rec_size) != int64_t(d->rec_size))
            return false;
    }
    const char eof = char(kDbfEofByte);
    return out.Write(&eof, 1) == 1;
}

// Writes the header with the new count into `out` through the dfile.
bool WriteNewHeader(dfile* d, os::RawFile& out, const PackState& st)
{
    std::swap(d->file, out);
    d->num_recs = st.newCount;
    const bool ok = dbfwhdr(d) == 0;
    std::swap(d->file, out);
    if (!ok)
        d->num_recs = st.oldCount;
    return ok;
}

int PackFailed(dfile* d, const std::filesystem::path& tmp)
{
    std::error_code ec;
    std::filesystem::remove(tmp, ec);
    DbfShowMessage(DbfFormat(GetStr1(1563), d->file_name));
    d->file.Seek(d->f_offset);
    return -1;
}

} // namespace

int PackDbf(dfile* d)
{
    if (d->mode != 'w') {
        AssertFailed("dbf_file->mode == 'w'", __FILE__, __LINE__);
        return -1;
    }
    PackState st{d->num_recs, d->f_maxpos, d->num_recs, d->f_maxpos};
    if (gTraceLevel == 0) {
        TraceMsg(0, GetStr1(2299), d->file_name);
        TraceMsg(0, "\n");
    }
    const std::filesystem::path path = TablePath(d);
    std::filesystem::path tmp = path;
    tmp += ".PACKTMP";
    os::RawFile out;
    if (out.Open(tmp, os::RawOpen::CreateEmpty, false) != 0)
        return PackFailed(d, tmp);
    if (!CopyHeader(d, out) || !CopyRecords(d, out, st) || !WriteNewHeader(d, out, st) || out.Sync() != 0)
        return PackFailed(d, tmp);
    std::error_code ec;
    std::filesystem::rename(tmp, path, ec);
    if (ec) {
        d->num_recs = st.oldCount;
        return PackFailed(d, tmp);
    }
    TraceMsg(0, "PackDbf: oldCount = %ld, newCount = %ld, oldmaxPos = %ld, newmaxPos = %ld\n", long(st.oldCount),
             long(st.newCount), long(st.oldMaxPos), long(st.newMaxPos));
    d->file = std::move(out);
    d->f_maxpos = st.newMaxPos;
    d->num_recs = st.newCount;
    const int64_t fendpos = d->file.Size();
    if (fendpos != int64_t(st.newMaxPos) + 1)
        ReportInternalError("fendpos == fpos", 0, d->file_name, __FILE__, __LINE__);
    TraceMsg(0, "fendpos = %ld\n", long(fendpos));
    d->f_offset = d->hdr_size;
    d->file.Seek(d->hdr_size);
    return 0;
}
