// Switching styles on and off, the per-manager lists of active styles and
// the queries the drawing code asks of them.
#include "SOURCE/styles/StyleMngr.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/styles/DbFldStyle.h"
#include "SOURCE/views/GrafWinPict.h"
#include "SOURCE/views/GrafWinRefresh.h"
#include "SOURCE/views/GrafWinSizes.h"
#include "SOURCE/views/MapWinPict.h"

#include <algorithm>

namespace {

const std::vector<CStyle*> kNoStyles;

bool HasMngrList(int typ)
{
    return typ >= 0 && typ < STYLE_MNGR_LISTS;
}

// After a style was switched off: the page layout is repainted, the
// recorded picture dropped.
void AfterSwitchOff()
{
    if (gPageLayoutView)
        InvalidateGrafWin();
    FreePictCache();
}

} // namespace

const std::vector<CStyle*>& CStyleMngr::ActiveList(int typ) const
{
    return HasMngrList(typ) ? mActive[size_t(typ)] : kNoStyles;
}

void CStyleMngr::ClearActiveLists()
{
    for (auto& list : mActive)
        list.clear();
}

int CStyleMngr::HasActiveRoom(const CStyle& style) const
{
    if (!HasMngrList(style.mMngrIndex))
        return 0;
    const auto& list = mActive[size_t(style.mMngrIndex)];
    return std::find(list.begin(), list.end(), &style) != list.end() || int(list.size()) < STYLE_MAX_ACTIVE;
}

int CStyleMngr::AddActive(CStyle* style)
{
    if (!HasActiveRoom(*style))
        return 1;
    auto& list = mActive[size_t(style->mMngrIndex)];
    if (std::find(list.begin(), list.end(), style) == list.end())
        list.push_back(style);
    return 0;
}

void CStyleMngr::RemoveActive(CStyle* style)
{
    for (auto& list : mActive) {
        const auto it = std::find(list.begin(), list.end(), style);
        if (it != list.end()) {
            list.erase(it);
            return;
        }
    }
    AssertFailed("Src != Trg", __FILE__, __LINE__);
}

void CStyleMngr::RebuildActiveLists()
{
    ClearActiveLists();
    for (const auto& style : mEntries) {
        if (style && style->mActive)
            (void)AddActive(style.get());
    }
}

void CStyleMngr::SwitchOffConflicting(int i)
{
    const CStyle& on = *mEntries[size_t(i)];
    for (int j = 0; j < Count(); ++j) {
        CStyle* other = mEntries[size_t(j)].get();
        if (j == i || !other || !other->mActive || other->mLayerFiltered != 0)
            continue;
        if (!other->ConflictsWith(on) && !on.ConflictsWith(*other))
            continue;
        DeactivateStyle(j, 1);
        if (!IsBlankStr(other->mLayerFilter))
            other->SetOn(1);
    }
}

int CStyleMngr::ActivateStyle(int i, int mode)
{
    if (i < 0 || i >= Count() || !mEntries[size_t(i)])
        FatalError("Index < mCount", i, __FILE__, __LINE__);
    CStyle& style = *mEntries[size_t(i)];
    if (!HasActiveRoom(style)) {
        TraceMsg(0, "ActivateStyle: \"%s\" refused: manager %d has no room for another active style\n", style.mName,
                 style.mMngrIndex);
        return 1;
    }
    if (style.Activate() != 0)
        return 1;
    RebuildActiveLists();
    SwitchOffConflicting(i);
    mCurStyle = -1;
    if (mode == 1 || mode == 2) {
        if (auto* fld = dynamic_cast<CDbFldStyle*>(&style))
            (void)fld->ReadAllValues(mode == 1);
        if (gPageLayoutView)
            InvalidateGrafWin();
        (void)FreeMapWinPict();
    }
    FreePictCache();
    return 0;
}

void CStyleMngr::DeactivateStyle(int i, int redraw)
{
    if (i < 0 || i >= Count() || !mEntries[size_t(i)])
        FatalError("Index < mCount", i, __FILE__, __LINE__);
    CStyle* style = mEntries[size_t(i)].get();
    style->Deactivate(redraw);
    RemoveActive(style);
    mCurStyle = -1;
    AfterSwitchOff();
}

int CStyleMngr::IsActive(int i) const
{
    const CStyle* style = Style(i);
    return style ? style->mActive : 0;
}

int CStyleMngr::IsNotUsable(int i) const
{
    CStyle* style = Style(i);
    return style && style->IsUsable(1) == 0 ? 1 : 0;
}

int CStyleMngr::DeactivateMngr(int typ)
{
    if (!HasMngrList(typ))
        return 0;
    auto& list = mActive[size_t(typ)];
    const int any = list.empty() ? 0 : 1;
    for (CStyle* style : list)
        style->Deactivate(0);
    list.clear();
    InvalidateGrafWin();
    return any;
}

int CStyleMngr::DeactivateAll()
{
    int any = 0;
    for (auto& list : mActive) {
        any = any || !list.empty();
        for (CStyle* style : list)
            style->Deactivate(0);
        list.clear();
    }
    InvalidateGrafWin();
    return any;
}

int CStyleMngr::HasStyles(int typ) const
{
    return ActiveList(typ).empty() ? 0 : 1;
}

int CStyleMngr::HasStyleKind(int typ, int typA, int typB) const
{
    for (const CStyle* style : ActiveList(typ)) {
        if (style->Typ() == typA || (typB != 0 && style->Typ() == typB))
            return 1;
    }
    return 0;
}

int CStyleMngr::HasShadedColorStyle(int typ) const
{
    for (const CStyle* style : ActiveList(typ)) {
        if (style->Typ() == COLORSTYLE && (style->mFlags & STYLE_ZEROVALUES))
            return 1;
    }
    return 0;
}

int CStyleMngr::UsesField(int typ, int fldNo) const
{
    for (CStyle* style : ActiveList(typ)) {
        auto* fld = dynamic_cast<CDbFldStyle*>(style);
        if (fld && fld->FldNo() == fldNo)
            return 1;
    }
    return 0;
}

int CStyleMngr::HasBlinkingStyle(int typ) const
{
    const auto blinks = [](const CStyle* s) { return s->Typ() == 11 || (s->mFlags & STYLE_ALARMSTATE2); };
    if (typ != 0)
        return std::any_of(ActiveList(typ).begin(), ActiveList(typ).end(), blinks) ? 1 : 0;
    return std::any_of(mEntries.begin(), mEntries.end(),
                       [&](const auto& s) { return s && s->mActive && blinks(s.get()); })
               ? 1
               : 0;
}

int CStyleMngr::HasActiveTyp(int t) const
{
    return std::any_of(mEntries.begin(), mEntries.end(),
                       [&](const auto& s) { return s && s->mActive && s->Typ() == t; })
               ? 1
               : 0;
}

int CStyleMngr::HasStyleNumber(int n) const
{
    return std::any_of(mEntries.begin(), mEntries.end(), [&](const auto& s) { return s && s->mStyleNo == n; }) ? 1
                                                                                                            : 0;
}
