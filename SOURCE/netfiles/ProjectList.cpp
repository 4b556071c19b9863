// The project table of a network: its columns read into and written from
// the project records, the whole list read into the map and saved through
// a copy of the water medium's master template, and the opening of the
// table.
#include "SOURCE/netfiles/ProjectMap.h"

#include "SOURCE/base/FileOps.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/base/Assert.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/editor/EdiNotify.h"
#include "SOURCE/elemdlg/LayerWin.h"
#include "SOURCE/netmodel/MediaMaster.h"
#include "SOURCE/netfiles/DbfRebuild.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/tables/CDbObj.h"
#include "SOURCE/tables/Dbf.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr const char* kSrc = "ZevPrLst";
constexpr int kTxtIdTooLarge = 1868;
constexpr int kTxtTableNotOpened = 2242;
constexpr int kTxtFileNotWritten = 1721;
constexpr int kTxtListNotRead = 9641;
constexpr const char* kTempName = "$LAYUPD$.dbf";

// The columns of the project table, in the order a record is read or
// written.
enum PrjCol {
    cTitel, cRalisation, cKennung, cAktiv, cComment1, cComment2, cId, cParentId, cVisible, cLocked, cTransp,
    cSonderabn, cKeepInMem, cHideSceme, cHideTopo, cAutoShow, cAutoScale1, cAutoScale2, cFixedColor, cColor,
    cDragLocked, cSelLocked, cDfaultMngr, cSelcted, cInflow, cOutflow, cBoundErrP, cBoundErrX, cNodeCount,
    cSubNtCount, cCalcErr, cGroup, cColCount
};

constexpr const char* kColNames[cColCount] = {
    "TITEL",     "RALISATION", "KENNUNG",    "AKTIV",     "COMMENT1",   "COMMENT2",   "ID",        "PARENTID",
    "VISIBLE",   "LOCKED",     "TRANSP",     "SONDERABN", "KEEPINMEM",  "HIDESCEME",  "HIDETOPO",  "AUTOSHOW",
    "AUTOSCALE1", "AUTOSCALE2", "FIXEDCOLOR", "COLOR",     "DRAGLOCKED", "SELLOCKED",  "DFAULTMNGR", "SELCTED",
    "INFLOW",    "OUTFLOW",    "BOUNDERRP",  "BOUNDERRX", "NODECOUNT",  "SUBNTCOUNT", "CALCERR",   "GROUP"};

// The logical columns after VISIBLE and the flag bit each holds.
struct FlagCol {
    PrjCol Col;
    uint32_t Bit;
};

struct PrjColumns {
    CFldRef Ref[cColCount];
    explicit PrjColumns(CDbObj* db)
    {
        for (int i = 0; i < cColCount; ++i) {
            Ref[i] = CFldRef(kColNames[i]);
            Ref[i].GetFldNoInDB(db);
        }
    }
};

void ReadWriteText(CDbObj& db, int Write, CFldRef& Ref, char* Field, size_t Size)
{
    char buffer[256] = {};
    if (Write) {
        std::snprintf(buffer, sizeof buffer, "%s", Field);
        db.ReadWriteStrFld(1, Ref, buffer);
        return;
    }
    db.ReadWriteStrFld(0, Ref, buffer);
    std::snprintf(Field, Size, "%s", buffer);
}

// An ID column's value: values outside 0 .. 65535 are shown with text 1868
// and read as 0.
uint16_t ReadIdValue(CDbObj& db, CFldRef& Ref, const char* Title)
{
    int32_t value = 0;
    db.ReadWriteLongFld(0, Ref, &value);
    if (value < 0 || value > PRJ_MAXID) {
        MessageDlog(GetStr1(kTxtIdTooLarge), long(value), Title, long(PRJ_MAXID));
        return 0;
    }
    return uint16_t(value);
}

void ReadWriteIds(CDbObj& db, int Write, PrjColumns& c, CProjectRec& rec)
{
    if (Write) {
        int32_t id = rec.mID;
        db.ReadWriteLongFld(1, c.Ref[cId], &id);
        int32_t parent = rec.mParentID;
        db.ReadWriteLongFld(1, c.Ref[cParentId], &parent);
        return;
    }
    rec.mID = ReadIdValue(db, c.Ref[cId], rec.mTitle);
    if (db.CheckFldRef(c.Ref[cParentId]))
        rec.mParentID = ReadIdValue(db, c.Ref[cParentId], rec.mTitle);
}

