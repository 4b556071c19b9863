// The start-up update of the user's catalogue and master files: once per
// change of the master directory (the later modification time of
// HISTORY.TXT and FIELDDEF.INI), recorded in LAST_MASTER_UPDATE.TXT only
// after the update went through, so that an update that ended halfway is
// repeated at the next start.
#include "SOURCE/netfiles/MasterStructs.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/FileOps.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/netfiles/DbfStructUpdate.h"
#include "SOURCE/netmodel/MediaList.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/ElementMngr.h"
#include "SOURCE/shell/ApplGlobals.h"
#include "SOURCE/tables/CDbObj.h"
#include "SOURCE/views/StatusBar.h"
#include "platform/os/Files.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

namespace {

constexpr int kTxtUpdatingMasters = 1544;
constexpr int kTxtOldPipeTypes = 8014;
constexpr int64_t kCurrentPipeTypeSize = 24487;
constexpr const char* kStampFile = "LAST_MASTER_UPDATE.TXT";

fs::path InDir(const fs::path& Dir, const std::string& Name)
{
    return os::ResolvePathNoCase(Dir / Name);
}

// The text of the later modification time of the two files that define a
// change of the master directory; empty when neither exists.
std::string MasterStamp()
{
    std::string stamp;
    int64_t latest = -1;
    for (const char* name : {"HISTORY.TXT", "FIELDDEF.INI"}) {
        char text[32];
        const int64_t t = GetFileModTime(nullptr, InDir(gApplSetup.MASTERDir, name), text);
        if (t > latest) {
            latest = t;
            stamp = text;
        }
    }
    return stamp;
}

bool StampUnchanged(const std::string& Stamp)
{
    std::ifstream in(InDir(gApplSetup.CONFIGDir, kStampFile));
    std::string line;
    if (!in || !std::getline(in, line))
        return false;
    line.resize(std::min<size_t>(line.size(), 511));
    return !Stamp.empty() && line.compare(0, Stamp.size(), Stamp) == 0;
}

// Rewrites the stamp file through a temporary file beside it.
int WriteStamp(const std::string& Stamp)
{
    if (gApplSetup.CONFIGDir.empty()) {
        TraceMsg(0, "UpdateMasterStructs: no configuration directory; the update is not recorded\n");
        return 0;
    }
    const fs::path path = gApplSetup.CONFIGDir / kStampFile;
    fs::path tmp = path;
    tmp += ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out << Stamp << "\n";
        out.flush();
        if (!out) {
            ReportFileError(nullptr, tmp.c_str());
            return -1;
        }
    }
    std::error_code ec;
    fs::rename(tmp, path, ec);
    if (ec) {
        fs::remove(tmp, ec);
        ReportFileError(nullptr, path.c_str());
        return -1;
    }
    return 0;
}

bool SameDir(const fs::path& A, const fs::path& B)
{
    std::error_code ec;
    if (fs::equivalent(A, B, ec))
        return true;
    return A.lexically_normal() == B.lexically_normal();
}

void WarnOldPipeTypes()
{
    const fs::path& cfg = gApplSetup.CONFIGDir;
    for (const char* name : {"ROHRTYP_GAS.dbf", "ROHRTYP_HEATING.dbf", "ROHRTYP_WATER.dbf"})
        if (os::PathExists(InDir(cfg, name)))
            return;
    const fs::path old = InDir(cfg, "ROHRTYP.DBF");
    if (os::PathExists(old) && GetFileLength(old.c_str()) != kCurrentPipeTypeSize)
        MessageDlogTxt(kTxtOldPipeTypes);
}

int32_t RecordCount(const fs::path& Path)
{
    dfile d;
    if (!dbfopen(&d, Path.c_str(), ""))
        return -1;
    const int32_t n = int32_t(d.num_recs);
    (void)dbfclose(&d);
    return n;
}

