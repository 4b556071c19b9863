// The order of the styles in the legend and the current style, the
// position the legend window scrolls with: by style, or by manager.
#include "SOURCE/styles/StyleMngr.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/styles/Style.h"

#include <algorithm>

namespace {

// Type codes of the style kinds.
constexpr int kMaxKind = 14;

int MngrCount()
{
    return gNetzMngr ? std::min<int>(gNetzMngr->mMaxObj, STYLE_MNGR_LISTS - 1) : 0;
}

bool Shown(const CStyle* style)
{
    return style && style->mActive && !style->IsHiddenByNodeColors();
}

} // namespace

CStyle* CStyleMngr::LegendStyle(int n) const
{
    if (n < 0)
        return nullptr;
    for (int m = 1; m <= MngrCount(); ++m)
        for (int k = 1; k <= kMaxKind; ++k)
            for (CStyle* style : ActiveList(m))
                if (Shown(style) && style->Typ() == k && n-- == 0)
                    return style;
    return nullptr;
}

int CStyleMngr::LegendCount() const
{
    int n = 0;
    for (const auto& style : mEntries)
        n += Shown(style.get()) ? 1 : 0;
    return n;
}

int CStyleMngr::IndexOf(const CStyle* style) const
{
    for (int i = 0; i < Count(); ++i)
        if (mEntries[size_t(i)].get() == style)
            return i;
    return -1;
}

CStyle* CStyleMngr::CurStyle()
{
    if (mCurStyle >= 0 && mCurStyle < Count() && Shown(Style(mCurStyle)))
        return Style(mCurStyle);
    CStyle* first = LegendStyle(0);
    mCurStyle = first ? IndexOf(first) : -1;
    return first;
}

int CStyleMngr::CurLegendPos()
{
    const CStyle* current = CurStyle();
    if (!current)
        return 0;
    for (int n = 0; const CStyle* style = LegendStyle(n); ++n)
        if (style == current)
            return n;
    AssertFailed("CurStyle() in legend order", __FILE__, __LINE__);
    return 0;
}

void CStyleMngr::ResetCurStyle()
{
    mCurStyle = -1;
    mCurMngr = 1;
}

int CStyleMngr::StepCurStyle(int byManager, int backwards)
{
    const int managers = MngrCount();
    if (!byManager) {
        CStyle* before = CurStyle();
        if (!before)
            return mCurStyle;
        int count = 0;
        while (LegendStyle(count))
            ++count;
        const int pos = CurLegendPos();
        int next = backwards ? pos - 1 : pos + 1;
        const bool wrapped = next < 0 || next >= count;
        if (wrapped)
            next = backwards ? count - 1 : 0;
        mCurMngr = !backwards && !wrapped ? before->mMngrIndex : 1;
        mCurStyle = IndexOf(LegendStyle(next));
        return mCurStyle;
    }
    mCurStyle = 0;
    // The managers after the current one, wrapping once past the last to
    // 0; forward ends with the current manager itself.
    int found = -1;
    for (int step = 1; step <= managers + 1; ++step) {
        const int m = (mCurMngr + step) % (managers + 1);
        if (m == mCurMngr && backwards)
            break;
        if (ActiveList(m).empty())
            continue;
        found = m;
        if (!backwards)
            break;
    }
    if (found >= 0) {
        mCurMngr = int16_t(found);
        mCurStyle = IndexOf(ActiveList(found).front());
    }
    return mCurStyle;
}
