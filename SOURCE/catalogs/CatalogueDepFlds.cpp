// The dependent fields of the pipe-type and cable catalogues and the copy
// of a catalogue record's dependent fields into an element's record.
#include "SOURCE/catalogs/TypeTableList.h"

#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/objects/GraficObjwDB.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/tables/CDbObj.h"
#include "SOURCE/tables/CFldMap.h"
#include "SOURCE/tables/CFldRef.h"
#include "SOURCE/tables/CKyxDbObj.h"

#include <cstring>
#include <strings.h>

namespace {

constexpr int kAnyType = 0;
constexpr int kNoMapEntry = -1;

// One dependent field: catalogue column ListFld (from 1) fills, for
// element type Typ (kAnyType: every type), either the field-map entry
// MapEntry or the column named Column. Mode 0 always writes, 1 never, 2
// only an empty element value.
struct DepFld {
    int16_t ListFld;
    int16_t Typ;
    int MapEntry;
    const char* Column;
    int Mode;
};

constexpr DepFld kPipeTypeFlds[] = {
    {1, 2, CFldMap::kDn, nullptr, 0},         {1, 38, CFldMap::kDn, nullptr, 0},
    {3, 2, kNoMapEntry, "PN", 0},             {5, 2, kNoMapEntry, "WANDDICKE", 0},
    {12, 2, CFldMap::kWdZahl, nullptr, 0},    {6, kAnyType, CFldMap::kDm, nullptr, 0},
    {2, 2, CFldMap::kMaterial, nullptr, 0},   {2, 38, CFldMap::kMaterial, nullptr, 0},
    {9, kAnyType, CFldMap::kRau, nullptr, 2}, {9, 2, kNoMapEntry, "RAUNOMI", 2},
    {3, 38, kNoMapEntry, "PN", 0},            {5, 38, kNoMapEntry, "WANDDICKE", 0},
};

constexpr DepFld kCableTypeFlds[] = {
    {4, 2, kNoMapEntry, "R1", 0},  {6, 2, kNoMapEntry, "X1", 0},        {8, 2, kNoMapEntry, "C1", 0},
    {5, 2, kNoMapEntry, "R0", 0},  {7, 2, kNoMapEntry, "X0", 0},        {9, 2, kNoMapEntry, "C0", 0},
    {10, 2, kNoMapEntry, "ID", 0}, {11, 2, kNoMapEntry, "TANDELTA", 0}, {12, 2, kNoMapEntry, "UN", 0},
};

struct DepFldList {
    const DepFld* Flds;
    size_t Count;
};

DepFldList DepFldsOf(const char* idTag)
{
    if (std::strcmp(idTag, "PIPETYPE") == 0)
        return {kPipeTypeFlds, std::size(kPipeTypeFlds)};
    if (std::strcmp(idTag, "CABLETYPE") == 0)
        return {kCableTypeFlds, std::size(kCableTypeFlds)};
    return {nullptr, 0};
}

// The element field of a dependent field for the object: its manager's
// field-map entry, else a reference by column name kept in Own.
CFldRef* ElementField(const DepFld& dep, CGraficObjwDB* obj, CFldRef& own)
{
    if (dep.MapEntry == kNoMapEntry) {
        own = CFldRef(dep.Column);
        return &own;
    }
    CKyxObjArr* mngr = obj->Manager();
    return mngr && mngr->mFldMap ? &(*mngr->mFldMap)[dep.MapEntry] : nullptr;
}

bool IsBlankValue(const char* text)
{
    for (; *text; ++text)
        if (!std::strchr(" .\t\r\n", *text))
            return false;
    return true;
}

// Whether the field may be written in its mode: mode 2 only over an empty
// value (0 in a numeric column, blanks or dots in a text column).
bool MustWrite(CGraficObjwDB* obj, CFldRef& fld, bool numeric, int mode)
{
    if (mode == 1)
        return false;
    if (mode != 2)
        return true;
    if (numeric)
        return obj->dGetFld(fld) == 0.0;
    char text[256];
    return IsBlankValue(obj->GetStr(fld, text));
}

int CopyDepFlds(const DepFldList& list, CDbObj& cat, CGraficObjwDB* obj, const char* idTag)
{
    const int typ = obj->MngrIndex();
    CDbObj* elem = obj->DB();
    for (size_t i = 0; i < list.Count; ++i) {
        const DepFld& dep = list.Flds[i];
        if (dep.Typ != kAnyType && dep.Typ != typ)
            continue;
        if (dep.ListFld > cat.FldCount()) {
            TraceMsg(0, "Catalogue %s: dependent field %zu needs catalogue column %d, the table has %d\n", idTag, i,
                     dep.ListFld, cat.FldCount());
            return -1;
        }
        CFldRef own;
        CFldRef* fld = ElementField(dep, obj, own);
        const int16_t col = fld ? elem->CheckFldRef(*fld) : 0;
        if (col <= 0)
            continue;
        const bool numeric = elem->FldTyp(col) == 'N';
        if (!MustWrite(obj, *fld, numeric, dep.Mode))
            continue;
        char text[256];
        if (numeric && cat.FldTyp(dep.ListFld) == 'N')
            obj->SetDouble(*fld, cat.GetDouble(dep.ListFld));
        else
            obj->SetStr(*fld, TrimBlanks(cat.GetText(dep.ListFld, text)));
    }
    return 0;
}

// Opens the catalogue read-only into Cat; 0, or -1 with a trace line.
int OpenCatalogue(const CTypeTableDef& def, CDbObj& cat)
{
    char path[512];
    def.GetFileName(path);
    if (!path[0] || cat.Open(path, 1) != 0) {
        TraceMsg(0, "Catalogue %s: table \"%s\" cannot be read\n", def.mIDTag, path);
        return -1;
    }
    return 0;
}

int CopyRecord(const CTypeTableDef& def, CDbObj& cat, int recNo, CGraficObjwDB* obj)
{
    const DepFldList list = DepFldsOf(def.mIDTag);
    if (list.Count == 0)
        return 0;
    if (!obj || !obj->HasDB() || !obj->DB()->HasFile()) {
        TraceMsg(0, "Catalogue %s: record %d not copied, the object has no record\n", def.mIDTag, recNo);
        return -1;
    }
    if (recNo < 0 || recNo >= cat.RecCount() || cat.ReadRec(recNo) < 0) {
        TraceMsg(0, "Catalogue %s: record %d not in \"%s\" (%d records)\n", def.mIDTag, recNo, cat.Path(),
                 int(cat.RecCount()));
        return -1;
    }
    return CopyDepFlds(list, cat, obj, def.mIDTag);
}

} // namespace

