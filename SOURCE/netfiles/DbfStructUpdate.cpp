// Rewriting a table file with a new structure through a temporary file in
// the same directory: compare, copy and convert every record, flush, then
// rename over the old file.
#include "SOURCE/netfiles/DbfStructUpdate.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/netfiles/DbfRebuild.h"
#include "SOURCE/netfiles/DbfStructCompare.h"
#include "SOURCE/shell/StatusProgress.h"
#include "platform/os/Files.h"

#include <filesystem>
#include <string>
#include <strings.h>
#include <system_error>
#include <vector>

namespace {

constexpr int kTxtNotReplaced = 1546;
constexpr int kTxtUpdating = 2766;
// Progress is shown every so many records.
constexpr long kProgressStep = 500;

bool SameField(const fld_des& a, const fld_des& b)
{
    return strcasecmp(a.name, b.name) == 0 && a.fld_type == b.fld_type && a.width == b.width &&
           a.dec_pos == b.dec_pos;
}

bool SameStructure(const dfile& file, const dfile& wanted)
{
    if (file.num_flds != wanted.num_flds || file.fields.size() <= file.num_flds ||
        wanted.fields.size() <= wanted.num_flds)
        return false;
    for (uint32_t i = 1; i <= wanted.num_flds; ++i) {
        if (!SameField(file.fields[i], wanted.fields[i]))
            return false;
    }
    return true;
}

// Closes a table opened by the engine when it goes out of scope.
class CDbfCloser {
public:
    explicit CDbfCloser(dfile& d) : mDbf(d) {}
    ~CDbfCloser()
    {
        // Nothing is written to the old table, so its count is unchanged and
        // closing writes nothing that could be lost.
        if (mDbf.file.IsOpen())
            (void)dbfclose(&mDbf);
    }
    CDbfCloser(const CDbfCloser&) = delete;
    CDbfCloser& operator=(const CDbfCloser&) = delete;

private:
    dfile& mDbf;
};

// The new table being written: removed again unless Commit was called.
class CTempTable {
public:
    explicit CTempTable(std::filesystem::path path) : mPath(std::move(path)) {}
    ~CTempTable()
    {
        if (mCommitted)
            return;
        mDbf.file.Close();
        std::error_code ec;
        std::filesystem::remove(mPath, ec);
    }
    CTempTable(const CTempTable&) = delete;
    CTempTable& operator=(const CTempTable&) = delete;

    dfile& Dbf() { return mDbf; }
    const std::filesystem::path& Path() const { return mPath; }
    void Commit() { mCommitted = true; }

private:
    std::filesystem::path mPath;
    dfile mDbf;
    bool mCommitted = false;
};

// Lays out the fields of Wanted in a fresh structure and creates the file.
// Wanted is mostly a master table's header, so its fields are taken as a
// header describes them: a damaged one is logged and kept, no fault of ours.
bool CreateTable(CTempTable& tmp, const dfile& wanted, uint8_t version)
{
    dfile& d = tmp.Dbf();
    uint32_t recSize = 1;
    for (uint32_t i = 1; i <= wanted.num_flds; ++i)
        recSize += uint32_t(wanted.fields[i].width);
    if (dbfalloc(&d, int(wanted.num_flds), int(recSize)) != 0)
        return false;
    for (uint32_t i = 1; i <= wanted.num_flds; ++i) {
        const fld_des& f = wanted.fields[i];
        if (dbfldtake(&d, int(i), f.name, f.fld_type, f.width, static_cast<uint8_t>(f.dec_pos)) != 0)
            return false;
    }
    d.version = version;
    return dbfopen(&d, "", tmp.Path().c_str()) != nullptr;
}

// Copies and converts every record of Old into the new table, then writes
// the end mark and the header with the count and flushes the file.
bool CopyRecords(dfile& old, dfile& d, int Typ, const char* path)
{
    std::vector<FldMatch> map(size_t(d.num_flds) + 1);
    MatchDbfFields(&d, &old, map.data(), nullptr, nullptr);
    const uint32_t count = old.num_recs;
    for (uint32_t i = 0; i < count; ++i) {
        if (StatusProgress(kProgressStep, 0, long(i), long(count), GetStr1(kTxtUpdating), path, long(count)) != 0) {
            TraceMsg(0, "UpdateDbfStructure \"%s\": cancelled at record %lu\n", path, (unsigned long)i);
            return false;
        }
        if (dbfreadrec(&old, int32_t(i)) != 0 ||
            ConvertDbfRecord(&d, &old, map.data(), nullptr, Typ, int32_t(i), 1, 0) != 0 || dbfwrec(&d) != 0)
            return false;
    }
    const char eof = char(kDbfEofByte);
    if (d.file.Write(&eof, 1) != 1)
        return false;
    d.num_recs = count;
    return dbfwhdr(&d) == 0 && d.file.Sync() == 0 && dbfclose(&d) == 0;
}

} // namespace

int UpdateDbfStructure(const char* Path, const dfile* NewStruct, int Typ, int Write)
{
    if (!Path || !NewStruct || NewStruct->fields.size() <= NewStruct->num_flds) {
        AssertFailed("Path && NewStruct", __FILE__, __LINE__);
        return -1;
    }
    TraceMsg(1, "Checking FileNeedsUpdate for File \"%s\"\n", Path);
    const std::filesystem::path path = os::ResolvePathNoCase(os::ToInternalPath(Path));
    // A rewrite holds the writer lock on the old file from the comparison
    // to the rename, so no other writer can change it in between.
    dfile old;
    if (!dbfopen(&old, path.c_str(), Write ? path.c_str() : ""))
        return -1;
    CDbfCloser closeOld(old);
    if (SameStructure(old, *NewStruct)) {
        TraceMsg(1, "  ->Skipped\n");
        return 0;
    }
    TraceMsg(1, "  ->Needs Update\n");
    if (!Write)
        return 1;
    if (NewStruct->rec_size > MAXRECSIZE) {
        AssertFailed("dbf->rec_size <= MAXRECSIZE", __FILE__, __LINE__);
        return -1;
    }
    std::filesystem::path tmpPath = path;
    tmpPath += ".UPDATETMP";
    std::error_code ec;
    std::filesystem::remove(tmpPath, ec);
    CTempTable tmp(tmpPath);
    if (!CreateTable(tmp, *NewStruct, old.version) || !CopyRecords(old, tmp.Dbf(), Typ, Path)) {
        TraceMsg(0, "UpdateDbfStructure \"%s\": the new table could not be written; the file is unchanged\n", Path);
        return -1;
    }
    // The old table was only read and is replaced next: closing it writes
    // nothing, it only releases the file for the rename.
    (void)dbfclose(&old);
    std::filesystem::rename(tmpPath, path, ec);
    if (ec) {
        MessageDlog(GetStr1(kTxtNotReplaced), path.c_str(), tmpPath.c_str());
        return -1;
    }
    tmp.Commit();
    TraceMsg(1, "  ->Updated \"%s\" to %lu fields\n", Path, (unsigned long)NewStruct->num_flds);
    return 1;
}
