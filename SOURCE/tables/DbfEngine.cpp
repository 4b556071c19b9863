// The record level of the dBASE engine: opening and creating tables,
// positioning, reading and writing whole records through the record
// buffer, and closing with the record count brought up to date.
#include "SOURCE/tables/Dbf.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/tables/DbfDialogs.h"
#include "platform/os/Files.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

namespace {

int Fail(dfile* d, DbfError code)
{
    d->last_error = code;
    return dbfer(code, d);
}

dfile* FailOpen(dfile* d, DbfError code)
{
    Fail(d, code);
    return nullptr;
}

// The table as found on disk: names stored in upper case are found
// whatever their case.
std::string DiskPath(const char* name)
{
    return os::ResolvePathNoCase(os::ToInternalPath(name)).string();
}

bool SameName(const char* a, const char* b)
{
    for (; *a && *b; ++a, ++b) {
        if (std::toupper(static_cast<unsigned char>(*a)) != std::toupper(static_cast<unsigned char>(*b)))
            return false;
    }
    return *a == *b;
}

void SetFileName(dfile* d, const char* name)
{
    std::snprintf(d->file_name, sizeof d->file_name, "%.256s", name);
}

uint64_t RecOffset(const dfile* d, uint32_t n)
{
    return uint64_t(d->hdr_size) + uint64_t(n) * d->rec_size;
}

void NewFieldDesc(fld_des& f)
{
    f = fld_des{};
    std::strcpy(f.name, "***NULL***");
    f.fld_type = ' ';
    f.rec_pos = 1;
    std::strcpy(f.val_fmt, "%1s");
    f.reserved[2] = 1;
}

} // namespace

dfile* dbfopen(dfile* d, const char* in, const char* out)
{
    in = in ? in : "";
    out = out ? out : "";
    if (*in)
        *d = dfile{};
    if (!*in && !*out)
        return FailOpen(d, DBFE_OPEN_NO_NAMES);
    SetFileName(d, *in ? in : out);
    if (!*out) {
        if (d->file.Open(DiskPath(in), os::RawOpen::Read, false) != 0)
            return FailOpen(d, DBFE_OPEN_FILE);
        d->mode = 'r';
        if (dbfrhdr(d) != 0) {
            d->file.Close();
            return nullptr;
        }
    } else if (!*in) {
        d->mode = 'w';
        if (d->file.Open(DiskPath(out), os::RawOpen::CreateEmpty, false) != 0)
            return FailOpen(d, DBFE_OPEN_FILE);
        d->f_maxpos = d->hdr_size + d->num_recs * d->rec_size;
        if (dbfwhdr(d) != 0) {
            d->file.Close();
            return nullptr;
        }
    } else if (SameName(in, out)) {
        d->mode = 'w';
        if (d->file.Open(DiskPath(out), os::RawOpen::Update, true) != 0)
            return FailOpen(d, DBFE_OPEN_FILE);
        if (dbfrhdr(d) != 0) {
            d->file.Close();
            return nullptr;
        }
    } else {
        // Copying a table into another file is not offered.
        return FailOpen(d, DBFE_OPEN_COPY);
    }
    d->f_offset = d->hdr_size;
    d->file.Seek(d->hdr_size);
    return d;
}

int dbfalloc(dfile* d, int n, int bufSize)
{
    if (!d)
        return dbfer(DBFE_ALLOC_FILE, nullptr);
    d->version = 0x03;
    d->num_recs = 0;
    d->rec_size = 1;
    d->hdr_size = uint32_t((n + 1) * 32 + 1);
    if (n > kDbfMaxFlds || n < 0) {
        DbfShowMessage(DbfFormat(GetStr1(2541), d->file_name, n, kDbfMaxFlds));
        return -1;
    }
    d->num_flds = uint32_t(n);
    d->reserved_flag = 0;
    d->def_logical = 0;
    std::memset(d->header, 0, sizeof d->header);
    d->hdr_tail.clear();
    d->fields.assign(size_t(n) + 1, fld_des{});
    fld_des& del = d->fields[0];
    std::strcpy(del.name, "deleted?");
    del.fld_type = DELFLD;
    del.fld_len = del.width = 1;
    std::strcpy(del.val_fmt, "%1s");
    for (int i = 1; i <= n; ++i)
        NewFieldDesc(d->fields[i]);
    d->record.assign(size_t(bufSize > 0 ? bufSize : 0) + 1, '\0');
    return 0;
}

int dbfseek(dfile* d, uint32_t n)
{
    if (n >= d->num_recs && d->mode != 'w') {
        TraceMsg(0, "\n***\n*** Attempt to Read Record %ld; num_recs = %lu\n***\n", long(n),
                 (unsigned long)d->num_recs);
        return Fail(d, DBFE_SEEK_PAST_EOF);
    }
    const uint64_t offset = RecOffset(d, n);
    if (offset > d->f_maxpos) {
        TraceMsg(0,
                 "\n***\n*** Attempt to Read Record %ld; num_recs = %lu,\n*** hdr_size(%lu) + (rec_num(%ld) * "
                 "rec_size(%lu)) > f_maxpos(%lu))\n*** fcurpos = %lu, fendpos = %lu\n***\n",
                 long(n), (unsigned long)d->num_recs, (unsigned long)d->hdr_size, long(n),
                 (unsigned long)d->rec_size, (unsigned long)d->f_maxpos, (unsigned long)d->file.Tell(),
                 (unsigned long)d->file.Size());
        return Fail(d, DBFE_APPEND_FAR);
    }
    if (offset > 0xFFFFFFFFull || !d->file.Seek(int64_t(offset))) {
        TraceMsg(0, "\n***\n*** Attempt to Read Record %ld; num_recs = %lu, result = %ld\n***\n", long(n),
                 (unsigned long)d->num_recs, -1L);
        TraceMsg(0, "Wanted Offset is: %ld + (%ld * %ld) = %ld\n", long(d->hdr_size), long(n),
                 long(d->rec_size), long(offset));
        return Fail(d, DBFE_SEEK_LOW);
    }
    d->f_offset = uint32_t(offset);
    return 0;
}

