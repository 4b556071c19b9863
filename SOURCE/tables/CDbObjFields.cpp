// CDbObj field level: field descriptions by number, checked values, typed
// access on the record buffer of the current record, yes/no fields, raw
// record copies and the access through field references.
#include "SOURCE/tables/CDbObj.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/DateTexts.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/shell/ApplGlobals.h"
#include "SOURCE/tables/DbfDialogs.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr size_t kTextSize = 256;

// The yes word, the no word and the "true" characters of the language.
constexpr int kYesWordText = 102;
constexpr int kNoWordText = 103;
constexpr int kTrueCharsText = 104;

bool Valid(dfile* d, int16_t No)
{
    return d && CheckFldNo(d, No, 1) == 0;
}

} // namespace

int16_t CDbObj::FldNo(const char* Name)
{
    if (!Name || !*Name)
        return 0;
    if (!mDbf) {
        AssertFailed("mDbf", __FILE__, __LINE__);
        return 0;
    }
    for (uint32_t i = 0; i <= mDbf->num_flds && i < mDbf->fields.size(); ++i) {
        if (std::strcmp(mDbf->fields[i].name, Name) == 0)
            return int16_t(i);
    }
    return 0;
}

int CDbObj::FillFldDesc(int16_t No, OneObjFld* Desc)
{
    if (!mDbf) {
        AssertFailed("mDbf", __FILE__, __LINE__);
        return -1;
    }
    if (No < 0 || uint32_t(No) > mDbf->num_flds) {
        AssertFailed("No >= 0 && No <= mDbf->num_flds", __FILE__, __LINE__);
        return -1;
    }
    const fld_des& f = mDbf->fields[size_t(No)];
    *Desc = OneObjFld{};
    std::snprintf(Desc->Text, sizeof Desc->Text, "%s", f.name);
    Desc->Ref.Set(f.name, No);
    Desc->DbTyp = f.fld_type;
    Desc->Len = uint8_t(f.fld_len & 0xFF);
    Desc->Dec = f.dec_pos;
    Desc->Editable = f.fld_type != MEMOFLD;
    Desc->Origin = FLDORIGIN_DBF;
    return 0;
}

int CDbObj::FldNoValid(int16_t No, int Quiet)
{
    return mDbf && CheckFldNo(mDbf, No, Quiet) == 0 ? 1 : 0;
}

int CDbObj::FldIsNum(int16_t No, int DateCounts)
{
    return ((DateCounts && FldIsDate(No)) || FldTyp(No) == NUMFLD) ? 1 : 0;
}

int CDbObj::FldIsDate(int16_t No)
{
    return FldTyp(No) == DATEFLD ? 1 : 0;
}

char CDbObj::FldTyp(int16_t No)
{
    return Valid(mDbf, No) ? mDbf->fields[size_t(No)].fld_type : ' ';
}

int CDbObj::FldLen(int16_t No, int DateAsText)
{
    if (!mDbf) {
        AssertFailed("mDbf", __FILE__, __LINE__);
        return 0;
    }
    if (!Valid(mDbf, No))
        return 0;
    if (DateAsText && FldIsDate(No))
        return 10;
    return mDbf->fields[size_t(No)].fld_len;
}

int CDbObj::FldDec(int16_t No)
{
    if (!mDbf) {
        AssertFailed("mDbf", __FILE__, __LINE__);
        return 0;
    }
    return Valid(mDbf, No) ? mDbf->fields[size_t(No)].dec_pos : 0;
}

const char* CDbObj::FldFormat(int16_t No, int)
{
    if (!mDbf) {
        AssertFailed("mDbf", __FILE__, __LINE__);
        return nullptr;
    }
    return Valid(mDbf, No) ? mDbf->fields[size_t(No)].val_fmt : nullptr;
}

const char* CDbObj::FldName(int16_t No)
{
    if (!mDbf) {
        AssertFailed("mDbf", __FILE__, __LINE__);
        return nullptr;
    }
    return Valid(mDbf, No) ? mDbf->fields[size_t(No)].name : nullptr;
}

int CDbObj::FldCount()
{
    return mDbf ? int(mDbf->num_flds) : 0;
}

const char* CDbObj::FldLabel(int16_t No)
{
    const char* name = FldName(No);
    return name ? name : "";
}

