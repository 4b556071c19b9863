// The tanks of the time-dependent simulation: the step limit of a tank
// whose level moves towards one of its levels, the levels moved over a
// step, and the switches that follow a named tank's level.
#include "SOURCE/calcrun/QelaTanks.h"

#include "SOURCE/base/LogFile.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/calcctl/Events.h"
#include "SOURCE/calcrun/CalcRunState.h"
#include "SOURCE/calcrun/PreCalcCommon.h"
#include "SOURCE/catalogs/TankTypes.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/netmodel/GenFileParams.h"
#include "SOURCE/shell/OptionVarsTool.h"
#include "SOURCE/shell/StatusMessages.h"
#include "SOURCE/tables/CFldRef.h"

#include <cmath>
#include <cstring>
#include <strings.h>

namespace {

constexpr int kTxtAboveMax = 3663;
constexpr int kTxtBelowZero = 3664;
constexpr int kTxtNoSuchTank = 2761;
constexpr int kTxtSwitched = 5026;
constexpr int kCalcLogType = 4;
constexpr uint16_t kTankTypes[] = {BEHMNGR, RESERVOIR2PMNGR};

double Fld(CKyxDrawObj& obj, const char* name)
{
    CFldRef ref(name);
    return obj.dGetFld(ref);
}

std::string Text(CKyxDrawObj& obj, const char* name)
{
    char buf[256] = {};
    CFldRef ref(name);
    obj.GetStr(ref, buf);
    return TrimBlanks(buf);
}

// The level change of one hour's flows (before the flow factor); false for
// a tank without tank type and area.
bool ChangePerFactor(CKyxDrawObj& tank, uint16_t type, double& change)
{
    double inflow = Fld(tank, "ZUFLUSS");
    if (type == RESERVOIR2PMNGR)
        inflow += Fld(tank, "KZUFLUSS");
    const double net = inflow - Fld(tank, "ABFLUSS");
    const std::string tankType = Text(tank, "BEHTYP");
    if (!tankType.empty()) {
        const double level = ConvertTankLevelVolume(tankType.c_str(), Fld(tank, "VOLUMIST") + net, 1, nullptr);
        change = level - Fld(tank, "HIST");
        return true;
    }
    const double area = Fld(tank, "FLAECHE");
    if (area == 0) {
        char descr[512] = {};
        MessageDlog("Fl\xE4" "che f\xFC" "r %s ist 0", tank.Describe(descr));
        return false;
    }
    change = net / area;
    return true;
}

void LogLimitHit(CKyxDrawObj& tank, int textId)
{
    gCalcRunState.TankLimitHit = 1;
    CLogFile log(kCalcLogType, 0, LOGF_NOTCURRENT | LOGF_APPEND | LOGF_EMPTYHEADER | LOGF_NOFOOTER);
    log.Printf(LOG_BOTH, GetStr1(textId), tank.TypeName(), int(tank.ArrNo()));
    log.Printf(LOG_BOTH, "\n");
    log.Close();
}

// Mode 0 of one tank: the level moved by change, cut at HMAX and 0.
void MoveLevel(CKyxDrawObj& tank, double change)
{
    const double hist = Fld(tank, "HIST");
    const double hmax = Fld(tank, "HMAX");
    const double wanted = hist + change;
    const double level = std::max(0.0, std::min(wanted, hmax));
    CFldRef ref("HIST");
    (void)tank.SetDouble(ref, level);
    if (gCalcOptions.AnimateOpti)
        tank.RecordChanged(0);
    if (wanted > hmax)
        LogLimitHit(tank, kTxtAboveMax);
    else if (wanted < 0)
        LogLimitHit(tank, kTxtBelowZero);
}

} // namespace

int32_t TankStepLimit(double hmax, double hsoll, double hmin, double hist, double r, int32_t T)
{
    if (r == 0)
        return T;
    const double m = hist + r;
    double t = T;
    if (hist > 0 && m <= 0)
        t = (0 - hist) / r * T;
    if (hmax > hist && hmax <= m)
        t = (hmax - hist) / r * T;
    if (hmin > m && hmin <= hist)
        t = (hmin - hist) / r * T;
    if (hsoll <= m && hsoll > hist)
        t = (hsoll - hist) / r * T;
    const double cap = std::fabs(hmax / 10 / r) * T;
    return int32_t(std::min(t, cap));
}

// One litre per second over an hour is 3.6 m3.
double TankFlowFactor(int perSecond)
{
    return perSecond ? 3.6 : 1.0;
}

int UpdateTankLevels(int32_t& seconds, int mode, uint16_t* type, int32_t* objNo)
{
    const GenFileParams* gen = gNetzMngr ? gNetzMngr->GenData() : nullptr;
    double f = TankFlowFactor(gen ? gen->USELPERSEC : 0);
    if (mode == 0)
        f *= seconds / 3600.0;
    int result = 0;
    for (uint16_t t : kTankTypes) {
        precalc::ForEachObj(t, [&](CKyxDrawObj& tank) {
            if (result != 0)
                return;
            double change = 0;
            if (!ChangePerFactor(tank, t, change)) {
                result = -1;
                return;
            }
            change *= f;
            if (mode == 0) {
                MoveLevel(tank, change);
                return;
            }
            const int32_t limit = TankStepLimit(Fld(tank, "HMAX"), Fld(tank, "HSOLL"), Fld(tank, "HMIN"),
                                                Fld(tank, "HIST"), change, seconds);
            if (limit < seconds) {
                seconds = limit;
                if (type)
                    *type = t;
                if (objNo)
                    *objNo = tank.ArrNo();
            }
        });
    }
    return result;
}

int SwitchByTankLevel(CKyxDrawObj& obj)
{
    const std::string name = Text(obj, "BEHNAM");
    if (name.empty())
        return 0;
    CKyxDrawObj* found = nullptr;
    for (uint16_t t : kTankTypes)
        precalc::ForEachObj(t, [&](CKyxDrawObj& tank) {
            if (strcasecmp(Text(tank, "BNAM").c_str(), name.c_str()) == 0)
                found = &tank;
        });
    if (!found) {
        char descr[512] = {};
        MessageDlog(GetStr1(kTxtNoSuchTank), name.c_str(), obj.Describe(descr));
        return -1;
    }
    CFldRef ein("EIN");
    const int on = obj.GetLogical(ein) ? 1 : 0;
    const double hist = Fld(*found, "HIST");
    const int next = (on && Fld(*found, "HSOLL") > hist) || Fld(*found, "HMIN") > hist ? 1 : 0;
    if (next == on)
        return 0;
    (void)obj.SetLogical(ein, next);
    // The pump's own switched-on bit follows the record at once, not only
    // when it is drawn.
    if (auto* pump = dynamic_cast<CPumObj*>(&obj))
        pump->RefreshSwitchedOn();
    if (gCalcOptions.AnimateOpti)
        obj.RecordChanged(0);
    const char* format = GetStr1(kTxtSwitched);
    if (gEventLog)
        gEventLog->Printf(LOG_MAIN, format, found->TypeName(), int(found->ArrNo()), obj.TypeName(), int(obj.ArrNo()));
    (void)StatusLog2Msg(STATUS_INFO, 0, format, found->TypeName(), int(found->ArrNo()), obj.TypeName(),
                        int(obj.ArrNo()));
    return 0;
}
