// Rebuilding a table file with a new structure through a temporary file in
// the same directory: compare, rebuild every record, flush, then rename
// over the old file.
#include "SOURCE/netfiles/DbfStructUpdate.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/FileOps.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/netfiles/DbfStructCompare.h"
#include "SOURCE/shell/StatusProgress.h"
#include "platform/os/Files.h"

#include <filesystem>
#include <string>
#include <strings.h>
#include <system_error>

namespace {

constexpr int kTxtNotReplaced = 1546;
constexpr int kTxtUpdating = 2766;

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

// Rebuilds the open table Old at Path into a file beside it and renames
// that over the table. 1 when done, -1 when the table stays as it was.
int ReplaceTable(dfile& Old, const std::filesystem::path& Path, dfile* Master, int Typ, int Merge, int NoWiden)
{
    std::filesystem::path tmpPath = Path;
    tmpPath += ".UPDATETMP";
    std::error_code ec;
    std::filesystem::remove(tmpPath, ec);
    StatusProgress(0, 0, 0, long(Old.num_recs), GetStr1(kTxtUpdating), Path.c_str(), long(Old.num_recs));
    if (RebuildDbf(&Old, Master, tmpPath.c_str(), Typ, Merge, NoWiden) != 0) {
        TraceMsg(0, "FileNeedsUpdate \"%s\": the new table could not be written; the file is unchanged\n",
                 Path.c_str());
        return -1;
    }
    // The old table was only read and is replaced next: closing it writes
    // nothing, it only releases the file for the rename.
    (void)dbfclose(&Old);
    std::filesystem::rename(tmpPath, Path, ec);
    if (ec) {
        MessageDlog(GetStr1(kTxtNotReplaced), Path.c_str(), tmpPath.c_str());
        std::filesystem::remove(tmpPath, ec);
        return -1;
    }
    return 1;
}

std::filesystem::path DiskFile(const char* Path)
{
    return os::ResolvePathNoCase(os::ToInternalPath(Path));
}

} // namespace

int FileNeedsUpdate(const char* Path, dfile* Master, int Typ, int Merge, int Strict)
{
    if (!Path || !Master || !Master->HasFields())
        return 0;
    const std::filesystem::path path = DiskFile(Path);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
        return 0;
    TraceMsg(1, "Checking FileNeedsUpdate for File \"%s\"\n", Path);
    if (!CanWriteFile(path.c_str(), 0))
        return 0;
    // The update holds the writer lock on the table from the comparison to
    // the rename, so no other writer can change it in between.
    dfile old;
    if (!dbfopen(&old, path.c_str(), path.c_str()))
        return -1;
    CDbfCloser closeOld(old);
    if (CompareDbfStruct(Typ, Master, &old, Path, Strict) == 0) {
        TraceMsg(1, "  ->Skipped\n");
        return 0;
    }
    TraceMsg(1, "  ->Needs Update\n");
    return ReplaceTable(old, path, Master, Typ, Merge, Strict);
}

int UpdateDbfStructure(const char* Path, dfile* NewStruct, int Typ, int Write)
{
    if (!Path || !NewStruct || NewStruct->fields.size() <= NewStruct->num_flds) {
        AssertFailed("Path && NewStruct", __FILE__, __LINE__);
        return -1;
    }
    TraceMsg(1, "Checking FileNeedsUpdate for File \"%s\"\n", Path);
    const std::filesystem::path path = DiskFile(Path);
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
    const int r = ReplaceTable(old, path, NewStruct, Typ, 0, 1);
    if (r == 1)
        TraceMsg(1, "  ->Updated \"%s\" to %lu fields\n", Path, (unsigned long)NewStruct->num_flds);
    return r;
}
