// The "[CURVES]" section of the EPANET input with the volume curves of
// every tank type: level and volume by shape. Numbers are written in the C
// locale.
#include "SOURCE/catalogs/BehListDlog.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/catalogs/PumpListDlog.h"
#include "SOURCE/catalogs/TypeTableList.h"
#include "SOURCE/shell/StatusProgress.h"
#include "SOURCE/tables/CKyxDbObj.h"

#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int kTxtProgress = 2622;

const CFldRef LASTMODI("LASTMODI");
const CFldRef USERNAME("USERNAME");

// The points a curve of the export holds: a table's points up to the
// first of level or volume 0, the sphere's 40 points of the chart, a
// cylinder from empty to full.
std::vector<std::pair<double, double>> ExportPoints(const TankValues& Values)
{
    const int shape = int(Values[TANKFLD_SHAPE]);
    if (shape == 'K')
        return TankCurvePoints(Values);
    std::vector<std::pair<double, double>> points;
    if (shape != 'B') {
        const double hMax = Values[TANKFLD_HMAX];
        points = {{0, 0}, {hMax, Values[TANKFLD_SIZE] * hMax}};
        return points;
    }
    for (int i = 0; i < TANK_POINTS; ++i) {
        const double l = Values[size_t(TankLevelFld(i))], v = Values[size_t(TankLevelFld(i) + 1)];
        if (l == 0 || v == 0)
            break;
        points.emplace_back(l, v);
    }
    return points;
}

void WriteCurve(std::FILE* File, CKyxDbObj& Table, const char* Name)
{
    char text[256] = {};
    std::fprintf(File, ";ID Depth Volume\n;VOLUME:%s\n", TrimBlanks(Table.GetText(TANKFLD_TEXT, text)));
    const std::string id = EpanetCurveId(Name);
    for (const auto& [level, volume] : ExportPoints(ReadTankValues(Table)))
        std::fprintf(File, "%s\t%lf\t%lf\n", id.c_str(), level, volume);
    std::fputs("\n", File);
}

} // namespace

int ExportTankCurvesOf(std::FILE* File, const char* Path)
{
    CKyxDbObj table(nullptr, nullptr, nullptr, nullptr, &LASTMODI, &USERNAME);
    if (!Path || !Path[0] || table.Open(Path, 1) != 0) {
        AssertFailed("! theDB.Open(Path)", __FILE__, __LINE__);
        return -1;
    }
    std::fputs("\n[CURVES]\n", File);
    CTypeTableDef* def = gTypeTableList.size() > size_t(TANKTYPE_TABLE) ? gTypeTableList[TANKTYPE_TABLE] : nullptr;
    const std::string title = def ? GetStr2(def->mTitleTextNo) : "";
    char name[256];
    for (int32_t r = 0; r < table.RecCount(); ++r) {
        if (StatusProgress(0, 1, r, table.RecCount(), GetStr1(kTxtProgress), title.c_str()) != 0)
            break;
        if (table.ReadRec(r) < 0 || table.GetDel())
            continue;
        if (*TrimBlanks(table.GetText(TANKFLD_NAME, name)))
            WriteCurve(File, table, name);
    }
    table.Close();
    return 0;
}

void ExportTankCurves(std::FILE* File)
{
    char path[512] = {};
    if (CTypeTableDef* def = gTypeTableList.size() > size_t(TANKTYPE_TABLE) ? gTypeTableList[TANKTYPE_TABLE] : nullptr)
        def->GetFileName(path);
    (void)ExportTankCurvesOf(File, path); // an unreadable table is reported by the assertion
}