int dbfnextr(dfile* d)
{
    if (d->file.Read(d->record.data(), d->rec_size) != int64_t(d->rec_size)) {
        std::fill(d->record.begin(), d->record.end(), '\0');
        return Fail(d, DBFE_NEXT_READ);
    }
    d->f_offset += d->rec_size;
    return 0;
}

int dbfwrec(dfile* d)
{
    if (d->mode == 'r' && d->f_offset >= d->f_maxpos)
        return Fail(d, DBFE_WRITE_PAST_EOF);
    if (d->file.Write(d->record.data(), d->rec_size) != int64_t(d->rec_size))
        return Fail(d, DBFE_WREC_WRITE);
    d->f_offset += d->rec_size;
    if (d->f_offset > d->f_maxpos)
        d->f_maxpos = d->f_offset;
    return 0;
}

int dbfrewrite(dfile* d)
{
    if (d->file.Tell() != int64_t(d->f_offset))
        ReportInternalError("SetFilePointer(dbf_file->win_handle, 0, NULL, FILE_CURRENT) == dbf_file->f_offset", 0,
                            d->file_name, __FILE__, __LINE__);
    const int64_t oldOffset = d->f_offset;
    const int64_t n = d->file.Tell() - int64_t(d->rec_size);
    if (!d->file.Seek(n)) {
        Fail(d, DBFE_SEEK_LOW);
        return -1;
    }
    if (n != oldOffset - int64_t(d->rec_size)) {
        Fail(d, DBFE_WREC_WRITE);
        ReportInternalError("n == OldOffset - (long)dbf_file->rec_size", 0, "Error Seeking DBF Error", __FILE__,
                            __LINE__);
        return -1;
    }
    d->f_offset = uint32_t(n);
    // A record that did not reach the file is an error for the caller too:
    // it must not refresh its copy of the record as if it had.
    return dbfwrec(d);
}

int dbfreadrec(dfile* d, int32_t n)
{
    if (n < 0)
        return ReportInternalError("i >= 0", n, d->file_name, __FILE__, __LINE__);
    if (const int rc = dbfseek(d, uint32_t(n)))
        return rc;
    return dbfnextr(d);
}

int dbfwriterec(dfile* d, int32_t n)
{
    if (n < 0)
        return ReportInternalError("i >= 0", n, d->file_name, __FILE__, __LINE__);
    if (const int rc = dbfseek(d, uint32_t(n)))
        return rc;
    return dbfwrec(d);
}

bool dbfreadrecs(dfile* d, uint32_t n, char* buffer, uint32_t count)
{
    const uint64_t end = uint64_t(n) + count;
    if (count == 0 || end > d->num_recs || RecOffset(d, uint32_t(end)) > d->f_maxpos)
        return false;
    if (!d->file.Seek(int64_t(RecOffset(d, n))))
        return false;
    const uint64_t bytes = uint64_t(count) * d->rec_size;
    if (d->file.Read(buffer, size_t(bytes)) != int64_t(bytes))
        return false;
    d->f_offset = uint32_t(RecOffset(d, uint32_t(end)));
    return true;
}

int dbfwriterecs(dfile* d, uint32_t n, const char* buffer, uint32_t count)
{
    if (const int rc = dbfseek(d, n))
        return rc;
    if (d->mode == 'r' && d->f_offset >= d->f_maxpos)
        return Fail(d, DBFE_WRITE_PAST_EOF);
    const uint64_t bytes = uint64_t(count) * d->rec_size;
    if (d->file.Write(buffer, size_t(bytes)) != int64_t(bytes))
        return Fail(d, DBFE_WREC_WRITE);
    d->f_offset += uint32_t(bytes);
    if (d->f_offset > d->f_maxpos)
        d->f_maxpos = d->f_offset;
    return 0;
}

int dbfclose(dfile* d)
{
    if (d->mode == 'w' && d->rec_size > 0) {
        if (!d->file.Seek(d->f_maxpos))
            return Fail(d, DBFE_CLOSE_SEEK);
        const uint32_t count = (d->f_maxpos - d->hdr_size) / d->rec_size;
        if (count != d->num_recs) {
            d->num_recs = count;
            const char eof = char(kDbfEofByte);
            if (d->file.Write(&eof, 1) != 1)
                return Fail(d, DBFE_CLOSE_WRITE);
            if (const int rc = dbfwhdr(d))
                return rc;
        }
    }
    ReportDbfOverflows(TakeDbfOverflows(d), d->file_name);
    if (d->file.Close() != 0)
        return Fail(d, DBFE_CLOSE_FILE);
    dbffree(d);
    return 0;
}

int dbffree(dfile* d)
{
    if (d->record.empty() || d->fields.size() < size_t(d->num_flds) + 1)
        return Fail(d, DBFE_FREE_NULL);
    d->record.clear();
    d->record.shrink_to_fit();
    d->fields.clear();
    d->fields.shrink_to_fit();
    return 0;
}