int CTypeTableDef::CopyToObj(int RecNo, CGraficObjwDB* Obj, WINDOW Dlg)
{
    if (Dlg != NULL_WIN) {
        TraceMsg(0, "Catalogue %s: record %d not copied, dialog controls cannot be filled yet\n", mIDTag, RecNo);
        return -1;
    }
    CDbObj cat;
    if (OpenCatalogue(*this, cat) != 0)
        return -1;
    return CopyRecord(*this, cat, RecNo, Obj);
}

int CTypeTableDef::CopyCurEntry(CGraficObjwDB* Obj)
{
    if (mCurEntry[0] == '\0')
        return 0;
    CDbObj cat;
    if (OpenCatalogue(*this, cat) != 0)
        return -1;
    const int32_t count = cat.RecCount();
    char key[256];
    for (int32_t rec = 0; mIDFld > 0 && mIDFld <= cat.FldCount() && rec < count; ++rec) {
        if (cat.ReadRec(rec) < 0 || cat.GetDel())
            continue;
        if (strcasecmp(TrimBlanks(cat.GetText(mIDFld, key)), mCurEntry) == 0)
            return CopyRecord(*this, cat, rec, Obj);
    }
    TraceMsg(0, "Catalogue %s: entry \"%s\" not in \"%s\"\n", mIDTag, mCurEntry, cat.Path());
    return -1;
}