// The columns from VISIBLE on; only called when the table has VISIBLE.
// Reading gives in *Selected whether the record is marked as the current
// layer.
void ReadWriteExtended(CDbObj& db, int Write, PrjColumns& c, CProjectRec& rec, int* Selected)
{
    uint32_t flags = rec.mFlags;
    // A project hidden only by the scheme or topographic rule is stored as
    // visible: the hiding is derived again from its hide bits.
    if (Write && (flags & PRJ_SCALEHIDDEN))
        flags |= PRJ_VISIBLE;
    db.ReadWriteFlagBit(Write, c.Ref[cVisible], &flags, PRJ_VISIBLE);
    static constexpr FlagCol kFlagCols1[] = {{cLocked, PRJ_LOCKED},       {cTransp, PRJ_TRANSP},
                                             {cSonderabn, PRJ_SPECIALCONS}, {cKeepInMem, PRJ_KEEPINMEM},
                                             {cHideSceme, PRJ_HIDESCHEME},  {cHideTopo, PRJ_HIDETOPO},
                                             {cAutoShow, PRJ_AUTOSHOW}};
    for (const FlagCol& f : kFlagCols1)
        db.ReadWriteFlagBit(Write, c.Ref[f.Col], &flags, f.Bit);
    db.ReadWriteLongFld(Write, c.Ref[cAutoScale1], &rec.mAutoScale1);
    db.ReadWriteLongFld(Write, c.Ref[cAutoScale2], &rec.mAutoScale2);
    db.ReadWriteFlagBit(Write, c.Ref[cFixedColor], &flags, PRJ_FIXEDCOLOR);
    db.ReadWriteLongFld(Write, c.Ref[cColor], &rec.mColor);
    db.ReadWriteFlagBit(Write, c.Ref[cDragLocked], &flags, PRJ_DRAGLOCKED);
    db.ReadWriteFlagBit(Write, c.Ref[cSelLocked], &flags, PRJ_SELLOCKED);
    int mngr = rec.mDefaultMngr;
    db.ReadWriteIntFld(Write, c.Ref[cDfaultMngr], &mngr);
    if (!Write)
        rec.mDefaultMngr = uint16_t(std::clamp(mngr, 0, PRJ_MAXID));
    *Selected = Write && rec.mID != 0 && rec.mID == CurrentLayerID() ? 1 : 0;
    db.ReadWriteBoolFld(Write, c.Ref[cSelcted], Selected);
    CProjectResults& r = rec.mResults;
    db.ReadWriteDblFld(Write, c.Ref[cInflow], &r.mInflow);
    db.ReadWriteDblFld(Write, c.Ref[cOutflow], &r.mOutflow);
    db.ReadWriteLongFld(Write, c.Ref[cBoundErrP], &r.mBoundErrP);
    db.ReadWriteLongFld(Write, c.Ref[cBoundErrX], &r.mBoundErrX);
    db.ReadWriteLongFld(Write, c.Ref[cNodeCount], &r.mNodeCount);
    int32_t subNets = int32_t(r.mSubNets.size());
    db.ReadWriteLongFld(Write, c.Ref[cSubNtCount], &subNets);
    if (!Write) {
        // Sub-network numbers are 16-bit: a larger count cannot be stored.
        // The set is made as large as the count at once: grown from a few
        // buckets, tens of thousands of numbers were rehashed again and
        // again.
        const int32_t count = std::clamp<int32_t>(subNets, 0, PRJ_MAXID);
        r.mSubNets = std::unordered_set<uint16_t>(std::max<size_t>(8, size_t(count)));
        for (int32_t n = count; n >= 1; --n)
            r.mSubNets.insert(uint16_t(n));
    }
    db.ReadWriteLongFld(Write, c.Ref[cCalcErr], &r.mCalcErr);
    ReadWriteText(db, Write, c.Ref[cGroup], rec.mGroup, sizeof rec.mGroup);
    if (!Write)
        rec.mFlags = flags;
}

