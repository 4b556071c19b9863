// Tanks whose levels cannot hold (a level above the maximum, negative or
// empty levels, no area and no catalogue type), tank types the catalogue
// does not know, and an atmospheric pressure outside its plausible range.
#include "SOURCE/calcrun/PreCalcCheckList.h"
#include "SOURCE/calcrun/PreCalcCommon.h"

#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/calcrun/MsgCollector.h"
#include "SOURCE/catalogs/TankTypes.h"
#include "SOURCE/netmodel/GenFileParams.h"
#include "SOURCE/netmodel/MediaUnits.h"
#include "SOURCE/shell/StatusMessages.h"
#include "SOURCE/tables/CFldRef.h"
#include "SOURCE/tables/CKyxDbObj.h"

#include <cstdio>

using namespace precalc;

namespace {

constexpr int kTxtTanksFaulty = 5016;
constexpr int kTxtTankFaulty = 3349;
constexpr int kTxtOutOfRange = 3918;
constexpr double kLevelTolerance = 0.00001;
constexpr double kAtmLow = 0.5;
constexpr double kAtmHigh = 1.5;

struct TankLevels {
    double level;
    double max;
    double min;
    double target;
    double area;
    bool hasType;
};

TankLevels ReadLevels(CKyxDrawObj& tank, const char* type)
{
    const double start = Field(tank, "HSTART");
    return {start != 0 ? start : Field(tank, "HIST"), Field(tank, "HMAX"), Field(tank, "HMIN"), Field(tank, "HSOLL"),
            Field(tank, "FLAECHE"), !IsBlankStr(type)};
}

bool IsFaulty(const TankLevels& t)
{
    const double top = t.max + kLevelTolerance;
    return (t.area <= 0 && !t.hasType) || t.max < 0 || t.level < 0 || t.min < 0 || t.target < 0 ||
           t.level > top || t.min > top || t.target > top || t.level <= 0;
}

void CheckTankType(uint16_t type)
{
    CMsgCollector collector(kTxtTanksFaulty, kError, kStatusKind, type);
    ForEachObj(type, [&](CKyxDrawObj& tank) {
        char tankType[256] = {};
        CFldRef typeRef("BEHTYP");
        tank.GetStr(typeRef, tankType);
        if (IsFaulty(ReadLevels(tank, tankType))) {
            collector.Add(type, tank.ArrNo());
            LogLine(GetStr1(kTxtTankFaulty), tank.TypeName(), long(tank.ArrNo()));
            LogLine("\n");
        }
        char message[512] = {};
        if (!IsBlankStr(tankType) && !TankTypeExists(TrimBlanks(tankType), message, 0))
            LogLine("%s %d: %s\n", tank.TypeName(), int(tank.ArrNo()), message);
    });
    (void)collector.Report();
}

} // namespace

void CheckTankLevels()
{
    CheckTankType(BEHMNGR);
    CheckTankType(RESERVOIR2PMNGR);
}

void CheckGenParamRange(double value, CFldRef& field, double low, double high)
{
    CKyxObjArr* mngr = Mngr(GENMNGR);
    CKyxDbObj* db = mngr && mngr->HasDB() ? mngr->DB() : nullptr;
    const int16_t no = db && db->HasFile() ? db->FldNo(field.Name()) : 0;
    if (no <= 0 || (value >= low && value <= high))
        return;
    char text[512];
    std::snprintf(text, sizeof text, GetStr1(kTxtOutOfRange), db->FldLabel(no), value,
                  GetFldUnitText(db, GENMNGR, no));
    LogLine("%s\n", text);
    StatusLog2Msg(kError, kStatusKind, "%s", text);
}

void CheckAtmPressure()
{
    CFldRef patm("PATM");
    CheckGenParamRange(gNetzMngr->GenData()->PATM, patm, kAtmLow, kAtmHigh);
}
