// The tank-type catalogue: the values of a type, its volume curve as a
// chart line, the chart of the list dialog and the check of a table's
// points.
#include "SOURCE/catalogs/BehListDlog.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/catalogs/TankTypes.h"
#include "SOURCE/charts/ChartLine.h"
#include "SOURCE/charts/CoreChart.h"
#include "SOURCE/tables/CDbObj.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace {

constexpr int kSpherePoints = 40;
constexpr int kColorBlue = 4;

} // namespace

TankValues ReadTankValues(CDbObj& Table)
{
    TankValues v{};
    for (int f = TANKFLD_HMAX; f < int(v.size()); ++f) {
        if (f != TANKFLD_SHAPE) {
            v[size_t(f)] = Table.GetDouble(int16_t(f));
            continue;
        }
        char shape[256] = {};
        Table.GetText(int16_t(f), shape);
        const char* c = shape;
        while (*c == ' ')
            ++c;
        v[size_t(f)] = std::toupper(static_cast<unsigned char>(*c));
    }
    return v;
}

std::vector<std::pair<double, double>> TankCurvePoints(const TankValues& Values)
{
    std::vector<std::pair<double, double>> points;
    const int shape = int(Values[TANKFLD_SHAPE]);
    const double size = Values[TANKFLD_SIZE];
    if (shape == 'B') {
        for (int i = 0; i < TANK_POINTS; ++i) {
            const double l = Values[size_t(TankLevelFld(i))], v = Values[size_t(TankLevelFld(i) + 1)];
            if (i > 0 && (l == 0 || v == 0))
                break;
            points.emplace_back(l, v);
        }
    } else if (shape == 'K') {
        for (int i = 0; i < kSpherePoints; ++i) {
            const double h = size * i / kSpherePoints;
            points.emplace_back(h, TankSphereVolume(size / 2, h));
        }
    } else {
        const double hMax = Values[TANKFLD_HMAX];
        points.emplace_back(hMax, size * hMax);
    }
    return points;
}

void DrawTankCurve(CChartLine* Line, const TankValues& Values)
{
    Line->Clear();
    (void)Line->AddPoint(0, 0, 0, 0);
    for (const auto& [l, v] : TankCurvePoints(Values))
        (void)Line->AddPoint(float(l), float(v), 0, 0);
}

CBehListDlog::CBehListDlog() : CDbfDlog(TANKTYPE_TABLE, DBFDLG_CHART) {}

CBehListDlog::~CBehListDlog() = default;

void CBehListDlog::DrawTankCurve(CChartLine* Line)
{
    if (mDB && mDB->ReadRec(mCurRec) >= 0)
        ::DrawTankCurve(Line, ReadTankValues(*mDB));
    else
        Line->Clear();
}

void CBehListDlog::DrawRecChart(CCoreChart* chart)
{
    CChartLine* line = chart && chart->mChartCount > 0 ? chart->Line(0) : nullptr;
    if (!line) {
        AssertFailed("chartLine = myChart->Line(0)", __FILE__, __LINE__);
        return;
    }
    chart->mXFormat = "%0.f";
    chart->mYFormat = "%0.f";
    std::snprintf(chart->mXTitle, sizeof chart->mXTitle, "%s", "H");
    std::snprintf(chart->mYTitle, sizeof chart->mYTitle, "%s", "V");
    line->mDef.Color = kColorBlue;
    DrawTankCurve(line);
    if (line->Count() > 0)
        chart->Draw();
}

int CBehListDlog::TablePointsOk(double& HMax) const
{
    HMax = 0;
    int n = 0;
    double lastL = 0, lastV = 0;
    for (int i = 0; i < TANK_POINTS; ++i) {
        const double l = mVals[size_t(TankLevelFld(i))], v = mVals[size_t(TankLevelFld(i) + 1)];
        if (l == 0 || v == 0)
            break;
        if (n > 0 && (l < lastL || v <= lastV))
            return 0;
        HMax = std::max(HMax, l);
        lastL = l;
        lastV = v;
        ++n;
    }
    return n > 0 ? 1 : 0;
}
