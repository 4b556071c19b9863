// The placing of meters at their houses and nodes.
#include "SOURCE/loadprof/MeterPlacing.h"

#include "SOURCE/base/LogFile.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/loadprof/ElementTables.h"
#include "SOURCE/loadprof/PressZone.h"
#include "SOURCE/netmodel/GenFileParams.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/netmodel/PlaceLists.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/shell/OptionVarsTool.h"
#include "SOURCE/tables/CDbObj.h"
#include "SOURCE/objects/GraficObjwDB.h"
#include "SOURCE/netmodel/MediaUnits.h"
#include "SOURCE/tables/CKyxDbObj.h"

#include <string>
#include <strings.h>

namespace {

constexpr int kTxtByPlace = 2937;

// One column of one record of a table, read by name.
struct Rec {
    CDbObj* db;

    double Num(const char* name) const
    {
        const int16_t no = db->FldNo(name);
        return no > 0 ? db->GetDouble(no) : 0.0;
    }
    std::string Text(const char* name) const
    {
        const int16_t no = db->FldNo(name);
        char text[256] = {};
        if (no > 0)
            db->GetText(no, text);
        return text;
    }
    void Put(const char* name, double value) const
    {
        if (const int16_t no = db->FldNo(name); no > 0)
            db->PutDouble(no, value);
    }
    void Put(const char* name, const std::string& value) const
    {
        if (const int16_t no = db->FldNo(name); no > 0)
            db->PutText(no, value.c_str());
    }
};

// Reads record n (1-based) of the manager's table.
bool ReadAt(CDbObj* db, int32_t n)
{
    return db && n >= 1 && n <= db->RecCount() && db->ReadRec(n - 1) >= 0;
}

// The meters of one target stand one under the other: (count + 2) x S / 5
// below it, S the house symbol size (in kilometres unless the network's
// lengths are in metres).
double Offset(int32_t count)
{
    const GenFileParams* gen = NetGenData();
    const double s = double(gUserSizes.xHaus) * (gen && gen->OPTNMETER ? 1.0 : 0.001);
    return double(count + 2) * s / 5.0;
}

struct HouseData {
    double x = 0, y = 0;
    int32_t node = 0;
    std::string nodeName;
};

bool ReadHouse(int32_t house, HouseData& out)
{
    CDbObj* db = ElementTable(HAUMNGR);
    if (!ReadAt(db, house))
        return false;
    const Rec r{db};
    out = {r.Num("XRECHTS"), r.Num("YHOCH"), int32_t(r.Num("KNONUM")), r.Text("KNOTENNAME")};
    return true;
}

std::string NodeName(int32_t node)
{
    CDbObj* db = ElementTable(KNOMNGR);
    return ReadAt(db, node) ? Rec{db}.Text("KNAM") : std::string();
}

} // namespace

int PlaceMeter(int32_t Meter, MeterTarget& Target, int Place)
{
    HouseData house;
    const bool withHouse = Target.House > 0 && ReadHouse(Target.House, house);
    const std::string nodeName = Target.Node > 0 ? NodeName(Target.Node) : std::string();
    CDbObj* db = ElementTable(METERMNGR);
    if (!ReadAt(db, Meter))
        return -1;
    const Rec meter{db};
    const bool hasPlace = meter.Num("XRECHTS") != 0 || meter.Num("YHOCH") != 0;
    if (Place && !(gOptnVer.KeepExistMeterLoc && hasPlace)) {
        const double offset = Offset(Target.Count);
        if (!withHouse) {
            meter.Put("XRECHTS", Target.Point.x);
            meter.Put("YHOCH", Target.Point.y - offset);
        } else {
            meter.Put("XRECHTS", house.x);
            meter.Put("YHOCH", house.y - (house.x == 0 && house.y == 0 ? 0.0 : offset));
            meter.Put("HAUSINDEX", double(Target.House));
        }
    }
    if (OutsideStandardPressZone(db))
        return db->Flush() < 0 ? -1 : 0;
    if (gOptnVer.KeepExistMeterNode && meter.Num("KNONUM") != 0) {
        ++Target.Count;
        return db->Flush() < 0 ? -1 : 0;
    }
    if (Target.Node > 0) {
        meter.Put("KNONUM", double(Target.Node));
        meter.Put("KNAM", nodeName);
    }
    if (withHouse) {
        meter.Put("HAUSINDEX", double(Target.House));
        meter.Put("KNONUM", double(house.node));
        meter.Put("KNAM", house.nodeName);
    }
    if (db->Flush() < 0)
        return -1;
    if (CKyxObjArr* arr = ElementArr(METERMNGR); arr && arr->DataInMem() && Meter <= arr->Count())
        if (auto* obj = dynamic_cast<CGraficObjwDB*>(arr->GetObj(Meter)))
            obj->ReadFromDB(db);
    ++Target.Count;
    return 0;
}

int AssignMeterByPlace(int32_t Meter)
{
    CDbObj* db = ElementTable(METERMNGR);
    if (!ReadAt(db, Meter))
        return 0;
    const Rec meter{db};
    std::string place = meter.Text("ORT");
    while (!place.empty() && place.back() == ' ')
        place.pop_back();
    if (place.empty() || !OrtsListe)
        return 0;
    for (int i = 0; i < OrtsListe->Count(); ++i) {
        const OrtsEntry* entry = OrtsListe->Entry(i);
        if (!entry || strcasecmp(entry->Ort, place.c_str()) != 0)
            continue;
        meter.Put("KNAM", std::string(entry->Kno));
        meter.Put("KNONUM", double(entry->KnoNo));
        meter.Put("ABSTAND", -1.0);
        if (db->Flush() < 0)
            return -1;
        CurLogPrintf(LOG_MAIN, GetStr1(kTxtByPlace), int(Meter), place.c_str(), entry->Kno);
        return 1;
    }
    return 0;
}
