// Restoring an archived network state.
#include "SOURCE/calcctl/RestoreArchive.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/Assert.h"
#include "SOURCE/base/DateTexts.h"
#include "SOURCE/base/FileDialogs.h"
#include "SOURCE/base/FileOps.h"
#include "SOURCE/base/LocalTime.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StatusHooks.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/calcctl/ArchivePriv.h"
#include "SOURCE/calcctl/ArchiveScan.h"
#include "SOURCE/calcrun/CalcEndHooks.h"
#include "SOURCE/calcrun/CalcRunState.h"
#include "SOURCE/calcrun/QelaNavigator.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/imex/ArchiveStepRows.h"
#include "SOURCE/netfiles/NetCopy.h"
#include "SOURCE/netfiles/NetLog.h"
#include "SOURCE/netfiles/NetOpenClose.h"
#include "SOURCE/netmodel/GenFileParams.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/objects/PrepareMngr.h"
#include "SOURCE/shell/OptionVarsTool.h"
#include "SOURCE/tables/CDbObj.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "SOURCE/views/NetChangedState.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <system_error>

namespace fs = std::filesystem;

namespace {

constexpr int kTxtNewNetTitle = 1433;
constexpr int kTxtTableNotOpen = 2242;
constexpr int kTxtNoDir = 2609;
constexpr int kTxtNoRecord = 2691;
constexpr int kTxtReadingArchive = 3241;
constexpr int kTxtCopyFailed = 3270;
constexpr int kTxtRestoredLog = 3312;
constexpr int kNetLogCopied = 3;
constexpr uint16_t kMessPoints = 69;

// The position of "ARCHIV" as a whole path component, without regard to
// case; npos when there is none.
size_t FindArchivComponent(const std::string& path)
{
    std::string upper = path;
    std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    for (size_t at = upper.find("ARCHIV"); at != std::string::npos; at = upper.find("ARCHIV", at + 1)) {
        const bool starts = at == 0 || upper[at - 1] == '/';
        const size_t end = at + 6;
        if (starts && (end == upper.size() || upper[end] == '/'))
            return at;
    }
    return std::string::npos;
}

// 1 when path (normal form) lies strictly below root (normal form).
bool IsBelow(const fs::path& path, const fs::path& root)
{
    const auto mismatch = std::mismatch(root.begin(), root.end(), path.begin(), path.end());
    return mismatch.first == root.end() && mismatch.second != path.end();
}

fs::path NormalBelow(const fs::path& p)
{
    std::error_code ec;
    const fs::path canon = fs::weakly_canonical(p, ec);
    return (ec ? p : canon).lexically_normal();
}

// The general-parameter step file's ARCHPATH of record 0: 0, or -1 after
// the message.
int ReadArchPathOf(const fs::path& genPath, std::string& archPath)
{
    CDbObj gen;
    if (gen.Open(genPath.c_str(), 1) != 0) {
        ReportFileError(GetStr1(kTxtTableNotOpen), genPath.c_str());
        return -1;
    }
    if (gen.RecCount() < 1) {
        gen.Close();
        MessageDlog(GetStr1(kTxtNoRecord), genPath.c_str());
        return -1;
    }
    char text[256] = {};
    if (gen.ReadRec(0) >= 0)
        if (const int16_t f = gen.FldNo("ARCHPATH"))
            gen.GetText(f, text);
    gen.Close();
    archPath = text;
    return 0;
}

// Root, day folder, OUT and 01MIN of the day of from: 0, or -1 (reported
// by the lookups).
int FindStepDir(const std::tm& from, fs::path& root, fs::path& stepDir)
{
    if (GetArchiveRootDir(root, 0) != 0)
        return -1;
    char day[16];
    std::tm t = from;
    FormatDateYMD(day, &t);
    fs::path dayDir;
    fs::path outDir;
    if (FindArchiveSubDir(root, day, 0, 0, dayDir) != 0 || FindArchiveSubDir(dayDir, "OUT", 0, 0, outDir) != 0)
        return -1;
    return FindArchiveSubDir(outDir, "01MIN", 0, 0, stepDir);
}

// Copies the archived network into dir under name and opens the copy: 0,
// or -1 after the message.
int CopyAndOpen(const fs::path& srcDir, const std::string& srcName, const fs::path& dir, const std::string& name)
{
    if (CopyNetwork(srcName.c_str(), srcDir, name.c_str(), dir) != 0) {
        MessageDlog("%s", GetStr1(kTxtCopyFailed));
        return -1;
    }
    if (WriteNetLogEvent(name.c_str(), dir, kNetLogCopied, "%s", GetStr1(kTxtRestoredLog)) != 0)
        TraceMsg(0, "RestoreArchive: the network log of \"%s\" could not be written\n", name.c_str());
    return OpenNet(name.c_str(), dir) == 0 ? 0 : -1;
}

CKyxObjArr* OpenMngr(int typ)
{
    if (!gNetzMngr || typ < 1 || typ > gNetzMngr->mMaxObj)
        return nullptr;
    CKyxObjArr* mngr = gNetzMngr->Obj(uint16_t(typ));
    return mngr && mngr->HasOwnTableFile() ? mngr : nullptr;
}

// Every archive type with a type folder: its step file of time from loaded
// into the owner's table. -1 when one fails.
int LoadStepFiles(const fs::path& stepDir, const std::tm& from)
{
    for (int t = 1; t <= gNetzMngr->mMaxObj; ++t) {
        const int owner = ArchiveOwnerType(t);
        fs::path typeDir;
        if (owner == 0 || FindArchiveSubDir(stepDir, ArchiveStem(t), 0, 1, typeDir) != 0)
            continue;
        fs::path path;
        if (BuildArchiveFileName(stepDir, from, t, path) != 0)
            continue;
        if (owner != kArchiveGenOwner && !OpenMngr(owner)) {
            TraceMsg(0, "RestoreArchive: type %d has no open table; \"%s\" is not loaded\n", owner, path.c_str());
            continue;
        }
        if (LoadArchiveStepFile(uint16_t(owner), path) != 0)
            return -1;
    }
    return 0;
}

// The measuring points take their archived active state as their state.
void ActivateMessPoints()
{
    CKyxObjArr* mngr = OpenMngr(kMessPoints);
    if (!mngr)
        return;
    CKyxDbObj* db = mngr->DB();
    const int16_t active = db->FldNo("AKTIV");
    const int16_t state = db->FldNo("AKTIVSTAT");
    if (!active || !state)
        return;
    char text[256];
    for (int32_t r = 0; r < db->RecCount(); ++r) {
        if (db->ReadRec(r) < 0)
            continue;
        db->PutText(state, db->GetText(active, text));
    }
    if (db->Flush() < 0)
        TraceMsg(0, "RestoreArchive: the measuring points could not be written\n");
    RereadOwnerObjects(kMessPoints);
}

// The measurement data of the window into table 75 and a time-dependent
// run over the window.
void PrepareQelaWindow(const std::tm& from, const std::tm& to)
{
    (void)DeleteMngrFiles(kArchiveMessType);
    (void)PrepareMngrEx(kArchiveMessType, 1, 0, 1, 0, nullptr);
    BaseStatusBarText(0, "%s", GetStr1(kTxtReadingArchive));
    ArchiveRecMaps maps;
    maps[kArchiveMessType][""] = ArchiveRecEntry{0, 0};
    if (WalkVOSKArchive(from, to, &maps, 1) != 0)
        TraceMsg(0, "RestoreArchive: the measurement data of the window could not be read\n");
    GenFileParams* gen = gNetzMngr->GenData();
    gen->QELALEN = float(QelaLenOfWindow(from, to));
    gen->QELASTEP = 1;
    gCalcRunState.Qela = 1;
}

// QELALEN, QELASTEP (with a window) and USEMESSDAT go into the first record
// of the general-parameter table itself: the parameters' own write-back
// does not carry them. 0, or -1 when the table cannot be written.
int PutRestoredGenColumns(const GenFileParams& gen, bool window)
{
    CKyxObjArr* mngr = gNetzMngr->Obj(GENMNGR);
    CDbObj own;
    CDbObj* db = mngr && mngr->mDB && mngr->mDB->HasFile() ? mngr->mDB : nullptr;
    if (!db) {
        if (own.Open(gNetzMngr->NetFilePath(GENMNGR).c_str(), 0) != 0)
            return -1;
        db = &own;
    }
    int result = db->RecCount() > 0 && db->ReadRec(0) >= 0 ? 0 : -1;
    if (result == 0) {
        if (const int16_t f = db->FldNo("QELALEN"); f && window)
            db->PutDouble(f, gen.QELALEN);
        if (const int16_t f = db->FldNo("QELASTEP"); f && window)
            db->PutDouble(f, gen.QELASTEP);
        if (const int16_t f = db->FldNo("USEMESSDAT"))
            db->SetBoolFld(f, gen.USEMESSDAT);
        result = db->Flush() < 0 ? -1 : 0;
    }
    if (db == &own)
        own.Close();
    return result;
}

void RestoreInOpenNet(const fs::path& stepDir, const std::tm& from, const std::tm* to)
{
    const int changed = NetChangedState();
    BaseStatusBarText(0, "%s", GetStr1(kTxtReadingArchive));
    if (LoadStepFiles(stepDir, from) != 0)
        return;
    ActivateMessPoints();
    SetNetChangedState(changed);
    if (to)
        PrepareQelaWindow(from, *to);
    RefreshQelaTime();
    GenFileParams* gen = gNetzMngr->GenData();
    gen->USEMESSDAT = 1;
    gen->SEDIRTY = 0;
    if (gNetzMngr->WriteGenData() != 0 || PutRestoredGenColumns(*gen, to != nullptr) != 0)
        TraceMsg(0, "RestoreArchive: the general parameters could not be written\n");
}

} // namespace

