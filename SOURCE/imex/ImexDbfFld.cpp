// A column of a dBASE exchange table: reading its value of a record into a
// value block and writing a block into it, with numbers, yes/no values and
// time stamps converted as the column's type asks.
#include "SOURCE/imex/ImexDbfTable.h"

#include "SOURCE/base/DateTexts.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/imex/ImexOptionRecords.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "SOURCE/tables/DefaultFldDef.h"
#include "SOURCE/tables/FldRefGlobals.h"
#include "SOURCE/tables/OneObjFld.h"

#include <cstdlib>
#include <cstring>

namespace {

// Characters of a typed date or time.
constexpr const char* kTimeChars = ",.-/ :";
constexpr size_t kTextSize = 256;

int IsTimeStampColumn(CKyxDbObj* DB, int16_t Column)
{
    const OneObjFld* desc = DB->FldDesc(Column);
    return desc && (desc->Flags & FLDDATETIMEFMT) ? 1 : 0;
}

// The text to store in a time-stamp column.
std::string TimeStampText(const std::string& Text)
{
    char copy[kTextSize];
    StrCopyN(copy, Text.c_str(), sizeof copy);
    if (sgImexFldIsDate && sgImexDateIsUTC)
        return Text;
    if (sgImexFldIsDate) {
        TimeStampToText(copy, sizeof copy, 0);
        if (std::strpbrk(copy, kTimeChars))
            NormalizeTimeText(copy, sizeof copy, 1, 1, nullptr);
    } else if (std::strpbrk(copy, kTimeChars)) {
        NormalizeTimeText(copy, sizeof copy, sgImexDateIsUTC ? 0 : 1, 1, nullptr);
    }
    return copy;
}

} // namespace

CIMEXDBFFld::CIMEXDBFFld(const CFldRef& Ref, int Column, const char* Name, int Typ, int Width, int Decimals,
                         unsigned char* Optns)
    : CIMEXFld(Ref, Name, Typ, Width, Decimals, Optns), mColumn(int16_t(Column))
{
}

CKyxDbObj* CIMEXDBFFld::TableDB() const
{
    auto* table = dynamic_cast<CIMEXDBFTable*>(OwnerTable());
    return table ? table->DB() : nullptr;
}

int CIMEXDBFFld::IsUsable()
{
    CKyxDbObj* db = TableDB();
    return db ? db->EdiFlds().Find(mColumn) : 0;
}

// A numeric field of a character column gives the column's truth value;
// a time stamp outside a date transfer comes as its text.
int CIMEXDBFFld::Get(int* Pos, IMEXValueBlock& Block, int /*As*/)
{
    if (std::strcmp(FldRef().Name(), gFldRefRecNo.Name()) == 0) {
        Block.Number = Pos[0] + 1;
        Block.SetText(std::to_string(Pos[0] + 1));
        Block.Flags = IMEXVAL_TEXT | IMEXVAL_NUMBER;
        Block.Decimals = 0;
        return 0;
    }
    CKyxDbObj* db = TableDB();
    if (!db || mColumn <= 0)
        return -1;
    db->ReadRec(Pos[0]);
    char text[kTextSize] = "";
    // Numbers leave with every digit the table stores, not at the value
    // cache's narrower precision.
    db->GetExactText(mColumn, text);
    const std::string raw = text;
    Block.Flags = Typ() | IMEXVAL_TEXT;
    Block.Decimals = -1;
    Block.SetText(TrimBlanks(text));
    if (Typ() == IMEXTYPENUM) {
        Block.Number = db->FldTyp(mColumn) == 'C' ? db->GetBoolFld(mColumn) : db->GetExactDouble(mColumn);
        Block.Decimals = db->FldDec(mColumn);
    } else if (Typ() == IMEXTYPEYESNO) {
        Block.Number = db->GetBoolFld(mColumn);
    } else {
        Block.SetText(raw);
        Block.Flags = IMEXVAL_TEXT;
        if (!sgImexFldIsDate && IsTimeStampColumn(db, mColumn)) {
            Block.NumberFromText();
            Block.Flags |= IMEXVAL_CUTATBLANK;
            char stamp[kTextSize];
            StrCopyN(stamp, raw.c_str(), sizeof stamp);
            Block.SetText(TimeStampToText(stamp, sizeof stamp, sgImexDateIsUTC ? 0 : 1));
        }
    }
    return 0;
}

int CIMEXDBFFld::Put(int* Pos, IMEXValueBlock& Block)
{
    CKyxDbObj* db = TableDB();
    if (mColumn == 0 || !db)
        return -1;
    db->ReadRec(Pos[0]);
    if (Block.HasNumber() && Typ() == IMEXTYPENUM)
        db->PutDouble(mColumn, Block.Number);
    else if ((Block.Flags & IMEXVAL_YESNO) && Typ() == IMEXTYPEYESNO)
        db->SetBoolFld(mColumn, Block.Number != 0 ? 1 : 0);
    else if (Typ() == IMEXTYPENUM)
        db->PutDouble(mColumn, std::atof(Block.Text.c_str()));
    else if (IsTimeStampColumn(db, mColumn))
        db->PutText(mColumn, TimeStampText(Block.Text).c_str());
    else
        db->PutText(mColumn, Block.Text.c_str());
    return 0;
}
