// Record conversion between two table structures through a field mapping.
#include "SOURCE/netfiles/DbfRebuild.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/netfiles/DbfStructCompare.h"
#include "SOURCE/objects/ClientID.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/ElementMngr.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>

namespace {

constexpr const char* kIdFieldName = "ZOLVEXID";
constexpr const char* kNodeNameField = "KNAM";

// A field's text; one field holds at most kDbfMaxFldLen characters.
using FieldText = char[kDbfMaxFldLen + 1];

bool IsNumber(const fld_des& f)
{
    return f.fld_type == NUMFLD;
}

// Copies field From of Src as text into field To of Dst (the engine cuts
// or pads it). A field the engine cannot read is not written.
void CopyText(dfile* Dst, int To, dfile* Src, int From)
{
    FieldText text = {};
    if (dbgetfld(Src, 0, From, text) == 0)
        dbputfld(Dst, 0, To, text);
}

// The value of a source field as a number: a number field directly, any
// other field from its text with commas read as points, where a text of a
// single "true" character counts as 1.
double SourceNumber(dfile* Old, int From)
{
    double value = 0.0;
    if (IsNumber(Old->fields[size_t(From)])) {
        if (dbgetfld(Old, 1, From, &value) != 0)
            return 0.0;
        return value;
    }
    FieldText text = {};
    if (dbgetfld(Old, 0, From, text) != 0)
        return 0.0;
    if (std::strlen(text) == 1 && CDbObj::IsTrueChar(text[0]))
        return 1.0;
    StrReplaceChar(text, ',', '.');
    return std::atof(text);
}

// A field with a source whose format differs and of which one is numeric.
void ConvertValue(dfile* New, int To, dfile* Old, int From)
{
    const fld_des& src = Old->fields[size_t(From)];
    const double value = SourceNumber(Old, From);
    if (IsNumber(New->fields[size_t(To)])) {
        if (IsNumber(src) || value != 0.0)
            dbputfld(New, 1, To, &value);
        else
            dbputfld(New, 0, To, "");
        return;
    }
    char printed[80];
    std::snprintf(printed, sizeof printed, src.val_fmt, value);
    dbputfld(New, 0, To, TrimBlanks(printed));
}

// A new identifier for object RecNo + 1 of the type; a node whose old
// table has a name gets the node type's tag and that name.
void NewIdentifier(dfile* New, int To, dfile* Old, int Typ, int32_t RecNo)
{
    char id[kDbfMaxFldLen + 64] = {};
    const int nameNo = Typ == KNOMNGR ? FindDbfField(Old, kNodeNameField) : -1;
    FieldText name = {};
    if (nameNo > 0 && dbgetfld(Old, 0, nameNo, name) == 0 && gElementMngr && gElementMngr->HasDesc(KNOMNGR))
        std::snprintf(id, sizeof id, "%s %s", gElementMngr->Get(KNOMNGR)->IDTag(), TrimBlanks(name));
    else
        MakeUniqueIDName(id, uint16_t(Typ), RecNo + 1);
    dbputfld(New, 0, To, id);
}

// A field without a source.
void FillUnmatched(dfile* New, int To, dfile* Old, dfile* Defaults, int Typ, int32_t RecNo, int BlankNew)
{
    if (Typ != 0 && strcasecmp(New->fields[size_t(To)].name, kIdFieldName) == 0) {
        NewIdentifier(New, To, Old, Typ, RecNo);
        return;
    }
    if (Defaults && Defaults->num_recs > 0 && uint32_t(To) <= Defaults->num_flds) {
        CopyText(New, To, Defaults, To);
        return;
    }
    if (BlankNew)
        dbputfld(New, 0, To, "");
}

} // namespace

int ConvertDbfRecord(dfile* New, dfile* Old, const FldMatch* Map, dfile* Defaults, int Typ, int32_t RecNo,
                     int BlankNew, int OnlyMarked)
{
    if (!New || !Old || !Map || !New->HasFields() || !Old->HasFields()) {
        AssertFailed("New && Old && Map", __FILE__, __LINE__);
        return -1;
    }
    int result = 0;
    const uint32_t n = std::min<uint32_t>(New->num_flds + 1, uint32_t(New->fields.size()));
    for (uint32_t i = 0; i < n; ++i) {
        const FldMatch& m = Map[i];
        const int to = int(i);
        if (m.SrcNo < 0) {
            FillUnmatched(New, to, Old, Defaults, Typ, RecNo, BlankNew);
            continue;
        }
        if (OnlyMarked && !m.Selected)
            continue;
        if (CheckFldNo(Old, m.SrcNo, 1) != 0) {
            // A mapping made for another structure: reading past the
            // source's fields would copy foreign bytes.
            ReportInternalError("Map[i].SrcNo <= Old->num_flds", m.SrcNo, Old->file_name, __FILE__, __LINE__);
            result = -1;
            continue;
        }
        const bool anyNumber = IsNumber(New->fields[i]) || IsNumber(Old->fields[size_t(m.SrcNo)]);
        if (m.FmtDiffers == 0 || !anyNumber)
            CopyText(New, to, Old, m.SrcNo);
        else
            ConvertValue(New, to, Old, m.SrcNo);
    }
    return result;
}