std::string RestoreNetName(const char* startText)
{
    std::string name = startText ? startText : "";
    for (char& c : name)
        if (c == '.' || c == ':' || c == ' ')
            c = '_';
    return name;
}

double QelaLenOfWindow(const std::tm& from, const std::tm& to)
{
    std::tm a = from;
    std::tm b = to;
    const int64_t seconds = std::max<int64_t>(0, MakeTime64(&b) - MakeTime64(&a));
    const int64_t minutes = seconds / 60;
    return double(minutes / 60) + double(minutes % 60) / 100.0;
}

int ResolveArchPath(const char* archPath, const fs::path& root, fs::path& folder, std::string& name)
{
    std::string text = archPath ? archPath : "";
    std::replace(text.begin(), text.end(), '\\', '/');
    fs::path path(text);
    if (const size_t at = FindArchivComponent(text); at != std::string::npos) {
        const size_t rest = std::min(text.size(), at + 7);
        path = root / text.substr(rest);
    }
    const fs::path normal = NormalBelow(path);
    if (!IsBelow(normal, NormalBelow(root))) {
        TraceMsg(0, "RestoreArchive: ARCHPATH \"%s\" lies outside the archive \"%s\"\n", archPath ? archPath : "",
                 root.c_str());
        return -1;
    }
    if (!normal.has_filename() || !normal.has_parent_path())
        return -1;
    folder = normal.parent_path();
    name = normal.stem().string();
    return name.empty() ? -1 : 0;
}

