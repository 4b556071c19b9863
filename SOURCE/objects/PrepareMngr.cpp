// Preparing element managers for use and deleting a type's table files.
#include "SOURCE/objects/PrepareMngr.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/base/Validators.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/draw/ObjDrawing.h"
#include "SOURCE/editor/EdiNotify.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/objects/LayerAssign.h"
#include "SOURCE/shell/ApplGlobals.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "SOURCE/views/StatusBar.h"
#include "platform/os/Files.h"

#include <filesystem>
#include <system_error>

namespace {

constexpr const char* kSrc = "KYXDRWAR";
constexpr int kTxtOpenFailed = 1388;
constexpr int kTxtNoObjects = 2780;
constexpr int kTxtScaleHidden = 2921;
constexpr int kTxtDeleting = 3242;
constexpr size_t kMaxRequired = 64;
// The memo file beside a table.
constexpr const char* kMemoExt = ".DBT";

int OpenTable(CKyxObjArr* arr)
{
    if (arr->OpenDB() == 0)
        return 0;
    if (IsApplThread())
        MessageDlog(GetStr1(kTxtOpenFailed), arr->NameStem());
    return -1;
}

// Reads the objects of a type whose table is open; -1 when they are still
// not in memory afterwards.
int LoadIntoMemory(CKyxObjArr* arr, int load, int setVisibles, int* loaded)
{
    if (!load) {
        arr->LoadObjects(1);
    } else {
        *arr->Desc()->ViewFlagsRef() = 1;
        arr->LoadObjects(0);
        if (setVisibles)
            gNetzMngr->SetVisibles();
        if (loaded)
            *loaded = 1;
    }
    return arr->DataInMem() ? 0 : -1;
}

// The manager at a valid index, or null after the report.
CKyxObjArr* ValidMngr(uint16_t mngr)
{
    if (!gNetzMngr || CheckObjType(mngr, kSrc, __LINE__) != 0)
        return nullptr;
    CKyxObjArr* arr = gNetzMngr->Obj(mngr);
    if (!arr || !arr->Desc()) {
        InternalError("Desc()", mngr, kSrc, __LINE__);
        return nullptr;
    }
    return arr;
}

void DeleteFileTraced(const std::filesystem::path& path)
{
    std::error_code ec;
    if (path.empty() || !std::filesystem::exists(path, ec))
        return;
    if (std::filesystem::remove(path, ec))
        TraceMsg(0, "Deleted \"%s\"\n", path.c_str());
    else
        TraceMsg(0, "\"%s\" could not be deleted: %s\n", path.c_str(), ec.message().c_str());
}

} // namespace

int PrepareMngrEx(uint16_t mngr, int openDB, int checkScale, int load, int setVisibles, int* loaded)
{
    CKyxObjArr* arr = ValidMngr(mngr);
    if (!arr)
        return -1;
    if (openDB && arr->HasDB() && !arr->mDB->HasFile() && OpenTable(arr) != 0)
        return -1;
    const int wasHidden = arr->ViewFlagsOff();
    if (arr->HasDB() && arr->mDB->HasFile() && arr->Desc()->HasObjects() && !arr->DataInMem() &&
        LoadIntoMemory(arr, load, setVisibles, loaded) != 0)
        return -1;
    if (load && checkScale && IsMngrScaleHidden(arr->MngrIndex()))
        MessageDlog(GetStr1(kTxtScaleHidden), arr->NameStem());
    if (wasHidden && load) {
        if (mngr == KNIMNGR)
            ResetPipeBends(LEIMNGR);
        else if (mngr == HKNIMNGR)
            ResetPipeBends(HLEIMNGR);
    }
    return 0;
}

// The pipes of manager pipeMngr forget their cached first bends, so that
// they look them up again among the bends just read.
void ResetPipeBends(uint16_t pipeMngr)
{
    if (pipeMngr > gNetzMngr->mMaxObj)
        return;
    CKyxObjArr* pipes = gNetzMngr->Obj(pipeMngr);
    if (!pipes || !pipes->mAlloced)
        return;
    for (int32_t i = 1; i <= pipes->Count(); ++i)
        if (auto* pipe = dynamic_cast<CLeiObj*>(pipes->GetObj(i))) {
            pipe->mFirstKni = -1;
            pipe->mKniFlags &= ~1u;
        }
}

int PrepareMngr(uint16_t mngr, int openDB, int checkScale, int load, int* loaded)
{
    return PrepareMngrEx(mngr, openDB, checkScale, load, 1, loaded);
}

int PrepareMngrLoad(uint16_t mngr, int openDB, int checkScale, int* loaded)
{
    return PrepareMngr(mngr, openDB, checkScale, 1, loaded);
}

int PrepareMngrLoadQuiet(uint16_t mngr, int* loaded)
{
    const int before = gNoMessageDlog;
    gNoMessageDlog = 1;
    const int result = PrepareMngrLoad(mngr, 1, 1, loaded);
    gNoMessageDlog = before;
    return result;
}

int RequireMngrObjects(std::initializer_list<uint16_t> mngrs)
{
    if (mngrs.size() > kMaxRequired + 1)
        InternalError("Count <= 64", int32_t(mngrs.size()), kSrc, __LINE__);
    size_t n = 0;
    for (const uint16_t mngr : mngrs) {
        if (mngr == 0 || n++ == kMaxRequired)
            break;
        PrepareMngr(mngr, 0, 0, 0, nullptr);
        CKyxObjArr* arr = ValidMngr(mngr);
        if (!arr)
            return 0;
        if (arr->Count() == 0) {
            MessageDlog(GetStr1(kTxtNoObjects), arr->Name());
            return 0;
        }
    }
    return 1;
}

int DeleteMngrFiles(uint16_t mngr)
{
    CKyxObjArr* arr = ValidMngr(mngr);
    if (!arr)
        return -1;
    StatusBarPrintf(GetStr1(kTxtDeleting), arr->NameStem());
    CloseEdiWinsForType(mngr);
    UndoHighLight(0);
    if (arr->HasDB() && arr->mDB->HasFile()) {
        gNetzMngr->ReleaseMngrDB(mngr);
        arr->mDB->Close();
        RefreshEdiWinsForType(mngr, 0);
    }
    const std::filesystem::path path = gNetzMngr->NetFilePath(mngr);
    DeleteFileTraced(path);
    if (!path.empty()) {
        std::filesystem::path memo = path;
        memo.replace_extension(kMemoExt);
        const auto found = os::FindFileNoCase(memo.parent_path(), memo.filename().string());
        DeleteFileTraced(found ? *found : memo);
    }
    return 0;
}
