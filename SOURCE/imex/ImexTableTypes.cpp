// Element types of import/export table records and the factor step of
// older files.
#include "SOURCE/imex/ImexTableTypes.h"

#include "SOURCE/base/BinaryIO.h"
#include "SOURCE/dialogs/StructArrDlg.h"
#include "SOURCE/imex/ImexConfList.h"
#include "SOURCE/imex/ImexRecBytes.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/ElementMngr.h"
#include "SOURCE/shell/KonfigFile.h"

using namespace imexrec;

namespace {

constexpr size_t kNameSize = 32;
constexpr size_t kTagSize = 16;
// The factor of files before 6.8 in every field record of these kinds.
constexpr int kOldFactorAt = 68;

bool TypeHasTable(int Typ)
{
    return gElementMngr && gElementMngr->HasDesc(Typ) && GetElementDesc(Typ)->DBIfAny();
}

unsigned char* Rec(CStructArrDlg& List, int No)
{
    return static_cast<unsigned char*>(List.Data(No));
}

} // namespace

const char* ImexTypeCaption(int Typ)
{
    return gElementMngr && gElementMngr->HasDesc(Typ) ? GetElementDesc(Typ)->Caption() : "???";
}

const char* ImexTypeName(int Typ)
{
    return gElementMngr && gElementMngr->HasDesc(Typ) ? GetElementListName(Typ) : "???";
}

int InitImexTable(CStructArrDlg& Tables, int No, int TagAt)
{
    const char* caption = ImexTypeCaption(1);
    if (Tables.CStructArrDlg::InitEntry(No, caption) != 0)
        return -1;
    unsigned char* rec = Rec(Tables, No);
    if (!rec)
        return -1;
    PutText(rec, 0, kNameSize, caption);
    const int typ = TypeHasTable(No + 1) ? No + 1 : 1;
    SetImexTableTyp(rec, TagAt, typ);
    return 0;
}

void SetImexTableTyp(unsigned char* Rec, int TagAt, int Typ)
{
    PutI16(Rec, IMEXTABLE_TYP_AT, Typ);
    PutText(Rec, TagAt, kTagSize, MngrIDTag(Typ));
}

void RefreshImexTableTags(CStructArrDlg& Tables, int TagAt)
{
    for (int i = 0; i < Tables.Count(); ++i)
        if (unsigned char* rec = Rec(Tables, i))
            PutText(rec, TagAt, kTagSize, MngrIDTag(GetI16(rec, IMEXTABLE_TYP_AT)));
}

void ResolveReadImexTables(CStructArrDlg& Tables, int32_t Version, int TagAt, int MultiplyAt)
{
    for (int i = 0; i < Tables.Count(); ++i) {
        unsigned char* rec = Rec(Tables, i);
        if (!rec)
            continue;
        auto typ = uint16_t(GetI16(rec, IMEXTABLE_TYP_AT));
        ResolveStoredMngrIndex(0, Version, typ, reinterpret_cast<char*>(rec) + TagAt, kTagSize);
        PutI16(rec, IMEXTABLE_TYP_AT, typ);
        CStructArrDlg* fields = Tables.StructArr(i);
        for (int f = 0; fields && !VersionAtLeast(Version, "6.8") && f < fields->Count(); ++f)
            if (unsigned char* fld = Rec(*fields, f))
                PutF32(fld, MultiplyAt, GetF32(fld, kOldFactorAt));
    }
}

int CIMEXConfig::ReadWriteTaggedTables(int Write, CBinFile& File, int32_t Version, int TagAt, int MultiplyAt)
{
    if (Write)
        RefreshImexTableTags(*this, TagAt);
    if (CIMEXConfig::ReadWrite(Write, File, Version) != 0)
        return -1;
    if (!Write)
        ResolveReadImexTables(*this, Version, TagAt, MultiplyAt);
    return 0;
}

bool IsFirstTableOfType(CStructArrDlg& Tables, int Table)
{
    if (Table < 0 || Table >= Tables.Count())
        return true;
    const int typ = ImexRecI16(Tables.Data(Table), Tables.Size(), IMEXTABLE_TYP_AT);
    for (int i = 0; i < Table; ++i)
        if (ImexRecI16(Tables.Data(i), Tables.Size(), IMEXTABLE_TYP_AT) == typ)
            return false;
    return true;
}