int CDbObj::CheckFldValue(int16_t No, char* Text, int Quiet, char* Msg)
{
    if (FldIsDate(No)) {
        char copy[kTextSize];
        std::snprintf(copy, sizeof copy, "%s", Text);
        return DateTextToDbfEx(copy, sizeof copy, Quiet, Msg) == 0 ? 1 : 0;
    }
    if (FldTyp(No) == NUMFLD) {
        StrReplaceChar(Text, ',', '.');
        char printed[kTextSize];
        std::snprintf(printed, sizeof printed, FldFormat(No, 0), std::atof(Text));
        std::strcpy(Text, printed);
    }
    if (int(std::strlen(Text)) <= FldLen(No, 0))
        return 1;
    const std::string message = DbfFormat(GetStr1(1408), Text, FldLabel(No), FileName());
    if (!Quiet)
        DbfShowMessage(message);
    if (Msg)
        std::snprintf(Msg, kTextSize, "%s", message.c_str());
    return 0;
}

int CDbObj::GetRecImage(int32_t, char*, int, int)
{
    return 0;
}

int CDbObj::GetRecBuf(char* Buffer, int MaxSize)
{
    if (!mDbf || MaxSize < int(mDbf->rec_size)) {
        AssertFailed("mDbf->rec_size <= MaxSize", __FILE__, __LINE__);
        return -1;
    }
    std::memcpy(Buffer, mDbf->record.data(), mDbf->rec_size);
    return 0;
}

int CDbObj::SetRecBuf(const char* Buffer, int Size)
{
    if (!mDbf || Size != int(mDbf->rec_size)) {
        AssertFailed("size == mDbf->rec_size", __FILE__, __LINE__);
        return -1;
    }
    std::memcpy(mDbf->record.data(), Buffer, mDbf->rec_size);
    return 0;
}

int CDbObj::GetInt(int16_t No)
{
    return mDbf ? dbfgetint(mDbf, No) : 0;
}

int32_t CDbObj::GetLong(int16_t No)
{
    if (!mDbf)
        return 0;
    if (FldIsDate(No)) {
        char text[kTextSize];
        return dbfdayno(dbfgetstr(mDbf, No, text));
    }
    return dbfgetlong(mDbf, No);
}

double CDbObj::GetDouble(int16_t No)
{
    if (!mDbf)
        return 0.0;
    if (FldIsDate(No)) {
        char text[kTextSize];
        return dbfdayno(dbfgetstr(mDbf, No, text));
    }
    return dbfgetdouble(mDbf, No);
}

char* CDbObj::GetText(int16_t No, char* Buffer)
{
    *Buffer = '\0';
    if (!mDbf)
        return Buffer;
    // One check of the number, with its message, then the plain copy.
    if (CheckFldNo(mDbf, No, 0) != 0)
        return Buffer;
    dbgetfld(mDbf, 0, No, Buffer);
    const char type = mDbf->fields[size_t(No)].fld_type;
    if (type == DATEFLD) {
        DbfDateToText(Buffer, 0);
    } else if (type == MEMOFLD) {
        // A blank block number means no memo.
        const uint32_t block = uint32_t(std::strtoul(Buffer, nullptr, 10));
        *Buffer = '\0';
        if (block > 0)
            dbfreadmemo(mDbf, block, Buffer, 255);
    }
    return Buffer;
}

uint32_t CDbObj::MemoBlock(int16_t No)
{
    if (!mDbf || CheckFldNo(mDbf, No, 0) != 0 || mDbf->fields[size_t(No)].fld_type != MEMOFLD)
        return 0;
    uint32_t block = 0;
    return dbgetfld(mDbf, 1, No, &block) == 0 ? block : 0;
}

std::optional<std::string> CDbObj::GetMemo(int16_t No)
{
    const uint32_t block = MemoBlock(No);
    std::string text;
    if (block == 0 || !mDbf || dbfreadmemo(mDbf, block, text) == 0)
        return std::nullopt;
    return text;
}

void CDbObj::PutText(int16_t No, const char* Text)
{
    if (!mDbf)
        return;
    mRecModified = 1;
    if (FldIsDate(No)) {
        char copy[kTextSize];
        std::snprintf(copy, sizeof copy, "%s", Text ? Text : "");
        DateTextToDbfEx(copy, sizeof copy, 1, nullptr);
        dbputfld(mDbf, 0, No, copy);
        return;
    }
    dbputfld(mDbf, 0, No, Text ? Text : "");
}

