// The consumption profile of one consumer or meter as a chart line: the
// consumer's consumption taken through the profile of the catalogue that
// applies at the network's date and time, or through its standard profile.
#include "SOURCE/catalogs/ProfileChart.h"

#include "SOURCE/base/FileOps.h"
#include "SOURCE/calcctl/AbPtr.h"
#include "SOURCE/catalogs/ProfileEditFields.h"
#include "SOURCE/catalogs/ProfileRecord.h"
#include "SOURCE/catalogs/TypeTableList.h"
#include "SOURCE/loadprof/ConsumptionValues.h"
#include "SOURCE/loadprof/LoadProfileEval.h"
#include "SOURCE/netmodel/GenFileParams.h"
#include "SOURCE/netmodel/MediaPredicates.h"
#include "SOURCE/netmodel/MediaUnits.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/tables/CDbObj.h"

namespace {

const GenFileParams* Gen()
{
    return gNetzMngr ? gNetzMngr->GenData() : nullptr;
}

// The consumer's consumption with its own run hours and the record's
// FAKTOR: 8760 / run hours x consumption, then x FAKTOR when not 0.
double ScaledConsumption(double consumption, const CConsumerProfileData& data, const CConsumptionProfile& p)
{
    ScaleByYearlyRunHours(consumption, data.RunHours != 0 ? data.RunHours : p.mRunHours);
    if (p.mScale != 0)
        consumption *= p.mScale;
    return consumption;
}

void DrawTempCurve(CChartLine* line, CDbObj& table, const CConsumptionProfile& p, const CConsumerProfileData& data,
                   double consumption)
{
    const float factor = ProfileDayFactor(p, data.Day.Holiday);
    if (factor >= 0)
        consumption *= factor;
    FillTempChartLine(line, ProfileCtlValuesOfRecord(table), ProfileTypeIndex(kProfileTempTypes, ProfileTempType(table)),
                      -consumption);
}

void DrawDayCurve(CChartLine* line, CDbObj& table, const CConsumptionProfile& p, CConsumerProfileData& data,
                  double consumption)
{
    // The coefficient and the base-load flag come from the consumer
    // together, else DayAmount takes the record's own.
    DayAmount(p, consumption, data.Day.Temperature, data.Tau, data.Tau != 0 ? data.BaseLoad : 0, &data.BaseLoadValue,
              data.Day.Holiday);
    FillRecordChartLine(line, table, -consumption, 0);
}

} // namespace

int FillConsumerProfileChart(CChartLine* Line, int TempCurve, CGraficObjwDB* Obj)
{
    CAbPtr consumer;
    if (!Line || !Obj || consumer.StartAt(Obj) != 0)
        return -1;
    const char medium = NetMedium();
    const GenFileParams* gen = Gen();
    CLoadProfileEval ctx(medium, gen ? &gen->CalcTime : nullptr, nullptr);
    double consumption = 0;
    if (GetConsumptionValue(consumer, consumption, ctx, 1) != 0)
        return -1;
    if (IsElectricMedium(medium))
        consumption = -consumption;
    char path[512] = {};
    GetTypeTableFileName(PROFILE_TABLE, path);
    CDbObj table;
    if (!path[0] || !CanWriteFile(path, 1) || table.Open(path, 1) != 0)
        return -1;
    CConsumerProfileData data;
    if (ctx.ReadProfiles() != 0 || ctx.ConsumerData(consumer, data) != 0)
        return -1;
    ctx.SelectProfiles();
    const CConsumptionProfile* p = ctx.ChooseProfile(data.Profile, data.Day.Holiday, 0);
    if (!p) {
        char text[256] = {};
        return FillStdProfileChartLine(Line, data.Profile, TempCurve, -consumption, text) == 0 ? 0 : -1;
    }
    if (table.ReadRec(p->mRecNo) < 0)
        return -1;
    consumption = ScaledConsumption(consumption, data, *p);
    if (TempCurve)
        DrawTempCurve(Line, table, *p, data, consumption);
    else
        DrawDayCurve(Line, table, *p, data, consumption);
    table.Close();
    return 0;
}