// One record's columns in table order; reading gives 1 when the record is
// marked as the current layer.
int ReadWriteRecord(CDbObj& db, int Write, PrjColumns& c, CProjectRec& rec)
{
    ReadWriteText(db, Write, c.Ref[cTitel], rec.mTitle, sizeof rec.mTitle);
    ReadWriteText(db, Write, c.Ref[cRalisation], rec.mRealisation, sizeof rec.mRealisation);
    ReadWriteText(db, Write, c.Ref[cKennung], rec.mKey, sizeof rec.mKey);
    // A table without AKTIV holds no active project.
    if (!Write && !db.CheckFldRef(c.Ref[cAktiv]))
        rec.mFlags &= ~PRJ_ACTIVE;
    db.ReadWriteFlagBit(Write, c.Ref[cAktiv], &rec.mFlags, PRJ_ACTIVE);
    ReadWriteText(db, Write, c.Ref[cComment1], rec.mComment1, sizeof rec.mComment1);
    ReadWriteText(db, Write, c.Ref[cComment2], rec.mComment2, sizeof rec.mComment2);
    ReadWriteIds(db, Write, c, rec);
    int selected = 0;
    if (db.CheckFldRef(c.Ref[cVisible]))
        ReadWriteExtended(db, Write, c, rec, &selected);
    return selected;
}

// Removes a file that may not exist; false only when one is left.
bool RemoveIfThere(const fs::path& p)
{
    std::error_code ec;
    fs::remove(p, ec);
    return !ec;
}

// Flushes the file's contents to disk, so that the rename never puts a
// table in place whose records are still only in memory.
bool SyncToDisk(const fs::path& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

void ReportNotWritten(const fs::path& path, int err)
{
    MessageDlog(GetStr1(kTxtFileNotWritten), path.c_str(), std::strerror(err));
}

// One column of a table made without a master template.
struct ColLayout {
    char Name[12];
    char Type;
    int Len;
    int Dec;
};

// The structure of a project table made without a master template: every
// column the list reads and writes, wide enough for every value the
// records hold.
int OwnStruct(dfile* New)
{
    static constexpr ColLayout kOwn[cColCount] = {
        {"TITEL", 'C', 254, 0},     {"RALISATION", 'C', 254, 0}, {"KENNUNG", 'C', 254, 0},   {"AKTIV", 'L', 1, 0},
        {"COMMENT1", 'C', 254, 0},  {"COMMENT2", 'C', 254, 0},   {"ID", 'N', 6, 0},          {"PARENTID", 'N', 6, 0},
        {"VISIBLE", 'L', 1, 0},     {"LOCKED", 'L', 1, 0},       {"TRANSP", 'L', 1, 0},      {"SONDERABN", 'L', 1, 0},
        {"KEEPINMEM", 'L', 1, 0},   {"HIDESCEME", 'L', 1, 0},    {"HIDETOPO", 'L', 1, 0},    {"AUTOSHOW", 'L', 1, 0},
        {"AUTOSCALE1", 'N', 11, 0}, {"AUTOSCALE2", 'N', 11, 0},  {"FIXEDCOLOR", 'L', 1, 0},  {"COLOR", 'N', 11, 0},
        {"DRAGLOCKED", 'L', 1, 0},  {"SELLOCKED", 'L', 1, 0},    {"DFAULTMNGR", 'N', 6, 0},  {"SELCTED", 'L', 1, 0},
        {"INFLOW", 'N', 20, 6},     {"OUTFLOW", 'N', 20, 6},     {"BOUNDERRP", 'N', 11, 0},  {"BOUNDERRX", 'N', 11, 0},
        {"NODECOUNT", 'N', 11, 0},  {"SUBNTCOUNT", 'N', 6, 0},   {"CALCERR", 'N', 11, 0},    {"GROUP", 'C', 31, 0}};
    int recSize = 1;
    for (const ColLayout& c : kOwn)
        recSize += c.Len;
    if (dbfalloc(New, cColCount, recSize) != 0)
        return -1;
    for (int i = 0; i < cColCount; ++i) {
        const ColLayout& c = kOwn[i];
        if (dbfldtake(New, i + 1, c.Name, c.Type, c.Len, c.Dec) != 0)
            return -1;
    }
    return 0;
}

// The structure of the table at Path as its header gives it; -1 when it
// cannot be read.
int TableStruct(const fs::path& Path, dfile* New)
{
    dfile old;
    if (!dbfopen(&old, Path.c_str(), ""))
        return -1;
    const int rc = CopyMasterStruct(New, &old);
    (void)dbfclose(&old);
    return rc;
}

// Makes the empty table Temp without a master template: with the columns
// of the network's table Target when there is one, else in the program's
// own layout. 0, or -1 after the report.
int MakeTableWithoutMaster(const fs::path& Temp, const fs::path& Target)
{
    std::error_code exists;
    dfile New;
    const bool had = fs::exists(Target, exists);
    if ((had ? TableStruct(Target, &New) : OwnStruct(&New)) != 0) {
        TraceMsg(0, "CProjectMap::ReadWrite: no master template and \"%s\" unreadable; not saved\n", Target.c_str());
        return -1;
    }
    TraceMsg(1, "CProjectMap::ReadWrite: no master template; \"%s\" is saved with %d columns\n", Target.c_str(),
             int(New.num_flds));
    if (CreateTempDbf(&New, Temp.c_str()) != 0 || dbfclose(&New) != 0) {
        ReportNotWritten(Temp, errno ? errno : EIO);
        RemoveIfThere(Temp);
        return -1;
    }
    return 0;
}

// The empty table the list is written into: a copy of the water medium's
// master template. Without a template the network's table keeps the
// columns it has, and a network without a project table gets one in the
// program's own layout, so that no project is lost. 0, or -1 after the
// report.
int MakeEmptyTable(const fs::path& Temp, const fs::path& Target)
{
    std::string master;
    if (SearchMasterFile('W', PROJECTMNGR, master).empty())
        return MakeTableWithoutMaster(Temp, Target);
    std::error_code ec;
    fs::copy_file(master, Temp, fs::copy_options::overwrite_existing, ec);
    // The copy takes over the template's permissions; it must be writable.
    if (!ec)
        fs::permissions(Temp, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add, ec);
    if (ec) {
        ReportNotWritten(Temp, ec.value());
        RemoveIfThere(Temp);
        return -1;
    }
    return 0;
}

// Whether the project table at Path (null: the open network's) is on disk.
bool TableExists(const char* Path)
{
    std::string path;
    if (Path)
        path = Path;
    else if (gNetzMngr)
        path = gNetzMngr->NetFilePath(PROJECTMNGR).string();
    std::error_code ec;
    return !path.empty() && fs::exists(path, ec);
}

} // namespace

