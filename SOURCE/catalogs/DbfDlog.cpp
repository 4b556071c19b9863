// The catalogue dialog's table: construction over a catalogue definition
// or an element type, opening the table with its backup, the restore of
// the backup after Cancel, the lookup view without a dialog, the next free
// ID, the whole run of the dialog, and the base behaviour of its hooks.
#include "SOURCE/catalogs/DbfDlog.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/Assert.h"
#include "SOURCE/base/FileOps.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/catalogs/DbfDlogPrivate.h"
#include "SOURCE/catalogs/TypeTableList.h"
#include "SOURCE/charts/CoreChart.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/dialogs/ResDialogs.h"
#include "SOURCE/editor/EdiDirectDbf.h"
#include "SOURCE/editor/EdiDlgState.h"
#include "SOURCE/editor/EdiStartStop.h"
#include "SOURCE/netfiles/NetInfo.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/shell/InstanceNotify.h"
#include "SOURCE/tables/CDbObj.h"
#include "platform/kit/App.h"
#include "platform/kit/Dialogs.h"
#include "platform/kit/Window.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

constexpr uint32_t kDefAttribMask = 0xFFFFFF;
constexpr int kMsgMasterChanged = 1101;
constexpr int kTxtNoBackup = 3623;
constexpr int kTxtRestoreFailed = 3624;

CTypeTableDef* DefOf(int Index)
{
    if (Index < 0 || Index >= TABLELISTCOUNT)
        return nullptr;
    return gTypeTableList[size_t(Index)];
}

// The backup of this instance: its temporary directory, else the system's.
fs::path BackupPath()
{
    const fs::path dir = gApplSetup.TEMPDir.empty() ? fs::temp_directory_path() : gApplSetup.TEMPDir;
    return dir / DBFDLG_BACKUP;
}

// A copy is good when it succeeded and holds as many bytes as the table.
bool CopyChecked(const fs::path& Target, const fs::path& Source)
{
    if (CopyFileWithProgress(Target.c_str(), Source.c_str()) != 0)
        return false;
    std::error_code e1, e2;
    const auto a = fs::file_size(Target, e1);
    const auto b = fs::file_size(Source, e2);
    return !e1 && !e2 && a == b;
}

// A stored name: backslashes become "/"; a name with a separator is a
// path, any other lies in the master directory.
std::string PlainFilePath(const char* Name)
{
    std::string name = Name;
    for (char& c : name)
        if (c == '\\')
            c = '/';
    if (name.find('/') != std::string::npos)
        return name;
    return (gApplSetup.MASTERDir / name).string();
}

bool Readable(const char* Path)
{
    CDbObj probe;
    if (!Path[0] || probe.Open(Path, 1) != 0)
        return false;
    probe.Close();
    return true;
}

// A network table the file lacks is made from the master data for the
// element type of the dialog, else of the definition's manager or owner.
int CreateFromMaster(int16_t ObjTyp, const CTypeTableDef* Def)
{
    int16_t no = ObjTyp;
    if (no == 0 && Def)
        no = Def->mMngrIndex != 0 ? Def->mMngrIndex : Def->mOwnTyp;
    if (no <= 0) {
        AssertFailed("No > 0", __FILE__, __LINE__);
        return -1;
    }
    return CopyMasterFileToNet(uint16_t(no)) == 0 ? 0 : -1;
}

} // namespace

CDbfDlog::CDbfDlog(int TypeTableIndex, uint32_t Attribs)
{
    mAttribs = Attribs;
    if (TypeTableIndex < 0 || TypeTableIndex >= TABLELISTCOUNT) {
        AssertFailed("TypeTableIndex >= 0 && TypeTableIndex < TABLELISTCOUNT", __FILE__, __LINE__);
        return;
    }
    mTypeTableIndex = TypeTableIndex;
    CTypeTableDef* def = gTypeTableList[size_t(TypeTableIndex)];
    if (!def) {
        AssertFailed("TableDef", __FILE__, __LINE__);
        return;
    }
    mTitleTextNo = def->mTitleTextNo;
    mNameFldNo = def->mNameFld != 0 ? def->mNameFld : def->mIDFld;
    mIDFldNo = def->mNameFld != 0 ? def->mIDFld : int16_t(0);
    mEditDlgResID = int16_t(def->mEditDlgResID);
    mEditFlds = def->mEditFlds;
    mActiveFld = (Attribs & DBFDLG_NOACTIVE) ? int16_t(0) : def->mActiveFld;
    mAttribs = Attribs | (def->mAttribs & kDefAttribMask);
    mSortDBF = std::make_unique<CSortDBF>(mActiveFld, mNameFldNo, mIDFldNo, nullptr, mAttribs & CSortDBF::ATTRMASK,
                                          def);
}

