#include "SOURCE/conflists/ConfigLists.h"

#include "SOURCE/base/ResStrings.h"

CStndFilter* gStndFilter = nullptr;
CKyxView* gKyxView = nullptr;
CReportList* gReportList = nullptr;
CObjectSelectionsList* gObjectSelectionsList = nullptr;
CLogoImageList* LogoImageList = nullptr;

namespace {
constexpr int kNameFieldSize = 32;
} // namespace

// Arguments after name and sizes: nested lists, element edit dialog,
// sorted, unique names, OK/Cancel editor, check list box.
CStndFilter::CStndFilter() : CStructArrDlg(GetStr1(2312), kNameFieldSize, 1790, 0, 0, 1, 1, 0, 0) {}

CKyxView::CKyxView() : CStructArrDlg(GetStr1(2313), kNameFieldSize, 830, 0, 99, 1, 1, 0, 0) {}

CReportList::CReportList() : CStructArrDlg(GetStr1(2315), kNameFieldSize, 46, 1, 149, 1, 1, 0, 0) {}

CObjectSelectionsList::CObjectSelectionsList() : CStructArrDlg(GetStr1(2829), kNameFieldSize, 36, 1, 401, 1, 1, 0, 0)
{
}

CLogoImageList::CLogoImageList() : CStructArrDlg(GetStr1(2824), kNameFieldSize, 780, 0, 0, 0, 0, 1, 0) {}
