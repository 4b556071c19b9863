// The new structure of a rebuilt table: the master's columns, the old
// table's extra columns and wider formats, the missing client companion
// columns, and the widths a compaction asks for.
#include "SOURCE/base/Assert.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/conflists/StandardFlds.h"
#include "SOURCE/netfiles/CompactState.h"
#include "SOURCE/netfiles/DbfRebuild.h"
#include "SOURCE/netfiles/DbfStructCompare.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/ElementMngr.h"
#include "SOURCE/tables/CFldMap.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

constexpr uint32_t kHeaderBytes = 32;

int IntDigits(const fld_des& f)
{
    return f.dec_pos > 0 ? f.width - (f.dec_pos + 1) : f.width;
}

CFldMap* TypeFldMap(int Typ)
{
    if (Typ <= 0 || !gElementMngr || !gElementMngr->HasDesc(uint16_t(Typ)))
        return nullptr;
    return gElementMngr->Get(uint16_t(Typ))->FldMap();
}

// The wider of the master's and the old column's format, by integer
// digits and decimals.
void WidenToOld(dfile* New, int No, const fld_des& Old)
{
    const fld_des& now = New->fields[size_t(No)];
    if (now.width >= Old.width && now.dec_pos >= Old.dec_pos)
        return;
    const int dec = std::max<int>(now.dec_pos, Old.dec_pos);
    const int digits = std::max(IntDigits(now), IntDigits(Old));
    const int len = digits + (dec > 0 ? dec + 1 : 0);
    TraceMsg(1, "%s: Feld %s von %c%d.%d auf %c%d.%d erweitert\n", New->file_name, now.name, now.fld_type,
             int(now.width), int(now.dec_pos), Old.fld_type, len, dec);
    dbfldset(New, No, nullptr, Old.fld_type, len, dec);
}

// The compaction's width of column No, by the compaction choice.
void CompactWidth(dfile* New, int No, const std::map<std::string, int>* Lens)
{
    const fld_des& f = New->fields[size_t(No)];
    const auto known = Lens ? Lens->find(f.name) : std::map<std::string, int>::const_iterator{};
    const bool isKnown = Lens && known != Lens->end();
    if (gCompactChoice == 0) {
        if (isKnown && known->second > f.width) {
            TraceMsg(1, "%s: Truncating fldLen of Fld %s from %d to %d\n", New->file_name, f.name, int(f.width),
                     known->second);
            dbfldset(New, No, nullptr, 0, known->second, -1);
        }
    } else if (gCompactChoice == 1) {
        const int minLen = isKnown ? known->second : f.fld_type == NUMFLD ? f.dec_pos + 2 : 1;
        if (minLen < f.width) {
            TraceMsg(1, "%s: Truncating fldLen of Fld %s from %d to minlen %d\n", New->file_name, f.name,
                     int(f.width), minLen);
            dbfldset(New, No, nullptr, 0, minLen, -1);
        }
    }
}

} // namespace

int CopyMasterStruct(dfile* New, const dfile* Master)
{
    if (!New || !Master || !Master->HasFields()) {
        AssertFailed("New && Master", __FILE__, __LINE__);
        return -1;
    }
    if (dbfalloc(New, int(Master->num_flds), int(MAXRECSIZE)) != 0)
        return -1;
    std::snprintf(New->file_name, sizeof New->file_name, "%s", "<New Struct>");
    for (uint32_t i = 1; i <= Master->num_flds; ++i) {
        const fld_des& f = Master->fields[i];
        if (dbfldtake(New, int(i), f.name, f.fld_type, f.width, f.dec_pos) != 0)
            return -1;
    }
    New->mode = 'w';
    TraceMsg(1, "%d Masterdatei-Felder \xDC" "bertragen\n", int(Master->num_flds));
    return 0;
}

