// Replacing one style of the list by an edited copy or by the style of a
// record of the colour-state table.
#include "SOURCE/styles/StyleMngr.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/shell/MenuItems.h"
#include "SOURCE/styles/DbFldStyle.h"
#include "SOURCE/tables/CDbObj.h"
#include "SOURCE/views/GrafWinRefresh.h"

namespace {

constexpr int16_t kTypFld = 24;

// Switching between two colour styles of one manager redraws only that
// manager's objects; every other change redraws the whole window.
bool NeedsFullRedraw(const CStyle& from, const CStyle& to)
{
    return !(from.Typ() == 1 && to.Typ() == 1 && from.mMngrIndex == to.mMngrIndex);
}

} // namespace

int CStyleMngr::ReplaceStyle(CDbObj* table, int32_t recNo, CStyle** oldStyle, const CStyle* newStyle, int typ)
{
    if (!table && !(oldStyle && *oldStyle && newStyle)) {
        AssertFailed("theDb || (OldStyle && theNewStyle)", __FILE__, __LINE__);
        return -1;
    }
    if (table)
        typ = table->GetInt(kTypFld);
    int i = 0;
    while (i < Count() && (table ? mEntries[size_t(i)]->mStyleNo != recNo : mEntries[size_t(i)].get() != *oldStyle))
        ++i;
    if (i == Count())
        return 1;
    std::unique_ptr<CStyle> style = NewStyle(typ, newStyle);
    if (!style)
        return -1;
    style->mStyleNo = int(recNo);
    if (table && (table->ReadRec(recNo) != 0 || style->ReadRecord(table) != 0))
        return -1;
    const bool fullRedraw = NeedsFullRedraw(*mEntries[size_t(i)], *style);
    if (IsActive(i))
        DeactivateStyle(i, 0);
    mEntries[size_t(i)] = std::move(style);
    CStyle* now = mEntries[size_t(i)].get();
    (void)UpdateStyleMenu();
    if (now->mUsable) {
        if (ActivateStyle(i, 0) != 0)
            return 1;
        if (auto* fld = dynamic_cast<CDbFldStyle*>(now))
            (void)fld->ReadAllValues(0);
        if (fullRedraw)
            InvalidateGrafWin();
        else
            now->Redraw();
    }
    UpdateMenu();
    if (oldStyle)
        *oldStyle = now;
    return 0;
}
