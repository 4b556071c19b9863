// The version steps of text tables and text fields read from older
// configuration files, and what reading and writing a text configuration
// does around its list: element types found again from their tags, the
// tables traced, the tags refreshed before writing.
#include "SOURCE/imex/ImexTextSteps.h"

#include "SOURCE/base/BinaryIO.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/imex/ImexConfList.h"
#include "SOURCE/imex/ImexTableDefs.h"
#include "SOURCE/imex/ImexTextRecords.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementMngr.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/tables/CFldRef.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "SOURCE/shell/KonfigFile.h"

#include <cctype>
#include <cstring>
#include <string>

using namespace imextext;

namespace {

bool Below(int32_t version, const char* step)
{
    return !VersionAtLeast(version, step);
}

// Files before 6.8 kept prefix, postfix, title and two options in the 52
// bytes at 52 and the factor at 14 with its switch at 12.
void SplitOldFieldBlock(unsigned char* fld)
{
    unsigned char old[52];
    std::memcpy(old, fld + FLD_TITLE_AT, sizeof old);
    unsigned char* opts = fld + FLD_OPTIONS_AT;
    std::memcpy(opts, old, 16);
    std::memcpy(opts + 16, old + 16, 16);
    std::memset(fld + FLD_TITLE_AT, 0, FLD_TITLE_SIZE);
    std::memcpy(fld + FLD_TITLE_AT, old + 32, 16);
    std::memcpy(opts + 32, old + 48, 2);
    std::memcpy(opts + 34, old + 50, 2);
    float factor = GetF32(fld, FLD_OLDFACTOR_AT);
    // A factor never set is no factor: values stay as they are.
    if (factor == 0.0f)
        factor = 1.0f;
    else if (GetI16(fld, FLD_OLDSWITCH_AT) != 0 && factor != 1.0f)
        factor = -1.0f;
    PutF32(opts, FOPT_MULTIPLY_AT, factor);
}

// The open table of element type Typ in the network, null without one.
CDbObj* OpenTypeTable(int Typ)
{
    CKyxObjArr* mngr = gNetzMngr && Typ >= 1 && Typ <= gNetzMngr->mMaxObj ? gNetzMngr->mObjects[size_t(Typ)]
                                                                           : nullptr;
    return mngr && mngr->HasDB() ? mngr->DB() : nullptr;
}

// Files before 5.0 named a field by its number (byte 0) in the table of
// the element type with the table's tag. The field reference takes the
// name and number of that column. False when the number cannot be named:
// the type's table is not open or has no such column.
bool NameOldField(unsigned char* fld, const char* idTag)
{
    const int number = fld[FLD_OLDNUMBER_AT];
    if (number == 0)
        return true;
    const int typ = GetMngrIndex(idTag, 0);
    CDbObj* table = OpenTypeTable(typ);
    CFldRef ref;
    if (!table || number > table->FldCount() || ref.SetByNo(uint16_t(typ), int16_t(number)) != 0)
        return false;
    std::memset(fld + FLD_FLDREF_AT, 0, FLD_FLDREF_SIZE);
    PutText(fld, FLD_FLDREF_AT, FLD_FLDREF_NAME_SIZE, ref.Name());
    PutI16(fld, FLD_FLDREF_AT + int(FLD_FLDREF_NAME_SIZE), ref.FldNo());
    return true;
}

void ConvertField(unsigned char* fld, int32_t version)
{
    if (!Below(version, "6.8") && Below(version, "8.0"))
        std::memmove(fld + FLD_OPTIONS_AT, fld + 68, FLD_OPTIONS_SIZE);
    if (Below(version, "6.8"))
        SplitOldFieldBlock(fld);
}

std::string Printable(const unsigned char* bytes, size_t n)
{
    std::string text(reinterpret_cast<const char*>(bytes), n);
    for (char& c : text)
        if (!std::isprint(static_cast<unsigned char>(c)))
            c = '.';
    return text;
}

// The table's type found again from its stored tag. The tag field need
// not end in a NUL: it is read as at most 16 characters, and written back
// only when the step filled it in. A tag this program does not know keeps
// the stored number, so that the table is written back as it was read;
// every use of the tables resolves the types first and finds none there.
void ResolveTableType(unsigned char* rec, int32_t version)
{
    char tag[TAB_IDTAG_SIZE + 1] = {};
    std::memcpy(tag, rec + TAB_IDTAG_AT, TAB_IDTAG_SIZE);
    const std::string stored = tag;
    auto typ = uint16_t(GetI16(rec, TAB_TYP_AT));
    ResolveStoredMngrIndex(0, version, typ, tag, sizeof tag);
    if (typ != 0)
        PutI16(rec, TAB_TYP_AT, typ);
    if (stored != tag) {
        std::memset(rec + TAB_IDTAG_AT, 0, TAB_IDTAG_SIZE);
        std::memcpy(rec + TAB_IDTAG_AT, tag, strnlen(tag, TAB_IDTAG_SIZE));
    }
}

} // namespace