int CProjectMap::ReadWriteRecs(int Write, CDbObj* db, int readSingleRec, int32_t RecNo)
{
    if (!db)
        return -1;
    PrjColumns columns(db);
    const int32_t first = readSingleRec ? RecNo : 0;
    const int32_t count = Write ? int32_t(mProjMap.size()) : db->RecCount();
    auto next = mProjMap.begin();
    int result = 0;
    for (int32_t i = first; i < count; ++i) {
        if (Write) {
            if (readSingleRec) {
                AssertFailed("! readSingleRec", kSrc, __LINE__);
                return -1;
            }
            CProjectRec& rec = (next++)->second;
            if (db->Append(0, 1) != 0) {
                result = -1;
                break;
            }
            // The columns are set in the record buffer; a value too wide
            // for its column is counted by the table and fails the save, so
            // that no project is stored cut off.
            (void)ReadWriteRecord(*db, 1, columns, rec);
            if (db->ReportOverflows() != 0 || db->WriteNewRec() != 0) {
                result = -1;
                break;
            }
        } else {
            if (db->ReadRec(i) != 0) {
                TraceMsg(0, "CProjectMap::ReadWriteRecs: record %ld of \"%s\" not read\n", long(i), db->Path());
                result = -1;
                if (readSingleRec)
                    break;
                continue;
            }
            CProjectRec rec;
            const int selected = ReadWriteRecord(*db, 0, columns, rec);
            if (rec.mID == 0 && !readSingleRec) {
                rec.mID = NextFreeID();
                if (rec.mID == 0) {
                    TraceMsg(0, "CProjectMap::ReadWriteRecs: no free ID for project \"%s\"; not read\n", rec.mTitle);
                    continue;
                }
            }
            if (rec.mParentID != 0)
                rec.mFlags |= PRJ_HASPARENT;
            rec.mEffFlags = int16_t(rec.mFlags & 0xFFFF);
            // The last marked record read names the current layer, with the
            // ID it has in the list.
            if (selected)
                SetCurrentLayerID(rec.mID);
            mProjMap.try_emplace(rec.mID, std::move(rec));
        }
        if (readSingleRec)
            break;
    }
    TraceMsg(1, "%ld Projects Read\n", long(db->RecCount()));
    return result;
}

