// The curves of the storm-water catalogues in the "[CURVES]" section of
// the storm-water model input, and the regulating-flap curves loaded by
// name for the calculation data. Numbers are written in the C locale.
#include "SOURCE/catalogs/CurveListDlog.h"

#include "SOURCE/base/Trace.h"
#include "SOURCE/tables/CDbObj.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

// Set before an export run; the first curve written clears it.
bool sSectionHeadDue = false;

constexpr const char* kSectionHead = "\n[CURVES]\n"
                                     ";;Name\tType\tX-value1\tY-value1\tX-value 2\n"
                                     ";;\t\thead difference [m]\tflow [m3/s]\n";

// The curve name as the model reads an identifier: blanks and commas
// become "$".
std::string CurveId(const char* Name)
{
    std::string id = Name;
    while (!id.empty() && id.back() == ' ')
        id.pop_back();
    std::replace(id.begin(), id.end(), ' ', '$');
    std::replace(id.begin(), id.end(), ',', '$');
    return id;
}

// One line of four fields joined by the exporter's separator.
void PutCurveLine(std::FILE* File, const char* Seps, const std::string& Name, const char* Type, double x, double y)
{
    const char* sep = Seps && *Seps ? Seps : "\t";
    std::fprintf(File, "%-16s%s%-10s%s%-10.2f%s%-10.2f\n", Name.c_str(), sep, Type, sep, x, sep, y);
}

// The name and the type keyword a curve's lines start with.
struct CurveHead {
    std::string Id;
    char Type[CURVETYPE_TEXT_SIZE] = {};
};

CurveHead HeadOf(CCurveListDlog& Dlg, int Rec)
{
    CurveHead head;
    char name[256] = {};
    Dlg.mDB->GetText(1, name);
    head.Id = CurveId(name);
    Dlg.CurveTypeText(head.Type, Rec);
    return head;
}

} // namespace

void ArmCurvesSectionHead()
{
    sSectionHeadDue = true;
}

void CCurveListDlog::ExportCurve(std::FILE* File, const char* Seps, int Rec, int SwapXY)
{
    mCurRec = Rec;
    if (!mDB || mDB->ReadRec(Rec) < 0)
        return;
    const CurveHead head = HeadOf(*this, Rec);
    const int count = PointFldCount();
    for (int i = 0; i < count; ++i) {
        double x = mDB->GetDouble(int16_t(PointFld(mXFld, i)));
        double y = PointFld(mYFld, i) > 0 ? mDB->GetDouble(int16_t(PointFld(mYFld, i))) : 0.0;
        if (SwapXY)
            std::swap(x, y);
        if (i > 0 && x == 0)
            break;
        PutCurveLine(File, Seps, head.Id, i == 0 ? head.Type : "", x, y);
    }
}

void CDrainShapesListDlog::ExportCurve(std::FILE* File, const char* Seps, int Rec, int)
{
    mCurRec = Rec;
    ReadPoints();
    double ymax = 0;
    for (const CurvePoint& p : mPoints)
        ymax = std::max(ymax, p.y);
    if (ymax == 0)
        return;
    const CurveHead head = HeadOf(*this, Rec);
    for (size_t i = 0; i < mPoints.size(); ++i) {
        const CurvePoint& p = mPoints[i];
        if (i > 0 && p.x == 0)
            break;
        PutCurveLine(File, Seps, head.Id, i == 0 ? head.Type : "", p.y / ymax, (p.x + p.z) / ymax);
    }
}

int CCurveListDlog::ExportCurves(std::FILE* File, const char* Seps, int SwapXY)
{
    if (OpenDB(nullptr) != 0)
        return -1;
    for (int32_t rec = 0; rec < mDB->RecCount(); ++rec) {
        // A curve deleted in the catalogue is not part of the model.
        if (mDB->ReadRec(rec) < 0 || mDB->GetDel())
            continue;
        if (sSectionHeadDue) {
            std::fputs(kSectionHead, File);
            sSectionHeadDue = false;
        }
        ExportCurve(File, Seps, rec, SwapXY);
    }
    CloseDB();
    return 0;
}

int CCurveListDlog::LoadCurves(CurveMap& Curves)
{
    if (OpenDB(nullptr) != 0)
        return -1;
    const int count = PointFldCount();
    for (int32_t rec = 0; rec < mDB->RecCount(); ++rec) {
        if (mDB->ReadRec(rec) < 0 || mDB->GetDel())
            continue;
        std::vector<std::pair<double, double>> points;
        for (int i = 0; i < count; ++i) {
            const double x = mDB->GetDouble(int16_t(PointFld(mXFld, i)));
            if (i > 0 && x == 0)
                break;
            const int yf = PointFld(mYFld, i);
            points.emplace_back(x, yf > 0 ? mDB->GetDouble(int16_t(yf)) : 0.0);
        }
        char name[256] = {};
        mDB->GetText(1, name);
        std::string key = name;
        while (!key.empty() && key.back() == ' ')
            key.pop_back();
        Curves[key] = std::move(points);
    }
    CloseDB();
    return 0;
}

int ExportSwmmCurves(std::FILE* File, const char* Seps)
{
    ArmCurvesSectionHead();
    int result = 0;
    const auto run = [&](CCurveListDlog&& Dlg, int Swap) {
        if (Dlg.ExportCurves(File, Seps, Swap) != 0) {
            TraceMsg(0, "The curves of catalogue table %d could not be read for the export\n", int(Dlg.mTypeTableIndex));
            result = -1;
        }
    };
    run(CDrainShapesListDlog(), 0);
    run(CSWMMPumpsListDlog(), 1);
    run(CSWMMBeckenListDlog(), 0);
    run(CSWMMDrosselListDlog(), 0);
    sSectionHeadDue = false;
    return result;
}

int LoadRegKlappCurves(CurveMap& Curves)
{
    return CRegKlappListDlog().LoadCurves(Curves);
}
