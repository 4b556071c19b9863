// A house connection: pipe connection on the pipe, house pipe to the house.
#include "SOURCE/tools/HouseConnection.h"

#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/objects/GraficObjwDB.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/objects/ObjectTree.h"
#include "SOURCE/tables/CFldRef.h"
#include "SOURCE/tables/CKyxDbObj.h"

namespace {

// The house takes the name and number of Node.
int GiveHouseNode(CMoveableObj* house, CCoreGraficObj* node)
{
    auto* rec = dynamic_cast<CGraficObjwDB*>(house);
    auto* nodeRec = dynamic_cast<CGraficObjwDB*>(node);
    if (!rec)
        return -1;
    char name[256] = {};
    CFldRef nameFld("KNAM");
    if (nodeRec)
        nodeRec->GetStr(nameFld, name);
    CFldRef houseName("KNOTENNAME");
    CFldRef houseNode("KNONUM");
    rec->SetStr(houseName, name);
    rec->SetLong(houseNode, nodeRec ? nodeRec->ArrNo() : 0);
    return rec->FlushRec();
}

} // namespace

void TakeOutNewObj(CCoreGraficObj* Obj)
{
    CKyxObjArr* arr = Obj ? Obj->Manager() : nullptr;
    if (!arr)
        return;
    auto* rec = dynamic_cast<CGraficObjwDB*>(Obj);
    auto* drawn = dynamic_cast<CKyxDrawObj*>(Obj);
    if (rec && drawn && rec->RecNo() >= 0 && arr->DB() && rec->RecNo() < arr->DB()->RecCount())
        (void)drawn->Delete();
    else if (arr->GetObj(arr->Count()) == Obj)
        arr->RemoveLast();
}

int ConnectHouseToPipe(CStrObj* Pipe, float Position, const CWorldPoint& Foot, CMoveableObj* House, int AtEnd)
{
    if (!Pipe)
        return 1;
    if (!House || !gNetzMngr)
        return -1;
    if (GiveHouseNode(House, AtEnd ? Pipe->EndKno() : Pipe->StartKno()) != 0)
        return -1;
    CKyxObjArr* cons = gNetzMngr->Obj(PIPECONMNGR);
    CKyxObjArr* housePipes = gNetzMngr->Obj(HLEIMNGR);
    if (!cons || !housePipes)
        return -1;
    auto* con = dynamic_cast<CHConObj*>(cons->AddObjects(1));
    if (!con)
        return -1;
    int part = 0;
    (void)Pipe->NearestPosPercent(Foot, &part, nullptr);
    if (con->PlaceOnPipe(Pipe, part, &Foot) != 0) {
        TraceMsg(0, "No pipe connection could be placed on pipe %d at %.1f%%\n", int(Pipe->ArrNo()),
                 double(Position));
        TakeOutNewObj(con);
        return -1;
    }
    con->Draw(0, 0);
    auto* link = dynamic_cast<CStrObj*>(housePipes->AddObjects(1));
    if (!link || link->Create(con, House, nullptr, nullptr, 0) != 0) {
        TakeOutNewObj(link);
        TakeOutNewObj(con);
        return -1;
    }
    link->Draw(0, 0);
    return 0;
}
