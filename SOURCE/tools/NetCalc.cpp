// The steady-state calculation of netinfo.
#include "SOURCE/tools/NetCalc.h"

#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/calcctl/CalcControl.h"
#include "SOURCE/calcctl/CalcDriver.h"
#include "SOURCE/calcctl/CalcStatus.h"
#include "SOURCE/netmodel/MediaUnits.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/GraficObjwDB.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/tables/CFldMap.h"
#include "SOURCE/tables/CFldRef.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "platform/os/CodePage.h"

#include <cstdio>
#include <string>

namespace {

// Every field of every open table is kept in the caches, which the
// calculation binds its arrays to; closing the network writes them back.
int HoldTablesInMemory(CNetzManager& Netz)
{
    for (uint16_t m = 1; m <= Netz.mMaxObj; ++m) {
        CKyxObjArr* mngr = Netz.Obj(m);
        if (!mngr || !mngr->HasOwnTableFile())
            continue;
        CKyxDbObj* db = mngr->DB();
        db->SetCachingMode(CACHE_FULL, int16_t(m));
        if (db->InitCaches() != 0)
            return -1;
        for (int32_t i = 0; i < db->RecCount(); ++i) {
            (void)db->ReadRec(i);
            db->RecToCaches(nullptr);
        }
    }
    return 0;
}

// A node by its name, a link by the names of its start and end node.
std::string ObjectName(CKyxObjArr& Mngr, CGraficObjwDB& Obj)
{
    char name[256] = {};
    std::string text = Obj.GetName(name);
    CFldMap* map = Mngr.IsStrek() ? Mngr.FldMap() : nullptr;
    if (map) {
        char end[256] = {};
        text += "-";
        text += Obj.GetStr(map->EndName(), end);
    }
    return text;
}

// Prints two result fields of every object of a manager, read from its
// table, under a heading.
void PrintResults(CNetzManager& Netz, uint16_t Mngr, const char* Heading, const char* First, const char* Second)
{
    CKyxObjArr* mngr = Netz.Obj(Mngr);
    if (!mngr || !Netz.IsTableOpen(Mngr))
        return;
    std::printf("%s\n", Heading);
    CFldRef first(First, 0);
    CFldRef second(Second, 0);
    for (int32_t k = 1; k <= mngr->Count(); ++k) {
        auto* obj = dynamic_cast<CGraficObjwDB*>(mngr->GetObj(k));
        if (!obj)
            continue;
        std::printf("  %-12s %12.4f %12.4f\n", os::Cp1252ToUtf8(ObjectName(*mngr, *obj)).c_str(),
                    obj->dGetFld(first), obj->dGetFld(second));
    }
}

} // namespace

int RunNetCalculation(CNetzManager& Netz)
{
    if (HoldTablesInMemory(Netz) != 0) {
        std::printf("calculation: the tables can not be held in memory\n");
        return 1;
    }
    RemoveCalcErrFiles();
    (void)ExecCalc();
    const int failed = CalcFailed();
    std::printf("calculation: %s (CalcFailed %d)\n", failed ? "failed" : "done", failed);
    if (failed)
        return 1;
    PrintResults(Netz, KNOMNGR, "node               PRECH bar         HP m", "PRECH", "HP");
    char heading[128];
    std::snprintf(heading, sizeof heading, "pipe              FLUSS %-9s  VM m/s", UnitPlaceholderText("StrLsm3"));
    PrintResults(Netz, LEIMNGR, heading, "FLUSS", "VM");
    return 0;
}
