// After every calculation: pumps that run outside their operating range
// (flow below QMIN or above QMAX, set speed above the nominal speed) are
// appended to the calculation text log BER.TXT and shown as warnings.
#include "SOURCE/calcrun/CalcEndHooks.h"
#include "SOURCE/calcrun/PreCalcCommon.h"

#include "SOURCE/base/LogTypes.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/netmodel/MediaUnits.h"
#include "SOURCE/shell/StatusMessages.h"
#include "SOURCE/tables/CKyxDbObj.h"

#include <cstdio>
#include <memory>

using namespace precalc;

namespace {

constexpr int kCalcLogType = 4;
constexpr int kTxtOutOfRange = 3264;

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

FilePtr OpenCalcLog()
{
    const LogTypeDef* def = gLogTypes[kCalcLogType].get();
    if (!def)
        return nullptr;
    char path[512];
    return FilePtr(std::fopen(def->Path(path, sizeof path), "a+"));
}

// The lines of one check run: the first is preceded by a line break.
class CPumpReport {
public:
    CPumpReport(std::FILE* file, CKyxDbObj& db) : mFile(file), mDb(db) {}

    void Line(CKyxDrawObj& pump, const char* field, double value, double low, double high)
    {
        const int16_t no = mDb.FldNo(field);
        const char* label = no > 0 ? mDb.FldLabel(no) : field;
        const char* unit = no > 0 ? GetFldUnitText(&mDb, PUMMNGR, no) : "";
        char text[1024];
        std::snprintf(text, sizeof text, GetStr1(kTxtOutOfRange), pump.TypeName(), long(pump.ArrNo()), label, value,
                      unit, low, high, unit);
        if (!mWritten++)
            std::fputs("\n", mFile);
        std::fprintf(mFile, "%s\n", text);
        StatusLog2Msg(kWarning, kStatusKind, "%s", text);
    }

private:
    std::FILE* mFile;
    CKyxDbObj& mDb;
    int mWritten = 0;
};

} // namespace

int CheckPumpOperatingRange()
{
    CKyxObjArr* pumps = Mngr(PUMMNGR);
    if (!pumps || !pumps->HasDB() || !pumps->DB()->HasFile())
        return 0;
    FilePtr file = OpenCalcLog();
    if (!file)
        return -1;
    CPumpReport report(file.get(), *pumps->DB());
    ForEachObj(PUMMNGR, [&](CKyxDrawObj& pump) {
        if (!Logical(pump, "EIN"))
            return;
        const double flow = Field(pump, "FLUSS");
        const double qMin = Field(pump, "QMIN");
        const double qMax = Field(pump, "QMAX");
        if ((qMin != 0 && qMin > flow) || (qMax != 0 && flow > qMax))
            report.Line(pump, "FLUSS", flow, qMin, qMax);
        const double nominal = Field(pump, "NENNDREH");
        const double set = Field(pump, "SOLLDREH");
        if (nominal < set)
            report.Line(pump, "SOLLDREH", set, 0, nominal);
    });
    return 0;
}
