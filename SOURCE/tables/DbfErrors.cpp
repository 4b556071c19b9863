// The engine's error report: the numbered error texts, and dbfer, which
// logs the failure with the table's state, shows it (unless an unattended
// run is in progress), dumps the call stack and asks what to do next.
#include "SOURCE/tables/Dbf.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/Assert.h"
#include "SOURCE/base/CrashHandling.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/base/Paths.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/tables/DbfDialogs.h"
#include "platform/os/MemStatus.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

namespace {

// Indexed by DbfError; entry 0 (no error) has no text.
constexpr std::array<const char*, DBFE_COUNT> kErrorTexts = {
    nullptr,
    "DBFALLOC: allocation error dbf_file",
    "DBFALLOC: allocation error: fld_des*[]",
    "DBFALLOC: allocation error: fld_des[0]",
    "DBFALLOC: allocation error: fld_des[i]",
    "DBFALLOC: allocation error: record buffer",
    "DBFCLOSE: seek error, end of file",
    "DBFCLOSE: write error",
    "DBFLDSET: fld_num out of range",
    "DBFLDSET: dec_pos not valid for field, ignored",
    "DBFNEXTR: read error",
    "DBFOPEN: both datafile names are empty",
    "DBFOPEN: error in copy",
    "DBFOPEN: Error opening file",
    "DBFOPEN: Error closing file",
    "DBFOPEN: lseek error",
    "DBFRHDR: read error",
    "DBFRHDR: Not dBase III format",
    "DBFRHDR: allocation error",
    "DBFRHDR: record size check error",
    "DBFRHDR: no <CR> after header",
    "DBFRHDR seek error, end of header",
    "DBFSEEK: Low level seek error",
    "DBFWHDR seek error, beginning of file",
    "DBFWHDR: write error",
    "DBFWREC: write error",
    "DBPRINTF: error forming record",
    "DBPRINTF: error writing record",
    "DBGETFLD: field number too high",
    "DBPUTFLD: field number too high",
    "DBPUTFLD: float number too long for dbase field",
    "DBFSEOF: Seek past EOF on Input file",
    "DBFAPFAR: Append far past EOF",
    "DBFWREOF: Attempt to write past EOF",
    "DBCONFNO: Field not in dBase file",
    "DBFFREE : Null-pointer, freeing not possible",
    "DBFSEEK: Seek negative record number",
    "DBFCLOSE: Error Closing File",
};

constexpr int kTxtForeignTable = 4951;
constexpr int kTxtWriteRefused = 4952;

// A table that is no dBASE table this engine reads, and a write the file
// system refused, are conditions of the user's files, not faults of the
// program: they are told as what they are, without the internal-error
// question.
bool IsForeignFormat(int code)
{
    return code == DBFE_HDR_NOT_DBASE3;
}

bool IsRefusedWrite(int code)
{
    return code == DBFE_CLOSE_WRITE || code == DBFE_WHDR_WRITE || code == DBFE_WREC_WRITE ||
           code == DBFE_PRINTF_WRITE;
}

// The one message of such a condition: the file, the reason (for a write
// the system's own, taken when the write failed) and what was kept.
void TellFileCondition(int code, const char* fileName, int writeErrno)
{
    if (IsForeignFormat(code)) {
        DbfShowMessage(DbfFormat(GetStr1(kTxtForeignTable), fileName));
        return;
    }
    const std::string reason = writeErrno != 0 ? std::strerror(writeErrno) : dbfermsg(code);
    DbfShowMessage(DbfFormat(GetStr1(kTxtWriteRefused), fileName, reason.c_str()));
}

const char* const kStars62 = "**************************************************************\n";

std::filesystem::path DirOf(const char* fileName)
{
    std::filesystem::path dir = std::filesystem::path(fileName).parent_path();
    return dir.empty() ? std::filesystem::path(".") : dir;
}

// The free space of the file system holding the table, as the volume line.
std::string FreeSpaceLine(const char* fileName)
{
    const std::filesystem::path dir = DirOf(fileName);
    os::DiskStatus disk;
    char size[64] = "?";
    if (os::ReadDiskStatus(dir, disk))
        FormatByteSize64(static_cast<int64_t>(disk.free), size);
    return DbfFormat("Space Left on Volume \"%s\": %s", dir.c_str(), size);
}

// Logs whether the file and its directory can be reached; false when the
// directory is gone (the caller then stops the report).
bool CheckAccess(const char* fileName)
{
    std::error_code ec;
    TraceMsg(0, "** Checking Access %s\n", fileName);
    if (std::filesystem::exists(fileName, ec)) {
        TraceMsg(0, "** Access OK\n");
        return true;
    }
    const std::string dir = DirOf(fileName).string();
    TraceMsg(0, "** Checking Access %s\n", dir.c_str());
    if (!std::filesystem::exists(dir, ec)) {
        TraceMsg(0, "** CheckWarnDirValid %s\n", dir.c_str());
        WarnDirNotReachable(dir.c_str());
        return false;
    }
    TraceMsg(0, "** Access OK\n");
    return true;
}

void LogState(const dfile* d)
{
    const uint32_t hdl = static_cast<uint32_t>(d->file.Handle());
    TraceMsg(0, "*** dbf_file->win_handle     = %08x\n", hdl);
    TraceMsg(0, "*** dbf_file->win_dbt_handle = %08x\n", static_cast<uint32_t>(d->win_dbt_handle));
    TraceMsg(0, "*** dbf_file->num_recs = %8lu\n", (unsigned long)d->num_recs);
    TraceMsg(0, "*** dbf_file->f_maxpos = %8lu\n", (unsigned long)d->f_maxpos);
    TraceMsg(0, "*** dbf_file->f_offset = %8lu\n", (unsigned long)d->f_offset);
    TraceMsg(0, "*** dbf_file->rec_size = %8u\n", d->rec_size);
    TraceMsg(0, "*** dbf_file->num_flds = %8u\n", d->num_flds);
    TraceMsg(0, "*** Current FilePos    = %8ld\n", long(d->file.Tell()));
    if (d->rec_size != 0) {
        TraceMsg(0, "*** Current RecCount   = %8lu\n", (unsigned long)((d->f_maxpos - d->hdr_size) / d->rec_size));
        TraceMsg(0, "*** Current RecPos     = %8lu\n", (unsigned long)((d->f_offset - d->hdr_size) / d->rec_size));
    }
    if (gTraceLevel != 0 && !d->fields.empty()) {
        for (uint32_t i = 0; i < d->num_flds && i < d->fields.size(); ++i) {
            const fld_des& f = d->fields[i];
            TraceMsg(0, "\n");
            TraceMsg(0, "*** (*dbf_file->fields)[i]->name    = %s\n", f.name);
            TraceMsg(0, "*** (*dbf_file->fields)[i]->val_fmt = %s\n", f.val_fmt);
            TraceMsg(0, "*** (*dbf_file->fields)[i]->fld_len = %d\n", f.fld_len);
            TraceMsg(0, "*** (*dbf_file->fields)[i]->dec_pos = %d\n", f.dec_pos);
            TraceMsg(0, "*** (*dbf_file->fields)[i]->rec_pos = %d\n", f.rec_pos);
        }
    }
    std::string rec(d->record.begin(), d->record.begin() + std::min<size_t>(d->record.size(), 1024));
    MakePrintable(rec.data(), rec.size());
    TraceMsg(0, "*** dbf_file->record = \n\"%s\"\n(end)\n\n", rec.c_str());
}

} // namespace

