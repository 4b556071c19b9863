// Level and volume of the tank types: table shapes by linear steps between
// their points, spheres by the cap volume and its inverse, cylinders by
// their area, each limited to the type's maximum level.
#include "SOURCE/catalogs/TankTypes.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/catalogs/TypeTableList.h"
#include "SOURCE/tables/CDbObj.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <strings.h>

namespace {

constexpr int kTankTypeTable = 10;
constexpr int kTxtUnknownType = 3641;
constexpr int kPoints = 20;
constexpr int kFirstPointFld = 5;
constexpr int kMaxRounds = 25;
constexpr double kTolerance = 0.0001;
// The tank volumes of stored networks were computed with this value.
constexpr double kPi = 3.1415927;

// Walks the points of a table type from (0, 0): the value at x by linear
// steps (level to volume, or volume to level). A point of the same volume
// as the one before gives that point's level rather than dividing by 0.
double TableValue(CDbObj& db, double x, int toLevel)
{
    double lastL = 0, lastV = 0;
    for (int i = 0; i < kPoints; ++i) {
        const double l = db.GetDouble(int16_t(kFirstPointFld + 2 * i));
        const double v = db.GetDouble(int16_t(kFirstPointFld + 2 * i + 1));
        if (l == 0 || v == 0)
            break;
        if ((toLevel ? v : l) >= x) {
            if (l - lastL == 0) {
                AssertFailed("h - lasth != 0.", __FILE__, __LINE__);
                return 0;
            }
            if (toLevel)
                return v == lastV ? lastL : lastL + (l - lastL) * (x - lastV) / (v - lastV);
            return lastV + (v - lastV) * (x - lastL) / (l - lastL);
        }
        lastL = l;
        lastV = v;
    }
    return toLevel ? lastL : lastV;
}

// The catalogue open for reading; false when it cannot be opened.
bool OpenCatalogue(CDbObj& db)
{
    char path[512];
    GetTypeTableFileName(kTankTypeTable, path);
    return path[0] && db.Open(path, 1) == 0;
}

// Reads the record of the type into db's current record; false when the
// catalogue has none.
bool FindType(CDbObj& db, const char* tankType)
{
    const int32_t count = db.RecCount();
    for (int32_t rec = 0; rec < count; ++rec) {
        char name[256] = {};
        if (db.ReadRec(rec) >= 0 && strcasecmp(TrimBlanks(db.GetText(1, name)), tankType) == 0)
            return true;
    }
    return false;
}

} // namespace

double TankSphereVolume(double r, double h)
{
    return h * h * kPi / 6 * (6 * r - 2 * h);
}

int TankTypeExists(const char* tankType, char* message, int /*flags*/)
{
    if (message)
        message[0] = '\0';
    CDbObj db;
    if (!tankType || !OpenCatalogue(db))
        return 0;
    if (FindType(db, tankType))
        return 1;
    if (message)
        std::snprintf(message, 256, GetStr1(kTxtUnknownType), tankType);
    return 0;
}

double LevelOfSphereVolume(double r, double v)
{
    const double full = TankSphereVolume(r, 2 * r);
    double h = r;
    double step = r;
    for (int round = 0; round < kMaxRounds; ++round) {
        const double at = TankSphereVolume(r, h);
        const double diff = v != 0 ? std::fabs(at - v) / v : (full != 0 ? std::fabs(at) / full : 0);
        if (diff < kTolerance)
            return h;
        step = v < at ? -std::min(std::fabs(step) / 2, h) : std::min(std::fabs(step) / 2, 2 * r - h);
        h += step;
    }
    return h;
}

double ConvertTankLevelVolume(const char* tankType, double x, int toLevel, char* shapeOut)
{
    CDbObj db;
    if (!tankType || !OpenCatalogue(db) || !FindType(db, tankType))
        return 0;
    char shape[256] = {};
    db.GetText(3, shape);
    TrimBlanks(shape);
    if (shapeOut)
        *shapeOut = shape[0];
    const double hMax = db.GetDouble(2);
    const double size = db.GetDouble(4);
    if (shape[0] == 'B' || shape[0] == 'b')
        return TableValue(db, x, toLevel);
    if (shape[0] == 'K' || shape[0] == 'k') {
        const double r = size / 2;
        return toLevel ? std::min(LevelOfSphereVolume(r, x), hMax) : TankSphereVolume(r, std::min(x, hMax));
    }
    if (toLevel)
        return size == 0 ? 0 : std::min(hMax, x / size);
    return size * std::min(x, hMax);
}
