#include "SOURCE/shell/KonfigDynList.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"

CKonfigDynList* gKonfigDynList = nullptr;

namespace {
constexpr int kTxtListName = 3128;
constexpr int kRecSize = 284;
constexpr int kEditDialog = 193;
} // namespace

// No nested lists, unsorted, names not checked, an editor with OK/Cancel.
CKonfigDynList::CKonfigDynList() : CStructArrDlg(GetStr1(kTxtListName), 32, kRecSize, 0, kEditDialog, 0, 0, 1, 0) {}

const char* CKonfigDynList::Name(int)
{
    InternalError("No Name()", 0, "KyxKnfDy", __LINE__);
    return "";
}

int CKonfigDynList::SelectForScale(int scale)
{
    TraceMsg(2, "CKonfigDynList::SelectForScale(%d): no configuration is chosen by scale yet\n", scale);
    return 0;
}
