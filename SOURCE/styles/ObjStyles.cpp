// Applying the active styles to one object whose record changed, was
// restored or was made, and to all objects of a manager.
#include "SOURCE/styles/StyleMngr.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/objects/CoreGraficObj.h"
#include "SOURCE/objects/GraficObjwDB.h"
#include "SOURCE/styles/DbFldStyle.h"
#include "SOURCE/tables/CDbObj.h"
#include "SOURCE/views/MapWinPict.h"
#include "SOURCE/views/SubWinMgr.h"
#include "SOURCE/views/WinTypes.h"

namespace {

// The active styles of the object's manager, copied: applying may switch
// nothing, but the list must not move under the loop.
std::vector<CStyle*> StylesOf(CCoreGraficObj* obj)
{
    return obj ? gStyleMngr.ActiveList(obj->MngrIndex()) : std::vector<CStyle*>{};
}

} // namespace

int CStyleMngr::UpdateObjStyles(CCoreGraficObj* obj)
{
    if (gBulkUpdate || !obj)
        return 0;
    const std::vector<CStyle*> styles = StylesOf(obj);
    for (CStyle* style : styles) {
        if (style->HasFilter()) {
            style->SetFilter(0);
            style->ResetObj(obj);
            style->SetFilter(1);
        }
    }
    if (styles.empty())
        return 0;
    for (CStyle* style : styles) {
        if (auto* fld = dynamic_cast<CDbFldStyle*>(style)) {
            if (!style->mTextValues && obj->ArrNo() >= style->AlloCount() && style->AllocValArr() != 0)
                continue;
            fld->UpdateObject(obj);
        }
    }
    (void)FreeMapWinPict();
    return 0;
}

void CStyleMngr::SetObjValues(CCoreGraficObj* obj, CDbObj* table)
{
    if (!table)
        return;
    for (CStyle* style : StylesOf(obj)) {
        auto* fld = dynamic_cast<CDbFldStyle*>(style);
        // An object beyond the value array (made after the style was
        // switched on) first grows the array.
        if (!fld || (!style->mTextValues && obj->ArrNo() >= style->AlloCount() && style->AllocValArr() != 0))
            continue;
        // While a network's tables are read the values are only stored:
        // opening applies every style with the steps of all values at its
        // end, instead of computing the steps again after each object.
        if (gApplState.ReadingNetz && !style->mTextValues) {
            style->SetVal(obj->ArrNo(), float(table->GetDouble(fld->FldNo())));
            continue;
        }
        fld->SetObjFromRecord(obj, obj->ArrNo(), table);
    }
}

void CStyleMngr::AllocSetObjValues(CCoreGraficObj* obj, CDbObj* table)
{
    for (CStyle* style : StylesOf(obj)) {
        if (!style->mTextValues && style->AllocValArr() != 0)
            return;
    }
    SetObjValues(obj, table);
}

void CStyleMngr::ApplyStyles(CCoreGraficObj* obj, CDbObj* db)
{
    SetObjValues(obj, db);
}

void CStyleMngr::ReapplyStyles(CCoreGraficObj* obj, CDbObj* db)
{
    for (CStyle* style : StylesOf(obj))
        style->ResetObj(obj);
    SetObjValues(obj, db);
}

void CStyleMngr::SetMngrAttribs(int typ)
{
    for (CStyle* style : std::vector<CStyle*>(ActiveList(typ)))
        style->SetAllAttribs();
}

void CStyleMngr::SetAllStylesAttribs()
{
    for (const auto& style : mEntries) {
        if (style && style->mActive)
            style->SetAllAttribs();
    }
    gSubWinMgr.UpdateSubs(LEGENDWIN);
}