int AppendDbfField(dfile* Dbf, const fld_des& Field)
{
    if (!Dbf || Dbf->fields.size() != size_t(Dbf->num_flds) + 1) {
        AssertFailed("(*dbf->fields)[dbf->num_flds + 1] = (fld_des *) malloc(sizeof(fld_des))", __FILE__,
                     __LINE__);
        return -1;
    }
    fld_des f = Field;
    f.rec_pos = int32_t(Dbf->rec_size);
    Dbf->fields.push_back(f);
    Dbf->rec_size += uint32_t(f.width);
    ++Dbf->num_flds;
    Dbf->hdr_size += kHeaderBytes;
    if (Dbf->record.size() < size_t(Dbf->rec_size) + 1)
        Dbf->record.resize(size_t(Dbf->rec_size) + 1, '\0');
    TraceMsg(1, "Unbekanntes Feld %s an Position %d von %s hinzugef\xFCgt\n", f.name, int(Dbf->num_flds),
             Dbf->file_name);
    return 0;
}

int AddIdField(dfile* Dbf, int Entry)
{
    const CDefaultFldDef* def = GetDefaultFldDefOfMapFld(Entry);
    if (!def) {
        AssertFailed("myFldDef", __FILE__, __LINE__);
        return -1;
    }
    fld_des f;
    std::snprintf(f.name, sizeof f.name, "%.*s", int(sizeof f.name) - 1, def->Ref.Name());
    f.fld_type = def->DbTyp;
    if (AppendDbfField(Dbf, f) != 0)
        return -1;
    return dbfldset(Dbf, int(Dbf->num_flds), nullptr, def->DbTyp, def->Len, def->Dec) == 0 ? 0 : -1;
}

int DeleteDbfField(dfile* Dbf, int Position)
{
    if (!Dbf || Position < 1 || uint32_t(Position) > Dbf->num_flds || Dbf->fields.size() <= Dbf->num_flds) {
        AssertFailed("Position <= dbf->num_flds", __FILE__, __LINE__);
        return -1;
    }
    const fld_des gone = Dbf->fields[size_t(Position)];
    TraceMsg(1, "Feld %s an Position %d wird in %s gel\xF6scht\n", gone.name, Position, Dbf->file_name);
    for (size_t k = size_t(Position) + 1; k < Dbf->fields.size(); ++k)
        Dbf->fields[k].rec_pos -= gone.width;
    Dbf->rec_size -= uint32_t(gone.width);
    Dbf->fields.erase(Dbf->fields.begin() + Position);
    --Dbf->num_flds;
    Dbf->hdr_size -= kHeaderBytes;
    return 0;
}

int MergeOldFields(dfile* New, const dfile* Old, int Typ, int NoWiden)
{
    if (!New || !Old || !Old->HasFields()) {
        AssertFailed("New && Old", __FILE__, __LINE__);
        return -1;
    }
    for (uint32_t i = 1; i <= Old->num_flds && i < Old->fields.size(); ++i) {
        const fld_des& old = Old->fields[i];
        const int no = FindDbfField(New, old.name);
        if (no < 0) {
            if (!gAllObjFldLenMap.empty())
                TraceMsg(1, "%s: Feld %s entf\xE4llt\n", Old->file_name, old.name);
            else if (AppendDbfField(New, old) != 0)
                return -1;
            continue;
        }
        if (!NoWiden && New->fields[size_t(no)].fld_type == old.fld_type)
            WidenToOld(New, no, old);
    }
    CheckIdFields(Typ, New, 1);
    return 0;
}

int AdjustFieldLens(dfile* New, int Typ)
{
    CFldMap* map = TypeFldMap(Typ);
    if (!New || gCompactIdLen == 0 || !gNetzMngr || !map)
        return 0;
    const auto found = gAllObjFldLenMap.find(Typ);
    const std::map<std::string, int>* lens = found != gAllObjFldLenMap.end() ? &found->second : nullptr;
    for (int i = 1; i <= int(New->num_flds); ++i) {
        const fld_des& f = New->fields[size_t(i)];
        const int wanted = IdFieldMinLen(f.name, *map, gCompactIdLen, gCompactNameLen);
        if (wanted > f.width) {
            TraceMsg(1, "%s: extending fldLen of Fld %d from %d to %d\n", New->file_name, i, int(f.width), wanted);
            dbfldset(New, i, nullptr, 0, wanted, -1);
        } else if (lens && !lens->count(f.name) && gCompactDelUnused) {
            if (DeleteDbfField(New, i) != 0)
                return -1;
            --i;
        } else {
            CompactWidth(New, i, lens);
        }
    }
    TraceMsg(1, "\n");
    return 0;
}
