// The storm-water storage and rating curve dialogs.
#include "SOURCE/dialogs/SwmmCurveDlogs.h"

#include "SOURCE/base/Trace.h"

namespace {

constexpr int kStorageTable = 17;
constexpr int kRatingTable = 18;

} // namespace

CSwmmCurveListDlog::CSwmmCurveListDlog(int TypeTableIndex, const char* CurveWord, int XCaptionText,
                                       int YCaptionText)
    : CCurveListDlog(TypeTableIndex, 0, CurveWord), mXCaptionText(XCaptionText), mYCaptionText(YCaptionText)
{
}

CSWMMBeckenListDlog::CSWMMBeckenListDlog() : CSwmmCurveListDlog(kStorageTable, "Storage", 1971, 1972) {}

CSWMMDrosselListDlog::CSWMMDrosselListDlog() : CSwmmCurveListDlog(kRatingTable, "Rating", 1974, 1975) {}

int RunSwmmCurveDlog(int DlgNo)
{
    if (DlgNo != CSWMMBeckenListDlog::DLG_NO && DlgNo != CSWMMDrosselListDlog::DLG_NO)
        return 0;
    const auto report = [DlgNo](const CSwmmCurveListDlog& dlg) {
        TraceMsg(0, "RunDlog: dialog %d: the curve dialog of catalogue table %d is not available yet\n", DlgNo,
                 int(dlg.mTypeTableIndex));
    };
    if (DlgNo == CSWMMBeckenListDlog::DLG_NO)
        report(CSWMMBeckenListDlog());
    else
        report(CSWMMDrosselListDlog());
    return 1;
}