CDbfDlog::CDbfDlog(int16_t ObjTyp, int32_t TitleTextNo, int16_t NameFldNo, int16_t EditDlgResID, uint32_t Attribs)
    : mObjTyp(ObjTyp), mTitleTextNo(TitleTextNo), mEditDlgResID(EditDlgResID), mNameFldNo(NameFldNo),
      mAttribs(Attribs)
{
    mSortDBF = std::make_unique<CSortDBF>(mActiveFld, mNameFldNo, mIDFldNo, nullptr, mAttribs & CSortDBF::ATTRMASK,
                                          nullptr);
}

CDbfDlog::~CDbfDlog()
{
    if (mSortDBF)
        mSortDBF->mDB = nullptr;
}

int CDbfDlog::Writable() const
{
    return mBackupOk && !(mAttribs & DBFDLG_READONLY) ? 1 : 0;
}

int CDbfDlog::OpenDB(char* PathOut)
{
    if (mDB) {
        if (!mDB->HasFile()) {
            AssertFailed("mDB->HasFile()", __FILE__, __LINE__);
            return -1;
        }
        std::snprintf(mPath, sizeof mPath, "%s", mDB->Path());
    } else if (mDbfFile) {
        mDB = std::make_unique<CDbObj>(mDbfFile, 1);
        std::snprintf(mPath, sizeof mPath, "%s", mDB->Path());
    } else {
        if (mTypeTableIndex >= 0) {
            CTypeTableDef* def = DefOf(mTypeTableIndex);
            if (!def) {
                AssertFailed("TableDef = gTypeTableList[mTypeTableIndex]", __FILE__, __LINE__);
                return -1;
            }
            def->GetFileName(mPath);
        } else if (mObjTyp > 0 && gNetzMngr) {
            std::snprintf(mPath, sizeof mPath, "%s", gNetzMngr->NetFilePath(uint16_t(mObjTyp)).c_str());
        } else {
            std::snprintf(mPath, sizeof mPath, "%s", PlainFilePath(mFileName).c_str());
        }
        if ((mAttribs & DBFDLG_CREATE) && !Readable(mPath) && CreateFromMaster(mObjTyp, DefOf(mTypeTableIndex)) != 0)
            return -1;
        // The table editor gives the file up when it holds it directly.
        (void)ReleaseDbfByPath(mPath);
        mDB = std::make_unique<CDbObj>();
        if (!mPath[0] || mDB->Open(mPath, 0) != 0) {
            mDB.reset();
            return -1;
        }
    }
    if (PathOut)
        std::snprintf(PathOut, 512, "%s", mPath);
    mBackupOk = 0;
    const fs::path backup = BackupPath();
    std::error_code ec;
    fs::remove(backup, ec);
    if (CopyChecked(backup, mPath)) {
        mBackupOk = 1;
        return 0;
    }
    // Without a good backup Cancel could not undo anything: the table is
    // shown read-only.
    fs::remove(backup, ec);
    MessageDlog(GetStr1(kTxtNoBackup), mPath);
    if (!mDbfFile) {
        mDB->Close();
        if (mDB->Open(mPath, 1) != 0) {
            mDB.reset();
            return -1;
        }
    }
    return 0;
}

void CDbfDlog::CloseDB()
{
    if (!mDB)
        return;
    if (!(mAttribs & (DBFDLG_KEEPFILE | DBFDLG_KEEPDB)))
        mDB->Close();
    if (!(mAttribs & DBFDLG_KEEPDB)) {
        mDB.reset();
        if (mSortDBF) {
            mSortDBF->mDB = nullptr;
            mSortDBF->mEntries.clear();
        }
    }
}

