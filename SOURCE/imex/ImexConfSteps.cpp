// The version steps of the import/export configuration records.
#include "SOURCE/imex/ImexConfSteps.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/BinaryIO.h"
#include "SOURCE/base/KeptBlock.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/conflists/FltCondConvert.h"
#include "SOURCE/imex/ImexConfList.h"
#include "SOURCE/imex/ImexTableDefs.h"
#include "SOURCE/imex/ImexTextRecords.h"
#include "SOURCE/imex/ImexTextSteps.h"

#include <cstring>

using imextext::GetI16;
using imextext::GetI32;
using imextext::PutF32;
using imextext::PutI16;
using imextext::PutI32;

namespace {

// Places in a configuration record.
constexpr int kStampsAt[] = {IMEXNET_CREATEDBY_AT, IMEXNET_CREATEDAT_AT, IMEXNET_CHANGEDBY_AT,
                             IMEXNET_CHANGEDAT_AT};
// Where the record's tail from the description on lay before 9.8.
constexpr int kOldTailAt = 644;
constexpr int kOldFileNameAt = 106;
constexpr size_t kFileNameSize = IMEXNET_LONG_TEXT;
// The address slot of a table record's field list.
constexpr int kTableListPtrAt = 32;
constexpr size_t kImexTableOptionsSize = 1792;
// Files of this version need no step.
constexpr const char* kCurrentVersion = "B.1";

bool Below(int32_t version, const char* step)
{
    return !VersionAtLeast(version, step);
}

// The description and the four stamps cleared where a record of this
// version keeps them: before 9.8 the record's tail, which holds them, lay
// at 644 and reaches its place only in the step of 9.8.
void ClearTexts(unsigned char* rec, int32_t version)
{
    const int shift = Below(version, "9.8") ? kOldTailAt - IMEXNET_DESCRIPTION_AT : 0;
    std::memset(rec + IMEXNET_DESCRIPTION_AT + shift, 0, IMEXNET_DESCRIPTION_SIZE);
    for (int at : kStampsAt)
        std::memset(rec + at + shift, 0, IMEXNET_SHORT_TEXT);
}

// The steps of one configuration record, oldest first.
void ConvertRecord(unsigned char* rec, int32_t version)
{
    if (Below(version, "7.3"))
        ClearTexts(rec, version);
    if (Below(version, "8.0"))
        SetImexConfOptionDefaults(rec);
    if (Below(version, "9.4"))
        PutI32(rec, IMEXNET_NETREDUCT_AT, GetI32(rec, 432));
    if (Below(version, "9.8")) {
        MoveAndClear(rec + IMEXNET_DESCRIPTION_AT, rec + kOldTailAt, 982);
        std::memset(rec + 432, 0, 28);
    }
    if (Below(version, "A.3")) {
        unsigned char* reorg = rec + IMEXNET_REORG_AT;
        PutI16(reorg, 0, GetI16(rec, 2272));
        PutI16(reorg, 2, GetI16(rec, 2274));
        PutI32(reorg, 8, GetI32(rec, 606));
        PutI32(reorg, 12, GetI16(rec, 604));
        std::memset(reorg + 16, 0, 32);
        std::memcpy(reorg + 16, rec + 436, strnlen(reinterpret_cast<const char*>(rec) + 436, 24));
    }
    if (Below(version, "A.4")) {
        const int kind = GetI16(rec, IMEXCONF_KIND_AT);
        if (kind == IMEXKIND_TEXT)
            std::memcpy(rec + IMEXNET_FILENAME_AT, rec + kOldFileNameAt, kFileNameSize);
        else if (kind == IMEXKIND_SHAPE || kind == IMEXKIND_MAPINFO || kind == IMEXKIND_DBF)
            std::memcpy(rec + IMEXNET_DBF_FILENAME_AT, rec + kOldFileNameAt, kFileNameSize);
    }
    std::memset(rec + IMEXNET_LISTPTR_AT, 0, 4);
}

// Where the table options lay before A.4, by the table's kind.
int OldTableOptionsAt(int kind)
{
    switch (kind) {
    case IMEXKIND_TEXT:
        return 338;
    case IMEXKIND_SHAPE:
    case IMEXKIND_MAPINFO:
    case IMEXKIND_DBF:
        return 182;
    default:
        return -1;
    }
}

// Whether the tables of a configuration read from a file of this version
// still need a conversion that could not be done: the fields of text
// tables before 5.0, named by a column number, when the type's table was
// not open to name them. Every kind converts its records while they are
// read.
bool KindStepsNeeded(CIMEXConfig& tables, int32_t version)
{
    const auto* text = dynamic_cast<const CIMEXTEXTConfig*>(&tables);
    return text && Below(version, "5.0") && text->UnnamedOldFields() > 0;
}

// A field's options: the moves of 9.8 and B.0. Fields older than 9.8 are
// first brought into the layout of 9.8 to A.x (replacements at 188, date
// block at 316), which the step of B.0 then takes to their places.
void ConvertFieldOptions(unsigned char* opts, int32_t version)
{
    if (Below(version, "9.8")) {
        MoveAndClear(opts + 316, opts + 156, 38);
        MoveAndClear(opts + 188, opts + 108, 48);
    }
    if (Below(version, "B.0")) {
        MoveAndClear(opts + 1084, opts + 316, 44);
        for (int n = 7; n >= 0; --n)
            MoveAndClear(opts + 572 + 64 * n, opts + 188 + 16 * n, 16);
        for (int n = 7; n >= 1; --n)
            MoveAndClear(opts + 60 + 64 * n, opts + 60 + 16 * n, 16);
    }
}

// Table No of a configuration of this kind and its fields. The options
// move to their place of A.4 first, so that every later step finds them
// where the kind keeps them now.
void ConvertTable(CIMEXConfig& tables, int no, int kind, int32_t version)
{
    auto* rec = static_cast<unsigned char*>(tables.Data(no));
    const int oldAt = OldTableOptionsAt(kind);
    unsigned char* opts = tables.TableOptions(no);
    if (!rec || !opts)
        return;
    if (Below(version, "A.4") && oldAt >= 0)
        MoveAndClear(opts, rec + oldAt, kImexTableOptionsSize);
    if (Below(version, "9.8")) {
        MoveAndClear(opts + 1780, opts + 406, 12);
        MoveAndClear(opts + 1610, opts + 304, 102);
    }
    ConvertFltConds88(opts + 40, 5, Below(version, "9.8") ? 0 : 182, version);
    if (kind == IMEXKIND_TEXT)
        ConvertTextTable(rec, version);
    std::memset(rec + kTableListPtrAt, 0, 4);
    auto* fields = dynamic_cast<CIMEXTableDef*>(tables.StructArr(no));
    for (int f = 0; fields && f < fields->Count(); ++f)
        if (unsigned char* fieldOpts = fields->FldOptions(f))
            ConvertFieldOptions(fieldOpts, version);
}

} // namespace

