// The filter conditions of an exchange table: the fields its field list
// uses are marked in the element table, the fields the element table lacks
// are offered to the condition editor beside its columns, and the five
// conditions with their field references are edited there.
#include "SOURCE/imex/ImexOptionDlgs.h"

#include "SOURCE/dialogs/KyxDGlst.h"
#include "SOURCE/editor/EdiDlgState.h"
#include "SOURCE/editor/EdiFilterDlog.h"
#include "SOURCE/editor/EdiMngr.h"
#include "SOURCE/imex/ImexOptionRecords.h"
#include "SOURCE/imex/ImexRecBytes.h"
#include "SOURCE/imex/ImexTableDefs.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "SOURCE/tables/FltConds.h"
#include "SOURCE/tables/FldRefGlobals.h"
#include "SOURCE/tables/OneObjFld.h"

#include <array>
#include <cstring>
#include <string>

using namespace imexopt;

namespace {

constexpr uint32_t kFldUsedByList = 0x8000;

std::string FieldName(CIMEXTableDef& Fields, int No)
{
    const unsigned char* ref = Fields.FldRef(No);
    return ref ? imexrec::GetText(ref, 0, FLDREF_NAME_SIZE) : std::string();
}

// The list's fields the element table lacks, for the condition editor.
void OfferMissingFields(CIMEXTableDef& Fields, int Typ)
{
    gExtraFldList.Clear();
    for (int i = 0; i < Fields.Count() && gExtraFldList.mCount < CExtraFldList::MAX_COUNT; ++i) {
        const std::string name = FieldName(Fields, i);
        CFldRef ref(name.c_str());
        if (!name.empty() && ref.GetFldNo(uint16_t(Typ)) < 1 && gExtraFldList.Find(name.c_str()) == 0)
            (void)gExtraFldList.Add(ref, nullptr);
    }
}

} // namespace

void CIMEXTableDef::MarkUsedFlds()
{
    CKyxDbObj* table = EdiOpenTableOf(Typ());
    if (!table)
        return;
    for (int i = 1; i <= table->FldCount(); ++i) {
        OneObjFld* desc = table->FldDesc(int16_t(i));
        if (!desc)
            continue;
        bool used = std::strcmp(desc->Ref.Name(), gFldRefRecNo.Name()) == 0;
        for (int k = 0; !used && k < Count(); ++k)
            used = FieldName(*this, k) == desc->Ref.Name();
        desc->Flags = used ? desc->Flags | kFldUsedByList : desc->Flags & ~kFldUsedByList;
    }
}

bool RunImexTableCondsDlog(unsigned char* TableOptions, CIMEXTableDef& Fields)
{
    const int typ = Fields.Typ();
    if (!TableOptions || typ <= 0)
        return false;
    OfferMissingFields(Fields, typ);
    Fields.MarkUsedFlds();
    std::array<EdiFlt, TABOPT_COND_COUNT> conds{};
    std::array<CFldRef, TABOPT_COND_COUNT> refs{};
    for (int k = 0; k < TABOPT_COND_COUNT; ++k) {
        ReadFltCond(TableOptions + TABOPT_CONDS_AT + k * TABOPT_COND_SIZE, conds[size_t(k)]);
        const int at = TABOPT_CONDREFS_AT + k * FLDREF_SIZE;
        (void)refs[size_t(k)].Set(imexrec::GetText(TableOptions, at, FLDREF_NAME_SIZE).c_str(),
                                  imexrec::GetI16(TableOptions, at + int(FLDREF_NAME_SIZE)));
    }
    // Filling its field lists, the editor would mark only each list's own
    // field and so wipe the marks just set; they stay while it is open.
    const int marking = gEdiMarkFlds;
    gEdiMarkFlds = EDI_MARKS_KEEP;
    const bool ok = EditFldRefConds(conds.data(), refs.data(), TABOPT_COND_COUNT, int16_t(typ), 1);
    gEdiMarkFlds = marking;
    gExtraFldList.Clear();
    if (!ok)
        return false;
    for (int k = 0; k < TABOPT_COND_COUNT; ++k) {
        WriteFltCond(conds[size_t(k)], TableOptions + TABOPT_CONDS_AT + k * TABOPT_COND_SIZE);
        const int at = TABOPT_CONDREFS_AT + k * FLDREF_SIZE;
        imexrec::PutText(TableOptions, at, FLDREF_NAME_SIZE, refs[size_t(k)].Name());
        imexrec::PutI16(TableOptions, at + int(FLDREF_NAME_SIZE), refs[size_t(k)].FldNo());
    }
    return true;
}
