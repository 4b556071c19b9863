// The style manager's list: making styles by type code, the entries and
// the style menu's action.
#include "SOURCE/styles/StyleMngr.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/styles/StyleKinds.h"

#include <cstdio>
#include <new>

CStyleMngr gStyleMngr;

namespace {

// The kind made by type code 0..14.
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
    case 13: return std::make_unique<CVoronoiStyle>();
    case 14: return std::make_unique<CBGFillStyle>();
    default: return std::make_unique<CColorShadeStyle>();
    }
}

// The class each type code makes, for the message of a failed allocation.
constexpr const char* kKindClass[] = {
    "CColorShadeStyle", "CColorShadeStyle", "CLineWidthStyle", "CLineTypeStyle", "CBoldStyle",
    "CItalicStyle",     "CUnderlineStyle",  "CTextSizeStyle",  "CObjSizeStyle",  "CPatternStyle",
    "CContourMapStyle", "CBlinkStyle",      "CAlarmStyle",     "CVoronoiStyle",  "CBGFillStyle"};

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
        char text[64];
        std::snprintf(text, sizeof text, "theStyle = new %s", kKindClass[typ]);
        FatalError(text, typ, __FILE__, __LINE__);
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

void CStyleMngr::ReorderEntries(const std::vector<int>& order)
{
    std::vector<bool> taken(mEntries.size(), false);
    for (int from : order) {
        if (from < 0 || size_t(from) >= taken.size() || taken[size_t(from)] || order.size() != taken.size()) {
            AssertFailed("order is a permutation of the entries", __FILE__, __LINE__);
            return;
        }
        taken[size_t(from)] = true;
    }
    std::vector<std::unique_ptr<CStyle>> entries;
    entries.reserve(mEntries.size());
    for (int from : order)
        entries.push_back(std::move(mEntries[size_t(from)]));
    mEntries = std::move(entries);
    RebuildActiveLists();
    mCurStyle = -1;
}

int CStyleMngr::InitEntry(int i, const char* name)
{
    std::unique_ptr<CStyle> style = NewStyle(0);
    if (!style || i < 0 || i > Count())
        return -1;
    std::snprintf(style->mName, sizeof style->mName, "%s", name ? name : "");
    if (i == Count())
        return AppendStyle(std::move(style));
    if (IsActive(i))
        DeactivateStyle(i, 0);
    mEntries[size_t(i)] = std::move(style);
    return 0;
}

int CStyleMngr::CopyData(int i, const CStyle* source)
{
    if (!source || i < 0 || i > Count())
        return -1;
    std::unique_ptr<CStyle> copy = NewStyle(source->Typ(), source);
    if (!copy)
        return -1;
    if (i == Count())
        return AppendStyle(std::move(copy));
    if (IsActive(i))
        DeactivateStyle(i, 0);
    mEntries[size_t(i)] = std::move(copy);
    return 0;
}

const char* CStyleMngr::LineText(char* buf, size_t size, int i) const
{
    std::snprintf(buf, size, "%s", Name(i));
    return buf;
}

void CStyleMngr::SetName(int i, const char* name)
{
    if (CStyle* style = Style(i))
        std::snprintf(style->mName, sizeof style->mName, "%s", name ? name : "");
}

std::unique_ptr<CStyleMngr> CStyleMngr::MakeSaveData() const
{
    auto copy = std::make_unique<CStyleMngr>();
    copy->CopyAll(*this);
    return copy;
}

void CStyleMngr::CopyAll(const CStyleMngr& source)
{
    DeleteAll();
    for (const auto& style : source.mEntries) {
        if (std::unique_ptr<CStyle> copy = NewStyle(style->Typ(), style.get()))
            AppendStyle(std::move(copy));
    }
}

const char* CStyleMngr::TypKindName(int typ, char* buf, size_t size)
{
    return LoadResString(NewStyle(typ)->KindName(), buf, size);
}

int CStyleMngr::TypOptionMask(int typ)
{
    return NewStyle(typ)->OptionMask();
}

int CStyleMngr::TypValueCount(int typ)
{
    return NewStyle(typ)->ValueCount();
}

int CStyleMngr::TypMaxStepCount(int typ, int flags)
{
    const std::unique_ptr<CStyle> style = NewStyle(typ);
    style->mFlags = flags;
    return style->MaxStepCount();
}

const char* CStyleMngr::StyleFieldText(char* buf, size_t size, int i) const
{
    const auto* style = dynamic_cast<const CDbFldStyle*>(Style(i));
    return style ? style->GetFieldText(buf, size) : nullptr;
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
