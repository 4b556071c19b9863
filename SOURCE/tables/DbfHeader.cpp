// The DBF header: the 32-byte file header, one 32-byte descriptor per field
// and the 0x0D terminator, read into and written from a dfile field by
// field (little-endian, fixed widths). Wide text fields of version 0x30
// files keep the high byte of their width in the decimal byte, on reading
// and on writing, so a rewrite of the header does not shrink them. Text
// fields wider than 255 bytes are written so in every version, as other
// dBASE writers (Clipper) do, and read so wherever the record size in the
// header agrees only with the wide widths. The field list ends at the
// 0x0D terminator, so headers with bytes of their own behind it (the
// back-link of Visual FoxPro tables) give their true field count; those
// bytes are kept and written back.
#include "SOURCE/tables/Dbf.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/LocalTime.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/tables/DbfDialogs.h"

#include <algorithm>
#include <cstring>
#include <ctime>

namespace {

constexpr size_t kHeaderLen = 32;
constexpr size_t kDescLen = 32;

uint32_t Get32(const uint8_t* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

uint16_t Get16(const uint8_t* p)
{
    return uint16_t(p[0] | p[1] << 8);
}

void Put32(uint8_t* p, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = uint8_t(v >> (8 * i));
}

void Put16(uint8_t* p, uint32_t v)
{
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
}

// A version byte above 0x10 (taken as signed) allows widths above 255 for
// fields other than N.
bool HasWideFields(uint8_t version)
{
    return static_cast<int8_t>(version) > 16;
}

int Fail(dfile* d, DbfError code)
{
    d->last_error = code;
    return dbfer(code, d);
}

// A text field whose decimal byte holds the high byte of its width.
bool WideTextField(const uint8_t* desc)
{
    return desc[11] == uint8_t(CHARFLD) && desc[17] != 0;
}

// The record size that the n descriptors give, with or without the high
// bytes of wide text fields.
uint32_t RecSizeOf(const uint8_t* descs, int n, bool wide)
{
    uint32_t size = 1;
    for (int i = 0; i < n; ++i) {
        const uint8_t* desc = descs + size_t(i) * kDescLen;
        size += desc[16] + (wide && WideTextField(desc) ? 256u * desc[17] : 0u);
    }
    return size;
}

// Whether the decimal bytes of text fields are high bytes of their width:
// always in the versions that define it so, elsewhere when the header's
// record size agrees with the wide widths and not with the narrow ones.
bool TakeWideText(uint8_t version, const uint8_t* descs, int n, uint32_t hdrRecSize)
{
    if (HasWideFields(version))
        return true;
    const uint32_t wide = RecSizeOf(descs, n, true);
    return wide != RecSizeOf(descs, n, false) && wide == hdrRecSize;
}

// The number of descriptors: those before the 0x0D terminator, at most
// as many as the header size holds.
int CountDescriptors(const uint8_t* descs, size_t got, int most)
{
    for (int k = 0; k < most; ++k) {
        const size_t at = size_t(k) * kDescLen;
        if (at < got && descs[at] == kDbfHdrEndByte)
            return k;
    }
    return most;
}

// Takes one descriptor into field i.
void TakeDescriptor(dfile* d, int i, const uint8_t* desc, bool wideText)
{
    char name[12] = {};
    std::memcpy(name, desc, 11);
    const char type = static_cast<char>(desc[11]);
    int len = desc[16];
    int dec = desc[17];
    const bool wide = HasWideFields(d->version) || (wideText && type == CHARFLD);
    if (type != NUMFLD && dec != 0 && wide) {
        len += dec * 256;
        dec = 0;
    }
    // A field table fresh from dbfalloc carries "***NULL***"; the name read
    // replaces it even when it is empty.
    std::memset(d->fields[i].name, 0, sizeof d->fields[i].name);
    dbfldtake(d, i, name, type, len, dec);
    fld_des& f = d->fields[i];
    std::memcpy(f.data_addr, desc + 12, 4);
    std::memcpy(f.reserved, desc + 18, 14);
}

void PutDescriptor(const dfile* d, const fld_des& f, uint8_t* desc)
{
    std::memset(desc, 0, kDescLen);
    std::memcpy(desc, f.name, 11);
    desc[11] = static_cast<uint8_t>(f.fld_type);
    std::memcpy(desc + 12, f.data_addr, 4);
    desc[16] = uint8_t(f.width & 0xFF);
    if ((f.fld_type != NUMFLD && HasWideFields(d->version)) || (f.fld_type == CHARFLD && f.width > 0xFF))
        desc[17] = uint8_t((f.width >> 8) & 0xFF);
    else
        desc[17] = static_cast<uint8_t>(f.dec_pos);
    std::memcpy(desc + 18, f.reserved, 14);
}

// Today's local date as the three header bytes; 1, 1, 1 and the internal
// error 2168 when the date cannot be determined.
void PutToday(uint8_t* hdr)
{
    const std::tm* now = LocalTime64Ex(static_cast<int64_t>(std::time(nullptr)), 1, 1);
    if (!now || now->tm_year < 0 || now->tm_mon < 0 || now->tm_mon > 11 || now->tm_mday < 1 ||
        now->tm_mday > 31) {
        hdr[1] = hdr[2] = hdr[3] = 1;
        ReportInternalError(GetStr1(2168), 2168, nullptr, __FILE__, __LINE__);
        return;
    }
    hdr[1] = uint8_t(now->tm_year & 0xFF);
    hdr[2] = uint8_t(now->tm_mon + 1);
    hdr[3] = uint8_t(now->tm_mday);
}

// The whole records between the header and the end of the file, at most
// as many as 32-bit file offsets reach.
uint32_t WholeRecsHeld(dfile* d)
{
    const int64_t size = d->file.Size();
    if (d->rec_size == 0 || size <= int64_t(d->hdr_size))
        return 0;
    const uint64_t held = uint64_t(size - int64_t(d->hdr_size)) / d->rec_size;
    const uint64_t reach = (0xFFFFFFFFull - d->hdr_size) / d->rec_size;
    return uint32_t(std::min(held, reach));
}

// The first field whose width the header cannot store (0 when all fit):
// a width above 255 only for text fields or in a version with wide fields,
// and never above 65535.
int UnstorableField(const dfile* d)
{
    for (uint32_t i = 1; i <= d->num_flds && i < d->fields.size(); ++i) {
        const fld_des& f = d->fields[i];
        const bool wideOk = f.fld_type == CHARFLD || (f.fld_type != NUMFLD && HasWideFields(d->version));
        if (f.width > 0xFFFF || (f.width > 0xFF && !wideOk))
            return int(i);
    }
    return 0;
}

// Refuses a header that would not read back: a width, the record size or
// the header size beyond what its fields hold.
bool HeaderStorable(dfile* d)
{
    if (const int i = UnstorableField(d); i != 0) {
        DbfShowMessage(DbfFormat("Field %d \"%s\" (type %c) of \"%s\" is %d bytes wide, more than a table of this "
                                 "kind can store. The table is not written.",
                                 i, d->fields[size_t(i)].name, d->fields[size_t(i)].fld_type, d->file_name,
                                 int(d->fields[size_t(i)].width)));
        return false;
    }
    if (d->rec_size > 0xFFFF || d->hdr_size > 0xFFFF) {
        DbfShowMessage(DbfFormat("The records (%lu bytes) or the header (%lu bytes) of \"%s\" are larger than a "
                                 "table can store (65535 bytes). The table is not written.",
                                 (unsigned long)d->rec_size, (unsigned long)d->hdr_size, d->file_name));
        return false;
    }
    return true;
}

} // namespace

int DbfMarkMissingRecs(dfile* d, uint32_t held)
{
    if (held >= d->num_recs)
        return 0;
    const bool first = d->missing_recs == 0;
    d->missing_recs += d->num_recs - held;
    TraceMsg(0, "*** Table \"%s\" is damaged: it counts %lu records, the file holds %lu whole records\n",
             d->file_name, (unsigned long)d->num_recs, (unsigned long)held);
    d->num_recs = held;
    d->f_maxpos = std::min<uint32_t>(d->f_maxpos, d->hdr_size + held * d->rec_size);
    return first ? 1 : 0;
}

int DbfVersionAccepted(uint8_t version)
{
    switch (version & 0x7F) {
    case 0x03: case 0x04: case 0x05: case 0x0B: case 0x30: return 1;
    default: return 0;
    }
}

int dbfrhdr(dfile* d)
{
    uint8_t hdr[kHeaderLen];
    if (!d->file.Seek(0) || d->file.Read(hdr, kHeaderLen) != int64_t(kHeaderLen))
        return Fail(d, DBFE_HDR_READ);
    if (!DbfVersionAccepted(hdr[0]))
        return Fail(d, DBFE_HDR_NOT_DBASE3);
    d->version = hdr[0];
    const uint32_t hdrRecSize = Get16(hdr + 10);
    const uint32_t hdrSize = Get16(hdr + 8);
    const int most = std::max(0, int(hdrSize / 32) - 1);
    // The descriptors, the terminator and the bytes behind it up to the
    // header size, in one read.
    std::vector<uint8_t> area(std::max<size_t>(hdrSize, kHeaderLen + size_t(most) * kDescLen + 1) - kHeaderLen);
    const int64_t read = d->file.Read(area.data(), area.size());
    const size_t got = read > 0 ? size_t(read) : 0;
    const int n = CountDescriptors(area.data(), got, most);
    if (dbfalloc(d, n, int(hdrRecSize)) != 0)
        return Fail(d, DBFE_HDR_ALLOC);
    d->version = hdr[0];
    d->hdr_size = hdrSize;
    std::memcpy(d->header, hdr, kHeaderLen);
    d->num_recs = Get32(hdr + 4);
    if (got < size_t(n) * kDescLen)
        return Fail(d, DBFE_HDR_READ);
    const bool wideText = TakeWideText(d->version, area.data(), n, hdrRecSize);
    for (int i = 1; i <= n; ++i)
        TakeDescriptor(d, i, area.data() + size_t(i - 1) * kDescLen, wideText);
    if (d->rec_size != hdrRecSize) {
        // Reported only: the record size computed from the widths holds.
        Fail(d, DBFE_HDR_REC_SIZE);
        d->last_error = 0;
    }
    d->record.assign(std::max(d->rec_size, hdrRecSize) + 1, '\0');
    // The header's count is trusted only as far as the file holds whole
    // records: everything sized by it (caches, objects, reads) then stays
    // within the file.
    const uint32_t held = WholeRecsHeld(d);
    d->missing_recs = 0;
    if (d->num_recs > held)
        DbfMarkMissingRecs(d, held);
    d->f_maxpos = d->num_recs * d->rec_size + d->hdr_size;
    const size_t cr = size_t(n) * kDescLen;
    if (got <= cr || area[cr] != kDbfHdrEndByte)
        return Fail(d, DBFE_HDR_NO_CR);
    // The bytes between the terminator and the header size are kept.
    const size_t tailEnd = std::min(got, size_t(hdrSize > kHeaderLen ? hdrSize - kHeaderLen : 0));
    const size_t tailStart = std::min(cr + 1, tailEnd);
    d->hdr_tail.assign(area.data() + tailStart, area.data() + tailEnd);
    if (!d->file.Seek(d->hdr_size))
        return Fail(d, DBFE_HDR_SEEK_END);
    return 0;
}

int dbfwhdr(dfile* d)
{
    if (!HeaderStorable(d))
        return Fail(d, DBFE_WHDR_WRITE);
    if (!d->file.Seek(0))
        return Fail(d, DBFE_WHDR_SEEK);
    uint8_t hdr[kHeaderLen];
    std::memcpy(hdr, d->header, kHeaderLen);
    hdr[0] = d->version;
    PutToday(hdr);
    Put32(hdr + 4, d->num_recs);
    Put16(hdr + 8, d->hdr_size);
    Put16(hdr + 10, d->rec_size);
    std::vector<uint8_t> bytes(hdr, hdr + kHeaderLen);
    for (uint32_t i = 1; i <= d->num_flds; ++i) {
        uint8_t desc[kDescLen];
        PutDescriptor(d, d->fields[i], desc);
        bytes.insert(bytes.end(), desc, desc + kDescLen);
    }
    bytes.push_back(kDbfHdrEndByte);
    if (bytes.size() < d->hdr_size) {
        const size_t kept = std::min(size_t(d->hdr_size) - bytes.size(), d->hdr_tail.size());
        bytes.insert(bytes.end(), d->hdr_tail.data(), d->hdr_tail.data() + kept);
    }
    if (bytes.size() < d->hdr_size)
        bytes.resize(d->hdr_size, 0);
    if (d->file.Write(bytes.data(), bytes.size()) != int64_t(bytes.size()))
        return Fail(d, DBFE_WHDR_WRITE);
    std::memcpy(d->header, hdr, kHeaderLen);
    return 0;
}

int IsDBFFile(const char* path)
{
    os::RawFile f;
    if (!path || f.Open(path, os::RawOpen::Read, false) != 0)
        return 0;
    uint8_t hdr[kHeaderLen];
    return f.Read(hdr, kHeaderLen) == int64_t(kHeaderLen) && DbfVersionAccepted(hdr[0]) ? 1 : 0;
}