int CDbfDlog::OpenSorted()
{
    if (!mSortDBF) {
        AssertFailed("mSortDBF", __FILE__, __LINE__);
        return -1;
    }
    if (!mDB || !mDB->HasFile()) {
        mDB.reset();
        CTypeTableDef* def = DefOf(mTypeTableIndex);
        if (def)
            def->GetFileName(mPath);
        else
            std::snprintf(mPath, sizeof mPath, "%s", PlainFilePath(mFileName).c_str());
        // A lookup view reads only: no backup, no writes.
        mDB = std::make_unique<CDbObj>();
        if (!mPath[0] || mDB->Open(mPath, 1) != 0) {
            mDB.reset();
            return -1;
        }
    }
    mSortDBF->mDB = mDB.get();
    mSortDBF->Sort();
    return 0;
}

void CDbfDlog::SetCurRec(int32_t Rec)
{
    mCurRec = Rec;
    if (mDB)
        mDB->ReadRec(Rec);
}

char* CDbfDlog::NewIDText(char* Buf)
{
    int32_t next = 0;
    if (mDB) {
        const int32_t count = mDB->RecCount();
        next = count;
        char text[256];
        for (int32_t rec = 0; rec < count; ++rec) {
            if (mDB->ReadRec(rec) < 0)
                continue;
            const int32_t id = int32_t(std::strtol(mDB->GetText(mIDFldNo, text) + std::strspn(text, " "), nullptr, 10));
            if (id + 1 > next)
                next = id + 1;
        }
    }
    std::snprintf(Buf, 32, "%d", int(next));
    return Buf;
}

int CDbfDlog::RestoreBackup()
{
    const fs::path backup = BackupPath();
    const fs::path table = mPath;
    const fs::path temp = table.parent_path() / (table.filename().string() + ".restore");
    std::error_code ec;
    if (!mBackupOk || !CopyChecked(temp, backup) || (fs::rename(temp, table, ec), ec)) {
        fs::remove(temp, ec);
        MessageDlog(GetStr1(kTxtRestoreFailed), backup.c_str(), table.c_str());
        return -1;
    }
    fs::remove(backup, ec);
    return 0;
}

int CDbfDlog::Run()
{
    char path[512];
    if (OpenDB(path) != 0)
        return -1;
    mCurRec = 0;
    mResult = 0;
    gDlgData.Result = 0;
    if (CreateResDlg(DBFDLG_LIST_RES, WD_MODAL, EM_ALL, DbfListDlgCallback, long(reinterpret_cast<intptr_t>(this))) ==
        NULL_WIN)
        xvt_dm_post_error("Unable to create Dialog!");
    else
        EndUnansweredDialog(CurDbfListDlg);
    const int result = mResult;
    CloseDB();
    if (result == 2) {
        if (mDB && !(mAttribs & DBFDLG_KEEPFILE))
            mDB->Close();
        if (mSortDBF)
            mSortDBF->mEntries.clear();
        if (mBackupOk && RestoreBackup() == 0 && mDB && !(mAttribs & DBFDLG_KEEPFILE))
            (void)mDB->Open(path, 0);
    }
    mChart.reset();
    if (gNetzMngr && gNetzMngr->mIsOpen)
        UpdateAllEdiWins(0);
    SendDDEMessage(1, kMsgMasterChanged, gApplSetup.MASTERDir.c_str());
    if (result == 91) {
        if (CTypeTableDef* def = DefOf(mTypeTableIndex))
            def->CloseDlog();
        const fs::path p = path;
        OpenDbfInEdi(p.filename().c_str(), p.parent_path(), 0);
    }
    return 0;
}

void CDbfDlog::DrawRecChart(CCoreChart*) {}

int CDbfDlog::DrawTextChart(CCoreChart*, const char*)
{
    return -1;
}

void CDbfDlog::SetupChart(CCoreChart*) {}

void CDbfDlog::OnButton12() {}

void CDbfDlog::InitNewRec(int32_t) {}

char* CDbfDlog::RecText(int32_t, char* buf)
{
    InternalError("RecText must be given by the dialog", mTypeTableIndex, __FILE__, __LINE__);
    buf[0] = '\0';
    return buf;
}

int CDbfDlog::IsSpecialFld(int)
{
    return 0;
}

int CDbfDlog::RecTextOk(int32_t, char*)
{
    return 0;
}

int16_t CDbfDlog::SubNameFld()
{
    return 0;
}

int CDbfDlog::CheckData(char*, int)
{
    return 1;
}

int CDbfDlog::TakeValue(std::vector<int32_t>, char*, int)
{
    return 1;
}

int CDbfDlog::CheckEntry(WINDOW, char*)
{
    return 0;
}