void ConvertTextTable(unsigned char* Rec, int32_t Version)
{
    unsigned char* opts = Rec + TAB_OPTIONS_AT;
    const bool typed = GetI16(Rec, TAB_TYP_AT) != 0;
    if (Below(Version, "6.8") && typed)
        PutI16(opts, OPT_SEARCH_AT, GetI16(Rec, TAB_STRICT_TAG_AT));
    if (Below(Version, "6.9") && typed && GetI16(opts, OPT_SEARCH_AT) != 0)
        PutI16(opts, OPT_APPEND_AT, 1);
    if (Below(Version, "9.2")) {
        Rec[TAB_STRICT_TAG_AT] = 0;
        Rec[TAB_STRICT_TAG_AT + 1] = 0;
    }
}

int AfterTextConfigRead(CIMEXConfig& Tables, int32_t Version)
{
    int unnamed = 0;
    for (int t = 0; t < Tables.Count(); ++t) {
        auto* rec = static_cast<unsigned char*>(Tables.Data(t));
        ResolveTableType(rec, Version);
        if (gTraceLevel > 1)
            TraceMsg(2, "\nTEXT-Import Def %d: %s\n", t, Printable(rec, TAB_TEXT_TABLE_SIZE).c_str());
        const std::string idTag = GetText(rec, TAB_IDTAG_AT, TAB_IDTAG_SIZE);
        auto* fields = dynamic_cast<CIMEXTableDef*>(Tables.StructArr(t));
        for (int f = 0; fields && f < fields->Count(); ++f) {
            auto* fld = static_cast<unsigned char*>(fields->Data(f));
            if (Below(Version, "5.0") && !NameOldField(fld, idTag.c_str())) {
                TraceMsg(0, "TEXT-Import Def %d: field %d names column %d of \"%s\", whose table is not open\n", t, f,
                         fld[FLD_OLDNUMBER_AT], idTag.c_str());
                ++unnamed;
            }
            ConvertField(fld, Version);
            if (gTraceLevel > 1)
                TraceMsg(2, "   Fld %d: %s\n", f, Printable(fld, IMEXTEXTFLD_REC_SIZE).c_str());
        }
    }
    return unnamed;
}

void BeforeTextConfigWrite(CIMEXConfig& Tables)
{
    for (int t = 0; t < Tables.Count(); ++t) {
        auto* rec = static_cast<unsigned char*>(Tables.Data(t));
        // A type this program does not know keeps the tag it was stored
        // with, so that the table finds its type again elsewhere.
        const int typ = GetI16(rec, TAB_TYP_AT);
        const char* tag = typ > 0 ? MngrIDTag(typ) : "";
        if (*tag && std::strcmp(tag, "???") != 0)
            PutText(rec, TAB_IDTAG_AT, TAB_IDTAG_SIZE, tag);
    }
}
