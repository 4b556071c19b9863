// Construction of the pump-type and curve catalogue dialogs, the x-direction
// rule and the curve type keyword.
#include "SOURCE/catalogs/CurveListDlog.h"

#include <cstdio>

CPumpListDlog::CPumpListDlog() : CDbfDlog(PUMPTYPE_TABLE, DBFDLG_CHART) {}

CPumpListDlog::~CPumpListDlog() = default;

CCurveListDlog::CCurveListDlog(int TypeTableIndex, uint32_t Attribs, const char* CurveType)
    : CDbfDlog(TypeTableIndex, Attribs)
{
    std::snprintf(mCurveType, sizeof mCurveType, "%s", CurveType ? CurveType : "");
}

CCurveListDlog::~CCurveListDlog() = default;

int CCurveListDlog::XDirection()
{
    return 1;
}

char* CCurveListDlog::CurveTypeText(char* Buf, int /*Rec*/)
{
    std::snprintf(Buf, CURVETYPE_TEXT_SIZE, "%s", mCurveType);
    return Buf;
}
