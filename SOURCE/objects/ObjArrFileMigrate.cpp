// Moving the objects of an old network that exist only in the graphic file
// into their type's table: each object appends a record and writes itself
// into it. The DXF-object manager then drops its own graphic file, but
// only once every record has been written.
#include "SOURCE/objects/KyxObjArr.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/BinaryIO.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/GraficObjwDB.h"
#include "SOURCE/shell/ApplGlobals.h"
#include "SOURCE/shell/StatusProgress.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "SOURCE/views/StatusBar.h"

#include <cstring>
#include <filesystem>
#include <system_error>

namespace {

constexpr const char* kSrcRead = "KYXAREAD";
constexpr int kTxtNoTable = 1388;
constexpr int kTxtMigrating = 2523;
constexpr int kTxtDeleting = 2524;

// Opens the table of arr (for the DXF-object manager the picture manager
// opens its own) outside the network-opening state, keeping arr's count.
int OpenForMigration(CKyxObjArr& arr)
{
    CKyxObjArr* opener = arr.MngrIndex() == DXFMNGR && gNetzMngr ? gNetzMngr->Obj(PICMNGR) : &arr;
    const int reading = gApplState.ReadingNetz;
    const int32_t count = arr.mCount;
    gApplState.ReadingNetz = 0;
    const int result = opener->OpenDB();
    gApplState.ReadingNetz = reading;
    arr.mCount = count;
    return result == 0 && arr.mDB->HasFile() ? 0 : -1;
}

// One object into a new record of its table, and back. The record the
// object appends must be its own record: in a table that already holds
// records the object would write itself over another one.
int MigrateObj(CGraficObjwDB& obj)
{
    if (obj.DB()->RecCount() != obj.RecNo()) {
        TraceMsg(0, "%s: object %ld would overwrite record %ld of %ld\n", obj.Manager()->Name(), long(obj.ArrNo()),
                 long(obj.RecNo()) + 1, long(obj.DB()->RecCount()));
        return -1;
    }
    if (obj.InitNewRec() != 0 || obj.GoToRec() != 0 || obj.FlushRec() != 0 || obj.UpdateRec(1) != 0 ||
        obj.ReadRec() != 0 || obj.FlushRec() != 0)
        return -1;
    return 0;
}

// The DXF objects' companion object in the picture manager.
int AddPictureCompanion()
{
    CKyxObjArr* pictures = gNetzMngr ? gNetzMngr->Obj(PICMNGR) : nullptr;
    auto* pic = pictures ? dynamic_cast<CGraficObjwDB*>(pictures->AddObjects(1)) : nullptr;
    if (!pic || pic->GoToRec() != 0 || pic->UpdateRec(0) != 0)
        return -1;
    return 0;
}

// 1 when the file at path starts with the scenario file's header: the
// DXF-object file and the scenario file share a name, and scenario data is
// never deleted here.
int IsScenarioFile(const std::filesystem::path& path)
{
    CBinFile file;
    char head[22] = {};
    if (!file.Open(path, "rb") || std::fread(head, 1, sizeof head, file.Stream()) != sizeof head)
        return 0;
    return std::memcmp(head, "ZOLVEX(R)Scenario File", sizeof head) == 0 ? 1 : 0;
}

void DeleteDxfGraphicFile()
{
    const std::filesystem::path path = gNetzMngr->NetFilePath(DXFMNGR);
    if (path.empty() || IsScenarioFile(path))
        return;
    StatusBarPrintf(GetStr1(kTxtDeleting), path.c_str());
    TraceMsg(0, GetStr1(kTxtDeleting), path.c_str());
    TraceMsg(0, "\n");
    std::error_code ec;
    std::filesystem::remove(path, ec);
}

} // namespace

int CKyxObjArr::MigrateToDB()
{
    if (!HasDB() || !mDB) {
        InternalError("mDB", mMngrIndex, kSrcRead, __LINE__);
        return -1;
    }
    if (mMngrIndex != DXFMNGR && mDB->HasFile()) {
        InternalError("MngrIndex() == DXFMNGR || ! DB()->HasFile()", mMngrIndex, kSrcRead, __LINE__);
        return -1;
    }
    if (!mDB->HasFile() && OpenForMigration(*this) != 0) {
        MessageDlog(GetStr1(kTxtNoTable), Caption());
        return -1;
    }
    const int32_t count = mCount;
    const char* text = GetStr2(kTxtMigrating);
    for (int32_t i = 1; i <= count; ++i) {
        StatusProgress(50, 1, i, count, "%s %s", text, Name());
        auto* obj = dynamic_cast<CGraficObjwDB*>(GetObj(i));
        if (!obj || MigrateObj(*obj) != 0 || (mMngrIndex == DXFMNGR && AddPictureCompanion() != 0)) {
            TraceMsg(0, "%s: object %ld could not be written to %s; the graphic file is kept\n", Name(), long(i),
                     mDB->Path() ? mDB->Path() : "");
            return -1;
        }
    }
    if (mMngrIndex == DXFMNGR && count > 0 && gNetzMngr) {
        DeleteDxfGraphicFile();
        ResetCount();
        if (mSrvrArr)
            mSrvrArr->ResetCount();
    }
    return 0;
}