void RestoreArchive(const std::tm& from, const std::tm* to)
{
    fs::path root;
    fs::path stepDir;
    if (FindStepDir(from, root, stepDir) != 0)
        return;
    fs::path genPath;
    if (BuildArchiveFileName(stepDir, from, kArchiveGenType, genPath) != 0 || !CanReadFile(genPath.c_str(), 0))
        return;
    std::string archPath;
    if (ReadArchPathOf(genPath, archPath) != 0)
        return;
    fs::path dir = gNetzMngr && gNetzMngr->HasNetDir() ? gNetzMngr->NetDir() : gApplSetup.ZOLVEXDir;
    char name[260];
    std::snprintf(name, sizeof name, "%s", RestoreNetName(gOptnTool.SEChartBegin).c_str());
    if (AskNewFileName(name, dir, nullptr, GetStr1(kTxtNewNetTitle)) != 0)
        return;
    fs::path srcDir;
    std::string srcName;
    if (ResolveArchPath(archPath.c_str(), root, srcDir, srcName) != 0) {
        MessageDlog(GetStr1(kTxtNoDir), archPath.c_str());
        return;
    }
    if (CopyAndOpen(srcDir, srcName, dir, name) != 0)
        return;
    if (gNetzMngr && gNetzMngr->mIsOpen)
        RestoreInOpenNet(stepDir, from, to);
}
