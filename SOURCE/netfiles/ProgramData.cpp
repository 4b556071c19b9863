// The per-user directories and the take-over of an older installation's
// program data. Every path is absolute: the process's current directory is
// shared with the worker threads and is never changed here.
#include "SOURCE/netfiles/ProgramData.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/Assert.h"
#include "SOURCE/base/CmdLine.h"
#include "SOURCE/base/FileDialogs.h"
#include "SOURCE/base/FileOps.h"
#include "SOURCE/base/Paths.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/netmodel/MediaList.h"
#include "SOURCE/netmodel/MediaMaster.h"
#include "SOURCE/netmodel/ObjectDefs.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/ElementMngr.h"
#include "SOURCE/shell/StatusProgressFmt.h"
#include "SOURCE/shell/StatusWinOpen.h"
#include "SOURCE/tables/CDbObj.h"
#include "platform/os/Files.h"

#include <cctype>
#include <optional>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

namespace {

constexpr int kTxtOk = 227;
constexpr int kTxtCancel = 214;
constexpr int kTxtChooseDbf = 2351;
constexpr int kTxtWritingMaster = 2642;
constexpr int kTxtDontTakeOver = 2643;
constexpr int kTxtAskTakeOver = 2644;
constexpr int kTxtOtherDir = 2645;
constexpr int kTxtTakeCandidate = 2646;
constexpr int kTxtChooseNext = 2647;
constexpr int kTxtNoZolvexDbf = 2648;
constexpr int kTxtTakeOverFailed = 2649;
constexpr int kTxtTakingOver = 2650;
constexpr int kTxtReadingStruct = 2651;

// A column the program's own field definitions do not know.
bool IsUserFld(const ObjFldDef& f)
{
    return !f.IsCalc() && (f.Def.Desc.Origin & (FLDSTATE_STANDARD | FLDSTATE_VIRTUAL)) == 0;
}

bool HasUserFlds(CObjectFldListDef& flds)
{
    for (int i = 0; i < flds.Count(); ++i)
        if (const std::optional<ObjFldDef> f = flds.Fld(i); f && IsUserFld(*f))
            return true;
    return false;
}

// The file of that name in dir whatever its case, else dir/name.
fs::path FileInDir(const fs::path& dir, const char* name)
{
    const auto found = os::FindFileNoCase(dir, name);
    return found ? *found : dir / name;
}

bool HasZolvexDbf(const fs::path& dir)
{
    return os::FindFileNoCase(dir, "ZOLVEX.DBF").has_value();
}

std::string UpperName(const char* name)
{
    std::string s(name);
    for (char& c : s)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// Steps 3 to 5 of the start: the older installation's master directory
// the user agrees to, or empty.
fs::path AskOldDir()
{
    if (Ask4Dlog(GetStr1(kTxtOk), GetStr2(kTxtDontTakeOver), nullptr, nullptr, "%s", GetStr3(kTxtAskTakeOver)) != 0)
        return {};
    std::error_code ec;
    const fs::path candidate = fs::weakly_canonical(fs::current_path(ec) / ".." / "ZOLVEX", ec);
    if (!ec && IsValidDir(candidate) && CompareDirs(candidate, gApplSetup.ZOLVEXDir) != 0 &&
        HasZolvexDbf(candidate)) {
        const int answer = Ask4Dlog(GetStr1(kTxtOk), GetStr2(kTxtCancel), GetStr3(kTxtOtherDir), nullptr,
                                    GetStr4(kTxtTakeCandidate), candidate.c_str());
        if (answer == 0)
            return candidate;
        if (answer != 2)
            return {};
    }
    MessageDlogTxt(kTxtChooseNext);
    char name[257] = "ZOLVEX.DBF";
    fs::path dir = fs::current_path(ec);
    if (AskFileOpenName(name, dir, "dbf", GetStr1(kTxtChooseDbf)) != 0)
        return {};
    return dir;
}

// Step 3 of the take-over for one entry: its old master's structure
// merged, and the user-defined fields added to the shared and every
// medium's master table.
int TakeOverUserFlds(const CObjectDefList& defs, CObjectDef& def, const fs::path& oldDir)
{
    if (def.mTyp <= 0 || !def.mFlds.GetDB() || !*def.mMaster)
        return 0;
    const fs::path path = FileInDir(oldDir, def.mMaster);
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) {
        TraceMsg(1, "Update 6 To 7: SrceFile Not Found \"%s\"\n", path.c_str());
        return 0;
    }
    (void)StatusProgressFmt(0, 0, 0, 0, GetStr1(kTxtReadingStruct), path.c_str());
    if (def.mFlds.ReadMasterStruct(path.c_str(), nullptr) != 0 || !HasUserFlds(def.mFlds))
        return 0;
    TraceMsg(1, "UserDefined Fields detected in %s\n", path.c_str());
    if (int r = AddUserFldsToMaster(defs, def.mTyp, nullptr, def))
        return r;
    for (int m = 0; gMediaList && m < gMediaList->Count(); ++m)
        if (const MediumDef* medium = gMediaList->Def(m))
            if (int r = AddUserFldsToMaster(defs, def.mTyp, medium, def))
                return r;
    return 0;
}

// Step 4: the catalogue files that SFil.DBF marks for the take-over.
void CopyCatalogueFiles(const fs::path& oldDir)
{
    const fs::path sfil = FileInDir(gApplSetup.MASTERDir, "SFil.DBF");
    CDbObj table;
    if (table.Open(sfil.c_str(), 1) != 0) {
        TraceMsg(1, "Update 6 To 7: \"%s\" can not be opened; no catalogue files copied\n", sfil.c_str());
        return;
    }
    char text[256];
    for (int32_t n = 0; n < table.RecCount(); ++n) {
        table.ReadRec(n);
        if (table.GetDel() || table.FldCount() < 2 || !table.GetBoolFld(2))
            continue;
        std::string name = TrimBlanks(table.GetText(1, text));
        if (name.empty())
            continue;
        name += ".dbf";
        const fs::path source = FileInDir(oldDir, name.c_str());
        // A failed or declined copy does not stop the take-over.
        (void)UpdCopyFile(source.filename().c_str(), &oldDir, &gApplSetup.CONFIGDir);
    }
    table.Close();
}

// Step 7: WinKyxo.Ref becomes ZOLVEX.INI unless that file exists.
void RenameOldSettings()
{
    const fs::path& config = gApplSetup.CONFIGDir;
    const auto ref = os::FindFileNoCase(config, "WinKyxo.Ref");
    if (!ref || os::FindFileNoCase(config, "ZOLVEX.INI"))
        return;
    std::error_code ec;
    fs::rename(*ref, config / "ZOLVEX.INI", ec);
    if (ec)
        TraceMsg(0, "Update 6 To 7: \"%s\" can not become ZOLVEX.INI: %s\n", ref->c_str(), ec.message().c_str());
}

} // namespace

