// Client identifiers with a field: whether the field still exists, reading
// and writing the field's value in the referenced record by name, and
// choosing the field.
#include "SOURCE/base/Assert.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/dialogs/FldChoice.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/editor/FldChoiceDlg.h"
#include "SOURCE/objects/ClientID.h"
#include "SOURCE/objects/ObjectTree.h"
#include "SOURCE/objects/PrepareMngr.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/tables/CKyxDbObj.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

constexpr size_t kTextSize = 256;
constexpr int kUnknownObjectText = 2658;
constexpr int kMissingFieldText = 2757;

// 1 when record rec exists in db. A record outside the table is never made
// current: a write would otherwise land in whatever record was current.
bool HasRecord(CKyxDbObj* db, int32_t rec)
{
    return rec >= 0 && rec < db->RecCount();
}

} // namespace

int CClientIDEx::IsFldValid(CObjFieldLinkedObj* reporter, int anyType)
{
    if (!anyType && !IsValid(nullptr, 0) && gNetzMngr && mTyp >= 1 && mTyp <= gNetzMngr->mMaxObj)
        PrepareMngr(mTyp, 0, 0, 0, nullptr);
    if (!IsValid(reporter, anyType))
        return 0;
    if (*mFld.Name() && ResolveFld() > 0)
        return 1;
    if (reporter) {
        char description[IDNAME_BUFSIZE + 64] = {};
        MessageDlog(GetStr1(kMissingFieldText), reporter->TypeName(), int(reporter->ArrNo()), mFld.Name(),
                    Description(description, sizeof description));
    }
    return 0;
}

char* CClientIDEx::GetFldStr(char* buf)
{
    std::strcpy(buf, "???");
    CDbHandle db;
    TargetDB(db);
    if (!db.Valid())
        return buf;
    const int16_t no = ResolveFld();
    const int32_t rec = TargetRec();
    if (!HasRecord(db.DB(), rec))
        return buf;
    db->ReadRec(rec);
    buf[0] = '\0';
    if (no > 0)
        db->GetText(no, buf);
    return buf;
}

double CClientIDEx::GetFldDbl()
{
    CDbHandle db;
    TargetDB(db);
    if (!db.Valid())
        return 0;
    const int16_t no = ResolveFld();
    const int32_t rec = TargetRec();
    if (no <= 0 || !HasRecord(db.DB(), rec))
        return 0;
    db->ReadRec(rec);
    if (db->FldIsNum(no, 0))
        return db->GetDouble(no);
    return db->GetBoolFld(no);
}

int CClientIDEx::SetFldValue(const char* text, const double* value, int withObj, int redraw)
{
    CDbHandle db;
    TargetDB(db);
    if (!db.Valid())
        return -1;
    CGraficObjwDB* obj = withObj ? Obj() : nullptr;
    if (obj && redraw)
        obj->Draw(1, 1);
    const int16_t no = ResolveFld();
    const int32_t rec = TargetRec();
    int result = -1;
    if (no > 0 && HasRecord(db.DB(), rec)) {
        // The result of the previous record's write is not this one's.
        (void)db->ReadRec(rec);
        if (text) {
            std::string put = text;
            if (db->FldIsNum(no, 0))
                std::replace(put.begin(), put.end(), ',', '.');
            db->PutText(no, put.c_str());
        } else if (db->FldIsNum(no, 0)) {
            db->PutDouble(no, *value);
        } else {
            db->SetBoolFld(no, *value != 0);
        }
        result = db->Flush() < 0 ? -1 : 0;
    }
    if (obj) {
        obj->ReadOwnRec();
        if (redraw)
            obj->Draw(0, 1);
    }
    return result;
}

int CClientIDEx::SetFldStr(const char* text, int withObj, int redraw)
{
    return SetFldValue(text ? text : "", nullptr, withObj, redraw);
}

int CClientIDEx::SetFldDbl(double value, int withObj, int redraw)
{
    return SetFldValue(nullptr, &value, withObj, redraw);
}

char* CClientIDEx::FldName(char* buf)
{
    StrCopyN(buf, GetStr1(kUnknownObjectText), kTextSize);
    if (!IsValid(nullptr, 0) || ResolveFld() <= 0)
        return buf;
    CDbHandle db;
    TargetDB(db);
    if (!db.Valid()) {
        AssertFailed("theDB.Valid()", __FILE__, __LINE__);
        return nullptr;
    }
    OneObjFld* desc = db->FldDescOfRef(mFld);
    if (desc)
        StrCopyN(buf, desc->Text, kTextSize);
    return buf;
}

int CClientIDEx::MarkFlds(uint32_t include, uint32_t exclude)
{
    if (!IsValid(nullptr, 0))
        return 0;
    gChoosingClientFld = 1;
    return MarkFieldsByFlags(mTyp, include, exclude);
}

int CClientIDEx::CountFlds()
{
    const int count = MarkFlds(0, 0);
    gChoosingClientFld = 0;
    return count;
}

int CClientIDEx::ChooseFld(CFldRef* dialogData, int anyType)
{
    if (!IsValid(nullptr, anyType))
        return 0;
    MarkFlds(0, 0);
    const bool chosen = ChooseFldDlog(mTyp, dialogData);
    gChoosingClientFld = 0;
    return chosen ? 1 : 0;
}
