// Network manager: the tables of the element managers in the open network
// (opening one on its file, writing it back and flushing its header,
// allocating every object block) and the project records of the network.
#include "SOURCE/netmodel/NetzManager.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/editor/EdiNotify.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/tables/CKyxDbObj.h"

int CNetzManager::OpenMngrDB(CKyxDbObj* Table, uint16_t Typ)
{
    ReleaseDbfOfMngr(Typ);
    const std::filesystem::path path = NetFilePath(Typ);
    if (!Table || path.empty() || Table->Open(path.c_str(), mReadOnly) != 0) {
        if (!Table || !Table->OpenFailureTold())
            ReportFileError(GetStr3(2242), path.c_str());
        return -1;
    }
    return 0;
}

int CNetzManager::ReleaseMngrDB(uint16_t Typ)
{
    CKyxObjArr* mngr = Obj(Typ);
    int result = 0;
    if (NeedsDBWrite(Typ) && mngr->mDB->WriteBack() != 0)
        result = -1;
    if (mngr->HasDB() && mngr->mDB && mngr->mDB->WriteHeader() != 0)
        result = -1;
    return result;
}

void CNetzManager::CheckInAllTables()
{
    for (int i = 1; i <= mMaxObj; ++i) {
        CKyxObjArr* mngr = mObjects[size_t(i)];
        if (mngr && mngr->HasDB() && mngr->mDB && mngr->mDB->WriteHeader() != 0)
            TraceMsg(0, "CheckInAllTables: header of %s not written\n", mngr->mDB->Path());
    }
}

int CNetzManager::AllocAllArrays()
{
    for (int i = 1; i <= mMaxObj; ++i) {
        CKyxObjArr* mngr = mObjects[size_t(i)];
        if (mngr && mngr->Desc() && mngr->Desc()->HasObjects() && mngr->Allocate(0, 0) != 0)
            return -1;
    }
    return 0;
}

int CNetzManager::ReadProjectList()
{
    ReleaseDbfOfMngr(PROJECTMNGR);
    CProjectMap& map = mNetMngrData->ProjectMap();
    if (map.ReadWrite(0, NetFilePath(PROJECTMNGR).c_str()) != 0)
        return -1;
    // The layer dialog's hint is worked out afresh for the list just read.
    map.ClearFlag(PRJ_HINT);
    return 0;
}

int CNetzManager::SaveProjectList()
{
    if (mReadOnly)
        return 0;
    ReleaseDbfOfMngr(PROJECTMNGR);
    return mNetMngrData->ProjectMap().ReadWrite(1, NetFilePath(PROJECTMNGR).c_str());
}

CProjectRec* CNetzManager::FindProjectRec(int16_t Id)
{
    return mNetMngrData->ProjectMap().FindID(Id);
}

void CNetzManager::ClearProjectMap()
{
    mNetMngrData->ProjectMap().Clear();
    mNetMngrData->ProjectMap().ForgetUnreadTable();
}
