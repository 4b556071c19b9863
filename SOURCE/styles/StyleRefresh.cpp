// Re-initialising the styles after a network opened or its layers
// changed, re-reading the values of field styles, and rebuilding the style
// menu.
#include "SOURCE/styles/StyleMngr.h"

#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/shell/MenuItems.h"
#include "SOURCE/shell/StatusProgress.h"
#include "SOURCE/styles/DbFldStyle.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "SOURCE/tables/CVirtualDb.h"

#include <cstring>

namespace {

CKyxObjArr* MngrOf(int index)
{
    if (!gNetzMngr || index < 1 || index > gNetzMngr->mMaxObj)
        return nullptr;
    return gNetzMngr->Obj(uint16_t(index));
}

int TableOpen(int index)
{
    CKyxObjArr* mngr = MngrOf(index);
    return mngr && mngr->DB() && mngr->DB()->HasFile() ? 1 : 0;
}

// The field description of the style's value field (origin 0 and no cache
// without a table or field).
OneObjFld ValueFldDesc(CStyle& style)
{
    OneObjFld desc;
    auto* fld = dynamic_cast<CDbFldStyle*>(&style);
    CKyxObjArr* mngr = MngrOf(style.mMngrIndex);
    if (fld && mngr && mngr->DB() && fld->FldNo() > 0)
        (void)mngr->DB()->FillFldDesc(fld->FldNo(), &desc);
    return desc;
}

bool IsCalculated(const OneObjFld& desc)
{
    return (desc.Origin & (FLDORIGIN_XREF | FLDORIGIN_CALCXREF)) != 0;
}

// True when the manager's table keeps the style's value field in a field
// cache that holds data.
bool HasCachedValues(CStyle& style)
{
    auto* fld = dynamic_cast<CDbFldStyle*>(&style);
    CKyxObjArr* mngr = MngrOf(style.mMngrIndex);
    auto* virt = mngr ? dynamic_cast<CVirtualDb*>(mngr->DB()) : nullptr;
    return fld && virt && fld->FldNo() > 0 && virt->Arr(int16_t(fld->FldNo())) != nullptr;
}

bool Selected(CStyle& style, int onlyCached, int onlyCalculated, int typ)
{
    if (!style.mActive)
        return false;
    const OneObjFld desc = ValueFldDesc(style);
    if (typ != 0 && (style.mMngrIndex != typ || IsCalculated(desc)))
        return false;
    if (onlyCached && !HasCachedValues(style))
        return false;
    return !onlyCalculated || IsCalculated(desc);
}

int32_t ObjCount(const CStyle& style)
{
    CKyxObjArr* mngr = MngrOf(style.mMngrIndex);
    return mngr ? mngr->Count() : 0;
}

} // namespace

void CStyleMngr::ResolveMngr(CStyle& style)
{
    if (!gNetzMngr)
        return;
    for (int k = 1; k <= gNetzMngr->mMaxObj; ++k) {
        const CKyxObjArr* mngr = gNetzMngr->Obj(uint16_t(k));
        const char* tag = mngr && mngr->Desc() ? mngr->Desc()->IDTag() : nullptr;
        if (tag && std::strncmp(tag, style.mMngrTag, sizeof style.mMngrTag) == 0) {
            style.mMngrIndex = int16_t(k);
            return;
        }
    }
}

void CStyleMngr::ReInit(int typ)
{
    for (int i = 0; i < Count(); ++i) {
        CStyle* style = mEntries[size_t(i)].get();
        if (!style)
            continue;
        ResolveMngr(*style);
        if (typ != 0 && typ != style->mMngrIndex)
            continue;
        if (style->mActive) {
            if (style->IsUsable(1) == 0)
                DeactivateStyle(i, 0);
            else if (!style->mTextValues)
                (void)style->AllocValArr();
        } else if (style->mOn && style->mLayerFiltered == 0 && TableOpen(style->mMngrIndex)) {
            (void)ActivateStyle(i, 0);
        }
    }
    RebuildActiveLists();
}

void CStyleMngr::ApplyLayerFilters()
{
    for (const auto& style : mEntries) {
        if (style)
            (void)style->IsLayerFiltered(-1);
    }
    for (int j = 0; j < Count(); ++j) {
        CStyle* style = mEntries[size_t(j)].get();
        if (!style || !style->mActive)
            continue;
        ResolveMngr(*style);
        if (IsBlankStr(style->mLayerFilter) || style->mLayerFiltered == 0) {
            if (style->IsUsable(1) == 0)
                DeactivateStyle(j, 0);
            else if (!style->mTextValues)
                (void)style->AllocValArr();
            continue;
        }
        DeactivateStyle(j, 0);
        style->SetOn(1);
    }
    for (int j = 0; j < Count(); ++j) {
        CStyle* style = mEntries[size_t(j)].get();
        if (!style || style->mActive)
            continue;
        ResolveMngr(*style);
        if (!IsBlankStr(style->mLayerFilter) && style->mOn && style->mLayerFiltered == 0 && style->IsUsable(1))
            (void)ActivateStyle(j, 2);
    }
}

void CStyleMngr::RefreshStyles()
{
    for (auto& list : mActive) {
        for (CStyle* style : list) {
            style->ResetAllAttribs();
            style->SetAllAttribs();
        }
    }
}

int CStyleMngr::UpdateFldStyles(int onlyCached, int onlyCalculated, int typ)
{
    long total = 0;
    for (const auto& style : mEntries) {
        if (!style || !Selected(*style, onlyCached, onlyCalculated, typ))
            continue;
        total += ObjCount(*style);
        if (style->HasFilter()) {
            style->SetFilter(0);
            style->ResetAllAttribs();
            style->SetFilter(1);
        }
    }
    StatusSetMax(total);
    StatusResetPos();
    for (const auto& style : mEntries) {
        if (!style || !Selected(*style, onlyCached, onlyCalculated, typ))
            continue;
        auto* fld = dynamic_cast<CDbFldStyle*>(style.get());
        CKyxObjArr* mngr = MngrOf(style->mMngrIndex);
        auto* virt = mngr ? dynamic_cast<CVirtualDb*>(mngr->DB()) : nullptr;
        const bool detach = virt && ValueFldDesc(*style).CacheTyp != 0 && virt->UnLink() == 0;
        if (fld)
            (void)fld->ReadAllValues(0);
        if (detach)
            (void)virt->ReLink();
        StatusAddPos(ObjCount(*style));
    }
    return 0;
}

void CStyleMngr::UpdateTypeStyles(int typ)
{
    (void)UpdateFldStyles(0, 0, typ);
}

int UpdateStyleMenu()
{
    const int result = gStyleMngr.BuildStyleMenu();
    ConstructMenuTree();
    return result;
}
