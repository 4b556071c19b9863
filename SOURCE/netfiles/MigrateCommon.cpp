// Helpers shared by the migration steps of older networks.
#include "SOURCE/netfiles/MigrateCommon.h"

#include "SOURCE/base/CmdLine.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/GraficObjwDB.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/shell/ApplGlobals.h"
#include "SOURCE/tables/CFldRef.h"
#include "SOURCE/tables/CKyxDbObj.h"

#include <cstdlib>

int gHysTableAsked = 0;

void ResetMigrationState()
{
    gHysTableAsked = 0;
}

bool SixTo7Run()
{
    return gCmndLine && gCmndLine->IsGiven(CMDOPT_6TO7) != 0;
}

CKyxObjArr* MigrMngr(uint16_t typ)
{
    return gNetzMngr && typ >= 1 && typ <= gNetzMngr->mMaxObj ? gNetzMngr->Obj(typ) : nullptr;
}

CWriteOutsideOpen::CWriteOutsideOpen() : mSaved(gApplState.ReadingNetz)
{
    gApplState.ReadingNetz = 0;
}

CWriteOutsideOpen::~CWriteOutsideOpen()
{
    gApplState.ReadingNetz = mSaved;
}

CGenTable::CGenTable()
{
    CKyxObjArr* mngr = MigrMngr(GENMNGR);
    if (mngr && mngr->mDB && mngr->mDB->HasFile()) {
        mTable = mngr->mDB;
        return;
    }
    mOwn = std::make_unique<CKyxDbObj>();
    if (mngr && gNetzMngr->OpenMngrDB(mOwn.get(), GENMNGR) == 0)
        mTable = mOwn.get();
}

CGenTable::~CGenTable()
{
    if (mOwn && mOwn->HasFile())
        mOwn->Close();
}

bool GenTableHasColumn(const char* name)
{
    CGenTable gen;
    return gen.Table() && gen.Table()->FldNo(name) > 0;
}

CGraficObjwDB* NewFromLastRec(CKyxObjArr* mngr)
{
    CKyxDbObj* db = mngr ? mngr->DB() : nullptr;
    return db ? NewFromRec(mngr, db->RecCount() - 1) : nullptr;
}

CGraficObjwDB* NewFromRec(CKyxObjArr* mngr, int32_t rec)
{
    CKyxDbObj* db = mngr ? mngr->DB() : nullptr;
    if (!db || rec < 0 || rec >= db->RecCount() || mngr->Count() != rec ||
        (!mngr->mAlloced && mngr->Allocate(1, 0) != 0))
        return nullptr;
    auto* obj = dynamic_cast<CGraficObjwDB*>(mngr->AddObjects(1));
    if (!obj)
        return nullptr;
    if (db->ReadRec(rec) < 0) {
        mngr->RemoveLast();
        return nullptr;
    }
    obj->ReadFromDB(db);
    return obj;
}

void PutColText(CKyxDbObj* db, CFldRef& ref, const char* text)
{
    const int16_t no = db->CheckFldRef(ref);
    if (no <= 0)
        return;
    if (db->FldIsNum(no, 0))
        db->PutDouble(no, std::atof(text));
    else
        db->PutText(no, text);
}
