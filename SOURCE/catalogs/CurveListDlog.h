// The catalogue dialogs of curve tables: one record per curve, its points
// in numbered fields of a stem ("X1" or "X01" for the first x value). The
// dialog reads and writes the points of a record, checks their order,
// draws them in a chart, edits them in a record dialog of eight scrolling
// rows, and writes the curves of a table into the "[CURVES]" section of
// the storm-water model input. Five tables have such dialogs: regulating
// flaps, storm-water shapes, storm-water pumps, storage and rating curves.
#pragma once

#include "SOURCE/catalogs/DbfDlog.h"
#include "SOURCE/tables/CFldRef.h"

#include <cstddef>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

class CChartLine;

// One point of a curve.
struct CurvePoint {
    double x = 0;
    double y = 0;
    double z = 0;
};

// Room a caller gives CurveTypeText: the longest keyword and its zero.
inline constexpr size_t CURVETYPE_TEXT_SIZE = 32;
// Resource of the curve record dialog and the rows it shows at a time.
inline constexpr int CURVE_EDIT_DLG_RES = 233;
inline constexpr int CURVE_ROWS = 8;

// Curves loaded by name: the (x, y) pairs of each.
using CurveMap = std::map<std::string, std::vector<std::pair<double, double>>>;

// What makes one curve dialog: its stems, column texts and keyword.
struct CurveDlogDesc {
    int TypeTableIndex;
    uint32_t Attribs;
    const char* XStem;
    const char* ZStem; // null: no second x value
    const char* YStem;
    int XTextNo;
    int YTextNo;
    const char* CurveType; // null: not exported
};

class CCurveListDlog : public CDbfDlog {
public:
    explicit CCurveListDlog(const CurveDlogDesc& Desc);
    // The dialog over catalogue table TypeTableIndex with the stems X and
    // Y, no column texts and the given keyword.
    CCurveListDlog(int TypeTableIndex, uint32_t Attribs, const char* CurveType);
    ~CCurveListDlog() override;

    long EditEventHandler(WINDOW win, EVENT* ev) override;
    void DrawRecChart(CCoreChart* chart) override;
    void SetupChart(CCoreChart* chart) override;

    // Fills Line from mPoints.
    virtual void DrawCurve(CChartLine* Line);
    // 1 when the points are in order; 0 with the message in Msg (512).
    virtual int CheckCurve(WINDOW win, char* Msg);
    // 1: the x values of a curve must rise; -1: fall; 0: no check.
    virtual int XDirection();
    // The curve type keyword of record Rec into Buf (CURVETYPE_TEXT_SIZE).
    virtual char* CurveTypeText(char* Buf, int Rec);
    // Writes the lines of record Rec into the "[CURVES]" section.
    virtual void ExportCurve(std::FILE* File, const char* Seps, int Rec, int SwapXY);

    // The field number of point I of a stem, 0 when the table has none.
    int PointFld(const CFldRef& Stem, int I);
    // The number of consecutive point fields of the x stem.
    int PointFldCount();
    // Reads record mCurRec into mPoints; the number of points.
    int ReadPoints();
    // Writes mPoints into record mCurRec; the number of point fields, or
    // -1 when the record could not be written.
    int WritePoints();
    // Writes the section of every record of the table. 0, or -1 when the
    // table cannot be opened (nothing written).
    int ExportCurves(std::FILE* File, const char* Seps, int SwapXY);
    // Loads every curve under its name. 0 or -1 as ExportCurves.
    int LoadCurves(CurveMap& Curves);

    std::vector<CurvePoint> mPoints;
    int32_t mXTextNo = 0;
    int32_t mYTextNo = 0;
    int32_t mZTextNo = 0;
    std::unique_ptr<CCoreChart> mEditChart;
    const char* mCurveType = nullptr;
    CFldRef mXFld;
    CFldRef mZFld;
    CFldRef mYFld;

protected:
    // The rows of the record dialog back into mPoints.
    void ReadRows(WINDOW win);
    void ShowRows(WINDOW win);
    void RedrawEditChart(WINDOW win);
    // The values x of the points as far as the checks read them.
    std::vector<double> CheckedX();

    char mCurveTypeBuf[CURVETYPE_TEXT_SIZE] = {};
};

// Regulating-flap curves (catalogue 13): not exported.
class CRegKlappListDlog : public CCurveListDlog {
public:
    CRegKlappListDlog();
    void SetupChart(CCoreChart* chart) override;
    int CheckCurve(WINDOW win, char* Msg) override;
};

// Storm-water cross-section shapes (catalogue 15): left and right walls.
class CDrainShapesListDlog : public CCurveListDlog {
public:
    CDrainShapesListDlog();
    void DrawCurve(CChartLine* Line) override;
    int CheckCurve(WINDOW win, char* Msg) override;
    void ExportCurve(std::FILE* File, const char* Seps, int Rec, int SwapXY) override;
};

// Storm-water pump curves (catalogue 16), by pump type.
class CSWMMPumpsListDlog : public CCurveListDlog {
public:
    CSWMMPumpsListDlog();
    long EditEventHandler(WINDOW win, EVENT* ev) override;
    void DrawRecChart(CCoreChart* chart) override;
    void SetupChart(CCoreChart* chart) override;
    int XDirection() override;
    char* CurveTypeText(char* Buf, int Rec) override;

private:
    // The record's PUMTYP, 0 without the field.
    int PumpType(int32_t Rec);
    void SetPumpTexts(int PumpType);
};

// Storage curves (catalogue 17), drawn mirrored.
class CSWMMBeckenListDlog : public CCurveListDlog {
public:
    CSWMMBeckenListDlog();
    void DrawCurve(CChartLine* Line) override;
};

// Rating curves of throttles (catalogue 18).
class CSWMMDrosselListDlog : public CCurveListDlog {
public:
    CSWMMDrosselListDlog();
};

// Dialog numbers of the curve dialogs.
inline constexpr int REGKLAPP_DLG_NO = 233;
inline constexpr int SWMMPUMPS_DLG_NO = 20474;
inline constexpr int SWMMBECKEN_DLG_NO = 20475;
inline constexpr int SWMMDROSSEL_DLG_NO = 20476;
inline constexpr int DRAINSHAPES_DLG_NO = 20477;

// The curve dialog of dialog number DlgNo, or null for another number.
std::unique_ptr<CCurveListDlog> MakeCurveListDlog(int DlgNo);
// Arms the "[CURVES]" head for the next storm-water export run: the first
// curve written by any table writes it.
void ArmCurvesSectionHead();
// The storm-water export of the four curve tables (shapes, pumps with x
// and y swapped, storage, rating) with one section head. 0, or -1 when a
// table could not be opened (the others are written).
int ExportSwmmCurves(std::FILE* File, const char* Seps);
// The regulating-flap curves by name; 0 or -1.
int LoadRegKlappCurves(CurveMap& Curves);