// Brings one catalogue file of the configuration directory up to its
// master copy: copied when missing or empty while the master has records,
// else rebuilt to the master's structure with new columns empty. 0, 1
// when a file failed, -1 when the master's structure cannot be read.
int UpdateCatalogFile(const std::string& Name)
{
    const fs::path master = InDir(gApplSetup.MASTERDir, Name);
    const fs::path user = InDir(gApplSetup.CONFIGDir, Name);
    if (!os::PathExists(master)) {
        ReportFileError(nullptr, master.c_str());
        return 0;
    }
    TraceMsg(1, "Pr\xFC" "fe %s\n", master.c_str());
    const bool userThere = os::PathExists(user);
    if (!userThere || (RecordCount(master) > 0 && RecordCount(user) == 0)) {
        // The copy replaces an empty user copy only once it is complete.
        TraceMsg(1, "%s nicht vorhanden\n", user.c_str());
        return CopyFileWithProgress(user.c_str(), master.c_str()) == 0 ? 0 : 1;
    }
    dfile structure;
    if (!dbfopen(&structure, master.c_str(), "")) {
        AssertFailed("dbfopen(&MasterStruct, MasterPath, \"\")", __FILE__, __LINE__);
        return -1;
    }
    structure.file.Close();
    // Blank template values: columns new to the user's copy start empty.
    std::fill(structure.record.begin(), structure.record.end(), ' ');
    const int r = FileNeedsUpdate(user.c_str(), &structure, 0, 1, 0);
    dbffree(&structure);
    return r < 0 ? 1 : 0;
}

// Every catalogue file selected in SFil.DBF; -1 when the update must end.
int UpdateCatalogFiles(int& Failed)
{
    const fs::path list = InDir(gApplSetup.MASTERDir, "SFil.DBF");
    if (!os::PathExists(list)) {
        TraceMsg(1, "UpdateMasterStructs: no catalogue list \"%s\"\n", list.c_str());
        return 0;
    }
    CDbObj files;
    if (files.Open(list.c_str(), 1) != 0)
        return -1;
    for (int32_t i = 0; i < files.RecCount(); ++i) {
        files.ReadRec(i);
        if (files.GetDel() || files.FldCount() < 2 || !files.GetBoolFld(2))
            continue;
        char name[256] = {};
        files.GetText(1, name);
        const std::string file = TrimBlanks(name) + std::string(".dbf");
        const int r = UpdateCatalogFile(file);
        if (r < 0) {
            files.Close();
            return -1;
        }
        Failed += r;
    }
    files.Close();
    return 0;
}

// The general-parameter templates of a directory.
int UpdateParamTemplates(const fs::path& Dir)
{
    int failed = 0;
    for (const char* name : {"ParW.DBF", "ParG.DBF", "ParF.DBF"}) {
        const fs::path path = InDir(Dir, name);
        if (os::PathExists(path) && UpdateFileOfType(path.c_str(), GENMNGR) < 0)
            ++failed;
    }
    return failed;
}

} // namespace

int UpdateMasterStructs(int Force)
{
    const std::string stamp = MasterStamp();
    if (!Force && StampUnchanged(stamp)) {
        TraceMsg(1, "Skipped UpdateMasterStructs. Last known Update %s unchanged\n", stamp.c_str());
        return 0;
    }
    if (SameDir(gApplSetup.USERMASTERDir, gApplSetup.MASTERDir)) {
        TraceMsg(1, "gApplSetup.USERMASTERDir = gApplSetup.MASTERDir\n");
        return WriteStamp(stamp);
    }
    WarnOldPipeTypes();
    StatusBarPrintf("%s", GetStr1(kTxtUpdatingMasters));
    int failed = 0;
    if (UpdateCatalogFiles(failed) != 0) {
        StatusBarDefault();
        return -1;
    }
    LoadMasterStructs(&gApplSetup.MASTERDir, 0);
    CElementDesc* params = gElementMngr && gElementMngr->HasDesc(GENMNGR) ? gElementMngr->Get(GENMNGR) : nullptr;
    if (params && *params->MasterRef()) {
        failed += UpdateParamTemplates(gApplSetup.MASTERDir);
        failed += UpdateParamTemplates(gApplSetup.USERMASTERDir);
    }
    failed += UpdateUserMasterFiles(gApplSetup.USERMASTERDir, 0) != 0;
    FreeMasterStructs();
    for (int i = 0; gMediaList && i < gMediaList->Count(); ++i) {
        const MediumDef* medium = gMediaList->Def(i);
        if (!medium || !medium->Medium || medium->Medium == '*')
            continue;
        TraceMsg(1, "Updating Masters for \"%s\"\n", medium->Name);
        LoadMasterStructs(&gApplSetup.MASTERDir, medium->Medium);
        failed += UpdateUserMasterFiles(gApplSetup.USERMASTERDir, medium->Medium) != 0;
        FreeMasterStructs();
    }
    StatusBarDefault();
    if (failed) {
        TraceMsg(0, "UpdateMasterStructs: %d files were not updated; the update runs again at the next start\n",
                 failed);
        return -1;
    }
    return WriteStamp(stamp);
}

int ForceUpdateMasterStructs()
{
    return UpdateMasterStructs(1);
}