int UpdCopyFile(const char* Name, const fs::path* SrcDir, const fs::path* DstDir)
{
    if (!SrcDir) {
        AssertFailed("Srce", __FILE__, __LINE__);
        return -1;
    }
    if (!DstDir) {
        AssertFailed("Dest", __FILE__, __LINE__);
        return -1;
    }
    std::error_code ec;
    if (!fs::exists(*SrcDir / Name, ec)) {
        TraceMsg(0, "Update 6 To 7: SrceFile Not Found \"%s\"\n", (*SrcDir / Name).c_str());
        return 0;
    }
    return CopyFileAskOverwrite(Name, *SrcDir, *DstDir, &gCopyOverwriteAll) < 0 ? -1 : 0;
}

int UpdCopyFileCb(const char* Name, const fs::path& SrcDir, const fs::path& DstDir)
{
    return UpdCopyFile(Name, &SrcDir, &DstDir);
}

int AddUserFldsToMaster(const CObjectDefList& OldTableDef, int FileType, const MediumDef* Medium,
                        CObjectDef& TableDef)
{
    (void)OldTableDef;
    const char letter = Medium ? Medium->Medium : 0;
    std::string master;
    if (!MediumMasterExists(&gApplSetup.MASTERDir, letter, uint16_t(FileType), master))
        return 0;
    CObjectDefList temp;
    if (temp.SyncWithTypes() != 0) {
        AssertFailed("myTempList", __FILE__, __LINE__);
        return -1;
    }
    int no = -1;
    for (int i = 0; i < temp.Count(); ++i)
        if (std::string(temp.Def(i)->mName) == TableDef.mName)
            no = i;
    if (no < 0) {
        AssertFailed("No >= 0", __FILE__, __LINE__);
        return -1;
    }
    CObjectFldListDef& flds = temp.Def(no)->mFlds;
    if (flds.ReadMasterStruct(master.c_str(), nullptr) != 0)
        return -1;
    // A user master written by an earlier take-over already holds its
    // fields; they are not added twice.
    std::string own;
    if (MediumMasterExists(&gApplSetup.USERMASTERDir, letter, uint16_t(FileType), own) &&
        flds.ReadMasterStruct(own.c_str(), nullptr) != 0)
        return -1;
    int added = 0;
    CObjectFldListDef& user = TableDef.mFlds;
    for (int i = 0; i < user.Count(); ++i) {
        const std::optional<ObjFldDef> f = user.Fld(i);
        if (!f || !IsUserFld(*f) || flds.FindFld(f->Name(), -1, 0) >= 0)
            continue;
        const OneObjFld& d = f->Def.Desc;
        if (flds.AddFld(f->Name(), f->Name(), d.DbTyp, d.Len, d.Dec) < 0)
            continue;
        TraceMsg(1, "UserDefined Field %s added to %s\n", f->Name(), master.c_str());
        ++added;
    }
    if (added == 0)
        return 0;
    fs::path dir;
    if (int r = MakeSubDir(gApplSetup.CONFIGDir, "DEFAULT", &dir, 1, 0))
        return r;
    if (letter && !GetMediumDir(&gApplSetup.USERMASTERDir, dir, letter))
        return -1;
    if (!letter)
        dir = gApplSetup.USERMASTERDir / "DEFAULT";
    const fs::path path = dir / UpperName(fs::path(master).filename().c_str());
    (void)StatusProgressFmt(0, 0, 0, 0, GetStr1(kTxtWritingMaster), path.c_str());
    return flds.CreateMasterFile(path.c_str(), nullptr, nullptr);
}