CDbObj* CProjectMap::OpenDb(int Write, const char* Path)
{
    ReleaseDbfOfMngr(PROJECTMNGR);
    std::string path;
    if (Path)
        path = Path;
    else if (gNetzMngr)
        path = gNetzMngr->NetFilePath(PROJECTMNGR).string();
    if (path.empty())
        return nullptr;
    if (Write ? !CanWriteFile(path.c_str(), 1) : !CanReadFile(path.c_str(), 1))
        return nullptr;
    auto db = std::make_unique<CDbObj>();
    if (db->Open(path.c_str(), Write ? 0 : 1) != 0) {
        if (!db->OpenFailureTold())
            ReportFileError(GetStr3(kTxtTableNotOpened), path.c_str());
        return nullptr;
    }
    return db.release();
}

int CProjectMap::CreateTable(const char* Path)
{
    if (!Path || !*Path)
        return -1;
    if (TableExists(Path))
        return 0;
    return MakeEmptyTable(Path, Path);
}

int CProjectMap::ReadWrite(int Write, const char* Path)
{
    if (!Write) {
        Clear();
        mTableUnread = false;
        std::unique_ptr<CDbObj> db(OpenDb(0, Path));
        if (db) {
            mTableUnread = ReadWriteRecs(0, db.get(), 0, 0) != 0;
            db->Close();
        } else {
            // A missing table is an empty list; one that is there but does
            // not open holds projects this list does not know.
            mTableUnread = TableExists(Path);
        }
        if (mTableUnread)
            TraceMsg(0, "CProjectMap::ReadWrite: \"%s\" was not read whole; it will not be saved over\n",
                     Path ? Path : "");
        UpdateLayerWin();
        return 0;
    }
    // The projects of a table that could not be read are only on disk:
    // the list in memory must not replace them.
    if (mTableUnread) {
        const char* table = Path ? Path : "";
        TraceMsg(0, "CProjectMap::ReadWrite: \"%s\" was not read whole and is not saved\n", table);
        MessageDlog(GetStr1(kTxtListNotRead), table);
        return -1;
    }
    // A network without a project table has nothing to save unless it
    // holds projects.
    if (!Path || !*Path)
        return mProjMap.empty() ? 0 : -1;
    const fs::path target(Path);
    // An empty list without a table is what the disk holds already (a
    // missing table reads as an empty list): there is nothing to save.
    std::error_code exists;
    if (mProjMap.empty() && !fs::exists(target, exists)) {
        TraceMsg(1, "CProjectMap::ReadWrite: no projects and no table \"%s\": nothing to save\n", Path);
        return 0;
    }
    const fs::path temp = target.parent_path() / kTempName;
    if (!RemoveIfThere(temp)) {
        ReportNotWritten(temp, EEXIST);
        return -1;
    }
    if (MakeEmptyTable(temp, target) != 0)
        return -1;
    std::unique_ptr<CDbObj> db(OpenDb(1, temp.c_str()));
    if (!db) {
        RemoveIfThere(temp);
        return -1;
    }
    int result = ReadWriteRecs(1, db.get(), 0, 0);
    if (result == 0 && (db->Flush() < 0 || dbfwhdr(db->Dbf()) != 0))
        result = -1;
    db->Close();
    db.reset();
    if (result != 0) {
        ReportNotWritten(temp, errno ? errno : EIO);
        RemoveIfThere(temp);
        return -1;
    }
    if (!SyncToDisk(temp)) {
        ReportNotWritten(temp, errno);
        RemoveIfThere(temp);
        return -1;
    }
    // The saved list replaces the old table in one step; when that fails
    // the old table stays as it was.
    if (std::rename(temp.c_str(), target.c_str()) != 0) {
        const int err = errno;
        ReportNotWritten(target, err);
        RemoveIfThere(temp);
        return -1;
    }
    UpdateLayerWin();
    return 0;
}

int CProjectMap::GetFldLengths(int* TitleLen, int* Comment1Len, int* Comment2Len)
{
    *TitleLen = *Comment1Len = *Comment2Len = 0;
    std::unique_ptr<CDbObj> db(OpenDb(0, nullptr));
    if (!db)
        return 0;
    auto width = [&db](const char* name) {
        const int16_t no = db->FldNo(name);
        return no > 0 ? db->FldLen(no, 0) : 0;
    };
    *TitleLen = width("TITEL");
    *Comment1Len = width("COMMENT1");
    *Comment2Len = width("COMMENT2");
    db->Close();
    return 1;
}

int CProjectMap::GetDbHeader()
{
    std::unique_ptr<CDbObj> db(OpenDb(0, nullptr));
    if (!db)
        return 0;
    const int size = int(db->RecSize());
    db->Close();
    return size;
}