void MoveAndClear(unsigned char* Dest, unsigned char* Src, size_t N)
{
    if (!Dest) {
        AssertFailed("pDest != NULL", __FILE__, __LINE__);
        return;
    }
    if (!Src) {
        AssertFailed("pSrc != NULL", __FILE__, __LINE__);
        return;
    }
    if (!(Dest > Src)) {
        AssertFailed("pDest > pSrc", __FILE__, __LINE__);
        return;
    }
    std::memmove(Dest, Src, N);
    std::memset(Src, 0, size_t(Dest - Src));
}

void SetImexConfOptionDefaults(unsigned char* Rec)
{
    PutI16(Rec, IMEXNET_HIPOL_ON_AT, 0);
    PutI16(Rec, IMEXNET_POSTPROCESS_AT, 1);
    PutI16(Rec, IMEXNET_ASSIGN_ON_AT, 0);
    PutF32(Rec, IMEXNET_ASSIGN_AT, 1.0f);
    PutF32(Rec, IMEXNET_ASSIGN_AT + 4, 1.0f);
    const int32_t rest[] = {-1, 1, 1, 1, 0, 0};
    for (int k = 0; k < 6; ++k)
        PutI32(Rec, IMEXNET_ASSIGN_AT + 8 + 4 * k, rest[k]);
    PutI16(Rec, IMEXNET_RETURNNET_ON_AT, 0);
    PutI16(Rec, IMEXNET_DISTRIB2_ON_AT, 0);
}

int ConvertImexConfigs(CIMEXConfList& List, int32_t Version)
{
    int result = 0;
    for (int i = 0; i < List.Count(); ++i) {
        auto* rec = static_cast<unsigned char*>(List.Data(i));
        const int kind = List.Kind(i);
        auto* tables = dynamic_cast<CIMEXConfig*>(List.StructArr(i));
        if (!tables || (tables->Count() > 0 && KindStepsNeeded(*tables, Version))) {
            TraceMsg(0, "gIMEXConfList: the tables of \"%s\" (kind %d, version %s) need conversions of their kind, "
                        "which could not be done (fields named by a column number of a table that is not open); "
                        "they stay as read\n",
                     List.Name(i), kind, VersionText(Version).c_str());
            result = -1;
            ConvertRecord(rec, Version);
            continue;
        }
        ConvertRecord(rec, Version);
        for (int t = 0; t < tables->Count(); ++t)
            ConvertTable(*tables, t, kind, Version);
    }
    return result;
}

int CIMEXConfList::ReadWrite(int Write, CBinFile& File, int32_t Version)
{
    if (Write && mHeldUnconverted) {
        TraceMsg(0, "%s: configurations of an older file could not be brought over whole; the list is not "
                    "written\n",
                 mName);
        return -1;
    }
    // Entries added to a list (its saved copy is kept meanwhile) join what
    // it held.
    const bool held = HasSaveData() && mHeldUnconverted;
    const int result = CStructArrDlg::ReadWrite(Write, File, Version);
    if (Write || result != 0)
        return result;
    const bool refused = !VersionAtLeast(Version, kCurrentVersion) && ConvertImexConfigs(*this, Version) != 0;
    mHeldUnconverted = refused || held;
    return 0;
}

int CIMEXConfList::ReadDiscard(int Write, CBinFile& File, int32_t Version)
{
    const bool held = mHeldUnconverted;
    const int result = CStructArrDlg::ReadDiscard(Write, File, Version);
    mHeldUnconverted = held;
    return result;
}
