// Writing a rebuilt table: the new file with its header, the records
// copied and converted into it, and the whole rebuild from the master's
// structure. The old table is only read.
#include "SOURCE/base/Assert.h"
#include "SOURCE/base/Paths.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/netfiles/CompactState.h"
#include "SOURCE/netfiles/DbfRebuild.h"
#include "SOURCE/netfiles/DbfStructCompare.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/ElementMngr.h"
#include "SOURCE/shell/StatusProgress.h"
#include "SOURCE/views/StatusBar.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace {

constexpr int kTxtTypeRecords = 1547;
constexpr int kTxtCopying = 1548;
constexpr int kTxtCancelled = 1549;
// Progress is shown every so many records.
constexpr long kProgressStep = 500;
// The header byte that names the code page of the table's texts.
constexpr size_t kLanguageDriverByte = 29;

// The description of the records for the progress text: the type's name
// when the table is an element table.
std::string Description(int Typ)
{
    if (Typ <= 0 || !gElementMngr || !gElementMngr->HasDesc(uint16_t(Typ)))
        return {};
    char text[256];
    std::snprintf(text, sizeof text, GetStr1(kTxtTypeRecords), gElementMngr->Get(uint16_t(Typ))->Name());
    return text;
}

// Ends the file after the last record, writes the header with the count
// and flushes it to disk.
bool FinishFile(dfile* New, uint32_t Count)
{
    const char eof = char(kDbfEofByte);
    if (New->file.Write(&eof, 1) != 1)
        return false;
    New->num_recs = Count;
    return dbfwhdr(New) == 0 && New->file.Sync() == 0;
}

void RemoveFile(const char* Path)
{
    std::error_code ec;
    std::filesystem::remove(Path, ec);
}

} // namespace

int CreateTempDbf(dfile* New, const char* Path)
{
    if (!New || !Path || !New->HasFields()) {
        AssertFailed("New && Path", __FILE__, __LINE__);
        return -1;
    }
    if (New->rec_size > MAXRECSIZE) {
        AssertFailed("dbf->rec_size <= MAXRECSIZE", __FILE__, __LINE__);
        return -1;
    }
    New->num_recs = 0;
    New->hdr_size = 32 * New->num_flds + 33;
    // The engine creates the file and writes its header; a failure is its
    // own report.
    if (!dbfopen(New, "", Path)) {
        AssertFailed("Cant Create Tempfile", __FILE__, __LINE__);
        return -1;
    }
    return 0;
}

int CopyDbfRecords(dfile* New, dfile* Old, dfile* Defaults, const char* Description, int Typ)
{
    if (!New || !Old) {
        AssertFailed("New && Old", __FILE__, __LINE__);
        return -1;
    }
    std::vector<FldMatch> map(size_t(New->num_flds) + 1);
    MatchDbfFields(New, Old, map.data(), nullptr, nullptr);
    const uint32_t count = Old->num_recs;
    const std::string label = GetStr1(kTxtCopying);
    for (uint32_t i = 0; i < count; ++i) {
        if (StatusProgress(kProgressStep, 1, long(i), long(count), label.c_str(), Description ? Description : "",
                           Old->file_name) != 0) {
            StatusBarPrintf("%s", GetStr1(kTxtCancelled));
            TraceMsg(0, "CopyDbfRecords \"%s\": cancelled at record %lu\n", Old->file_name, (unsigned long)i);
            return -1;
        }
        if (dbfreadrec(Old, int32_t(i)) != 0 ||
            ConvertDbfRecord(New, Old, map.data(), Defaults, Typ, int32_t(i), 1, 0) != 0 || dbfwrec(New) != 0)
            return -1;
    }
    return FinishFile(New, count) ? 0 : -1;
}

int RebuildDbf(dfile* Old, dfile* Master, const char* TmpPath, int Typ, int Merge, int NoWiden)
{
    if (!Old || !Master || !TmpPath) {
        AssertFailed("Old && Master && TmpPath", __FILE__, __LINE__);
        return -1;
    }
    dfile New;
    if (CopyMasterStruct(&New, Master) != 0)
        return -1;
    if (Merge) {
        if (gCompactChoice == 0 && !gAllObjFldLenMap.empty())
            NoWiden = 1;
        if (MergeOldFields(&New, Old, Typ, NoWiden) != 0 || AdjustFieldLens(&New, Typ) != 0) {
            dbffree(&New);
            return -1;
        }
    }
    // The new table keeps the old one's version byte (a memo flag, say) and
    // its code-page mark, so that other readers decode its texts as before.
    New.version = Old->version;
    New.header[kLanguageDriverByte] = Old->header[kLanguageDriverByte];
    const int64_t needed = int64_t(Old->num_recs) * New.rec_size + 32 * int64_t(New.num_flds) + 33;
    const std::filesystem::path dir = std::filesystem::path(TmpPath).parent_path();
    if (CheckDiskSpace(dir.empty() ? std::filesystem::path(".") : dir, needed) != 0 ||
        CreateTempDbf(&New, TmpPath) != 0) {
        dbffree(&New);
        RemoveFile(TmpPath);
        return -1;
    }
    const std::string description = Description(Typ);
    if (CopyDbfRecords(&New, Old, Master, description.c_str(), Typ) != 0) {
        New.file.Close();
        dbffree(&New);
        RemoveFile(TmpPath);
        return -1;
    }
    if (dbfclose(&New) != 0) {
        RemoveFile(TmpPath);
        return -1;
    }
    StatusAddPos(long(Old->num_recs));
    return 0;
}
