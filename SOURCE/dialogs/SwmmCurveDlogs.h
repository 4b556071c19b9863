// The storm-water curve dialogs opened by number: storage curves
// (catalogue table 17) and rating curves (table 18), curve dialogs with the
// captions and column names of their two curve columns.
#pragma once

#include "SOURCE/catalogs/CurveListDlog.h"

// A curve dialog whose two curve columns have captions and names.
class CSwmmCurveListDlog : public CCurveListDlog {
public:
    CSwmmCurveListDlog(int TypeTableIndex, const char* CurveWord, int XCaptionText, int YCaptionText);

    int mXCaptionText;
    int mYCaptionText;
    const char* mXColumn = "X";
    const char* mYColumn = "Y";
};

class CSWMMBeckenListDlog : public CSwmmCurveListDlog {
public:
    static constexpr int DLG_NO = 20475;
    CSWMMBeckenListDlog();
};

class CSWMMDrosselListDlog : public CSwmmCurveListDlog {
public:
    static constexpr int DLG_NO = 20476;
    CSWMMDrosselListDlog();
};

// Builds the curve dialog of number DlgNo (20475 or 20476) and runs it
// modally: 1 when it is one of them, else 0. The catalogue dialogs cannot
// show themselves yet: traced.
int RunSwmmCurveDlog(int DlgNo);