int TakeOverProgramData(const fs::path& OldDir)
{
    (void)StatusWinText(-1, 0, "%s", GetStr1(kTxtTakingOver));
    gCopyOverwriteAll = 0;
    CObjectDefList defs;
    if (defs.SyncWithTypes() != 0) {
        AssertFailed("myObList", __FILE__, __LINE__);
        CloseStatusWin(0);
        return -1;
    }
    for (CObjectDef& def : defs)
        if (int r = TakeOverUserFlds(defs, def, OldDir)) {
            CloseStatusWin(0);
            return r;
        }
    CopyCatalogueFiles(OldDir);
    int r = UpdCopyFile("WinKyxo.Ref", &OldDir, &gApplSetup.CONFIGDir);
    if (r == 0)
        r = ForEachFile(OldDir, "*.knf", [](const char* name, const fs::path& dir) {
            return UpdCopyFileCb(name, dir, gApplSetup.CONFIGDir);
        });
    if (r == 0)
        RenameOldSettings();
    CloseStatusWin(0);
    return r;
}

int MigrateProgramData()
{
    gCopyOverwriteAll = 0;
    ApplSetup& s = gApplSetup;
    const fs::path user = GetUserDataDir();
    fs::path dir;
    const int sixTo7 = gCmndLine ? gCmndLine->IntValue(CMDOPT_6TO7) : 0;
    TraceMsg(1, "MigrateProgramData: user data \"%s\", option 6To7 %d\n", user.c_str(), sixTo7);
    std::error_code ec;
    fs::create_directories(user, ec);
    if (int r = MakeSubDir(user, "Config", &s.CONFIGDir, 1, 0))
        return r;
    s.USERMASTERDir = s.CONFIGDir;
    if (int r = MakeSubDir(s.CONFIGDir, "DEFAULT", &dir, 1, 0))
        return r;
    if (int r = MakeSubDir(user, "Temp", &dir, 1, 0))
        return r;
    // A second instance works in its own locked Temp_n; it keeps it.
    if (s.TEMPDir.empty())
        s.TEMPDir = dir;
    if (sixTo7 == 0)
        return 0;
    const fs::path oldDir = AskOldDir();
    if (oldDir.empty())
        return 0;
    if (!HasZolvexDbf(oldDir)) {
        MessageDlogTxt(kTxtNoZolvexDbf);
        return 0;
    }
    const int r = TakeOverProgramData(oldDir);
    if (r != 0)
        MessageDlog(GetStr1(kTxtTakeOverFailed), r);
    return r;
}