void CDbObj::PutDouble(int16_t No, double Value)
{
    if (!mDbf)
        return;
    if (!Valid(mDbf, No)) {
        dbputfld(mDbf, 1, No, &Value);
        return;
    }
    const char type = mDbf->fields[size_t(No)].fld_type;
    if (type == DATEFLD) {
        mRecModified = 1;
        char text[16];
        dbputfld(mDbf, 0, No, dbfdatestr(int32_t(Value), text));
    } else if (type == NUMFLD) {
        mRecModified = 1;
        dbputfld(mDbf, 1, No, &Value);
    } else {
        ReportInternalError("(*mDbf->fields)[No]->fld_type == NUMFLD", No, mPath, __FILE__, __LINE__);
    }
}

int CDbObj::GetDel()
{
    char text[kTextSize];
    return mDbf && std::strcmp(dbfgetstr(mDbf, 0, text), "*") == 0 ? 1 : 0;
}

void CDbObj::SetDel()
{
    PutText(0, "*");
}

void CDbObj::ClearDel()
{
    PutText(0, " ");
}

int16_t CDbObj::CheckFldRef(CFldRef& Ref)
{
    if (!mDbf)
        return 0;
    const int16_t k = Ref.FldNo();
    // Also with gApplSetup.LowMem and during the calculation's transfer
    // (gSkipFldRefCheck) the bounds and the name are compared: the check
    // costs one comparison, and a stale number must never reach a wrong
    // column.
    const char* name = (k >= 0 && k <= FldCount()) ? FldName(k) : nullptr;
    if (name && std::strcmp(name, Ref.Name()) == 0) {
        if (k != 0)
            return k;
        const int16_t j = Ref.GetFldNoInDB(this);
        if (j > 0)
            TraceMsg(0, "Field \"%s\" in File \"%s\" did not match FldNo %d; Fld Does exists (FldNo %d) \n", Ref.Name(),
                     mPath, k, j);
        return j;
    }
    const int16_t j = Ref.GetFldNoInDB(this);
    if (j > 0)
        TraceMsg(0, "Field \"%s\" in File \"%s\" did not match FldNo %d, but exists as FldNo %d \n", Ref.Name(), mPath,
                 k, j);
    else if (k > 0)
        TraceMsg(0, "Field \"%s\" in File \"%s\" did not match FldNo %d; Fld Does NOT exists \n", Ref.Name(), mPath, k);
    return j;
}

char* CDbObj::FormatFldVal(int16_t No, double Value, char* Buffer)
{
    const char type = FldTyp(No);
    if (type == NUMFLD) {
        std::snprintf(Buffer, kTextSize, FldFormat(No, 0), Value);
    } else if (type == DATEFLD) {
        dbfdatestr(int32_t(Value), Buffer);
        DbfDateToText(Buffer, 0);
    }
    return Buffer;
}

int CDbObj::GetBoolFld(int16_t No)
{
    char text[kTextSize];
    GetText(No, text);
    return IsTrueChar(text[0]);
}

int CDbObj::IsTrueChar(char c)
{
    return c && std::strchr(GetStr1(kTrueCharsText), c) ? 1 : 0;
}

void CDbObj::SetBoolFld(int16_t No, int Flag)
{
    if (FldIsNum(No, 0)) {
        PutDouble(No, Flag ? 1.0 : 0.0);
        return;
    }
    // A logical field holds T or F, whatever the language's yes word. It
    // goes through PutText like every other value, so that a table whose
    // column is cached keeps the cache and the record alike.
    if (FldTyp(No) == LOGICFLD) {
        PutText(No, Flag ? "T" : "F");
        return;
    }
    char word[32];
    std::snprintf(word, sizeof word, "%s", GetStr1(Flag ? kYesWordText : kNoWordText));
    char old[kTextSize];
    GetText(No, old);
    const auto first = static_cast<unsigned char>(old[0]);
    if (first && word[0]) {
        const auto c = static_cast<unsigned char>(word[0]);
        word[0] = char(std::isupper(first) ? std::toupper(c) : std::tolower(c));
    }
    PutText(No, word);
}
