// The style manager's list: making styles by type code, the entries and
// the style menu's action.
#include "SOURCE/styles/StyleMngr.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/styles/StyleKinds.h"

#include <cstdio>
#include <new>

CStyleMngr gStyleMngr;

namespace {

// The kinds made by type code 0..12; the Voronoi areas (13) and the
// background fill (14) are not drawn by this program.
std::unique_ptr<CDbFldStyle> MakeKind(int typ)
{
    switch (typ) {
    case 2: return std::make_unique<CLineWidthStyle>();
    case 3: return std::make_unique<CLineTypeStyle>();
    case 4: return std::make_unique<CBoldStyle>();
    case 5: return std::make_unique<CItalicStyle>();
    case 6: return std::make_unique<CUnderlineStyle>();
    case 7: return std::make_unique<CTextSizeStyle>();
    case 8: return std::make_unique<CObjSizeStyle>();
    case 9: return std::make_unique<CPatternStyle>();
    case 10: return std::make_unique<CContourMapStyle>();
    case 11: return std::make_unique<CBlinkStyle>();
    case 12: return std::make_unique<CAlarmStyle>();
    case 13:
    case 14:
        TraceMsg(0, "NewStyle(%d): Voronoi areas and background fills are not available in this program\n", typ);
        return nullptr;
    default: return std::make_unique<CColorShadeStyle>();
    }
}

} // namespace

CStyleMngr::CStyleMngr() = default;
CStyleMngr::~CStyleMngr() = default;

std::unique_ptr<CStyle> CStyleMngr::NewStyle(int typ, const CStyle* source)
{
    if (unsigned(typ) > 14u) {
        InternalError("Ungültiger StyleTyp!", typ, __FILE__, __LINE__);
        typ = COLORSTYLE;
    }
    std::unique_ptr<CDbFldStyle> style;
    try {
        style = MakeKind(typ);
    } catch (const std::bad_alloc&) {
        FatalError("theStyle = new CStyle", typ, __FILE__, __LINE__);
    }
    if (style && source) {
        if (const auto* from = dynamic_cast<const CDbFldStyle*>(source))
            style->CopyFrom(*from);
    }
    return style;
}

const char* CStyleMngr::Name(int i) const
{
    if (i < 0 || i >= Count()) {
        AssertFailed("Index < mCount", __FILE__, __LINE__);
        return "";
    }
    return mEntries[size_t(i)]->mName;
}

CStyle* CStyleMngr::Style(int i) const
{
    if (i < 0 || i >= Count()) {
        AssertFailed("Index < mCount", __FILE__, __LINE__);
        return nullptr;
    }
    return mEntries[size_t(i)].get();
}

int CStyleMngr::NewEntry(const char* name, int /*noInit*/)
{
    std::unique_ptr<CStyle> style = NewStyle(0);
    if (!style)
        return -1;
    std::snprintf(style->mName, sizeof style->mName, "%s", name ? name : "");
    return AppendStyle(std::move(style));
}

int CStyleMngr::AppendStyle(std::unique_ptr<CStyle> style)
{
    mEntries.push_back(std::move(style));
    return 0;
}

void CStyleMngr::DeleteEntry(int i)
{
    if (i < 0 || i >= Count()) {
        AssertFailed("Index < mCount", __FILE__, __LINE__);
        return;
    }
    if (IsActive(i))
        DeactivateStyle(i, 1);
    mEntries.erase(mEntries.begin() + i);
    mCurStyle = -1;
    UpdateStyleMenu();
}

void CStyleMngr::DeleteAll()
{
    ClearActiveLists();
    mEntries.clear();
    mCurStyle = -1;
}

void ToggleStyle(int i)
{
    if (i < 0 || i >= gStyleMngr.Count()) {
        AssertFailed("Index < mCount", __FILE__, __LINE__);
        return;
    }
    if (gStyleMngr.IsActive(i))
        gStyleMngr.DeactivateStyle(i, 1);
    else if (gStyleMngr.ActivateStyle(i, 1) != 0)
        TraceMsg(0, "ToggleStyle %d: \"%s\" cannot be switched on\n", i, gStyleMngr.Name(i));
}