const char* dbfermsg(int code)
{
    if (code < 1 || code >= int(kErrorTexts.size()))
        return "dbfer: invalid error value";
    return kErrorTexts[size_t(code)];
}

int dbferTold(int code)
{
    return IsForeignFormat(code) || IsRefusedWrite(code) ? 1 : 0;
}

int dbfer(int code, dfile* d)
{
    // The system's reason for a failed write, before any other call here
    // can replace it.
    const int writeErrno = IsRefusedWrite(code) ? errno : 0;
    const char* fileName = d ? d->file_name : "";
    std::string spaceLine;
    if (code == DBFE_WREC_WRITE) {
        spaceLine = FreeSpaceLine(fileName);
        TraceMsg(0, "** %s\n", spaceLine.c_str());
    }
    if ((code == DBFE_NEXT_READ || code == DBFE_SEEK_LOW || code == DBFE_WREC_WRITE) && !CheckAccess(fileName))
        return code;
    const bool fileCondition = dbferTold(code) != 0;
    if (!gUnattendedRun && fileCondition)
        TellFileCondition(code, fileName, writeErrno);
    else if (!gUnattendedRun)
        DbfShowMessageLastError(DbfFormat("*** DBF error %d; %s; File \"%s\"\n%s", code, dbfermsg(code), fileName,
                                          spaceLine.c_str()));
    TraceMsg(0, "\n%s*** DBF error %d; %s; File \"%s\"\n%s", kStars62, code, dbfermsg(code), fileName, kStars62);
    if (d && d->file.IsOpen())
        LogState(d);
    else
        TraceMsg(0, "*** dbf_file == NULL !!!\n");
    TraceMsg(0, "%s\n", kStars62);
    if (fileCondition) {
        // The reason has been told; a caller's own message of the failure
        // must not take an older call's system error for it.
        errno = 0;
        return code;
    }
    DumpCallStackNow();
    // The question needs the user's answer; a worker thread cannot wait for
    // the interface thread, which may be waiting for the worker.
    if (IsApplThread())
        AskAfterInternalError();
    else
        TraceMsg(0, "*** DBF error %d on a worker thread: reported, the job goes on\n", code);
    return code;
}
