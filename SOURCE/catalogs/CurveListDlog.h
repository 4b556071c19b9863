// The catalogue dialogs of the pump types and of curve tables, so far the
// members their neighbours use: construction and destruction over the
// catalogue dialog, the direction rule of the x values and the curve type
// keyword of the export. Editing, charts and the export itself come with
// the catalogue dialogs; nothing here opens a table or shows a dialog.
#pragma once

#include "SOURCE/catalogs/DbfDlog.h"

#include <array>
#include <cstddef>
#include <vector>

// Catalogue table index of the pump types.
inline constexpr int PUMPTYPE_TABLE = 3;

// The pump-type catalogue dialog (table 3, with its chart).
class CPumpListDlog : public CDbfDlog {
public:
    CPumpListDlog();
    ~CPumpListDlog() override;

    // Values of fields 0 .. 84 of the record being edited, in stored units.
    std::array<double, 85> mVals{};
};

// One point of a curve.
struct CurvePoint {
    double x = 0;
    double y = 0;
    double z = 0;
};

// Room a caller gives CurveTypeText: the longest keyword and its zero.
inline constexpr size_t CURVETYPE_TEXT_SIZE = 32;

// The catalogue dialog of a table whose records are curves.
class CCurveListDlog : public CDbfDlog {
public:
    // The dialog over catalogue table TypeTableIndex with Attribs; CurveType
    // is the keyword the export writes (null: none; at most 31 bytes kept).
    CCurveListDlog(int TypeTableIndex, uint32_t Attribs, const char* CurveType);
    ~CCurveListDlog() override;

    // 1: the x values of a curve must rise; -1: fall; 0: no check.
    virtual int XDirection();
    // Copies the curve type keyword of record Rec into Buf (at least
    // CURVETYPE_TEXT_SIZE bytes) and gives Buf.
    virtual char* CurveTypeText(char* Buf, int Rec);

    // The curve being shown or edited.
    std::vector<CurvePoint> mPoints;

protected:
    char mCurveType[CURVETYPE_TEXT_SIZE] = {};
};
