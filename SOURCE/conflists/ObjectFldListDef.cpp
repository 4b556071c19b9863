// The field-list definitions of an element type: the entries in their
// stored form, their lines and filter, finding entries, reading the
// structure of a DBF file into the list, widening the identifying columns,
// and writing the list's structure as a DBF file, either a new empty one
// or the existing file rewritten with its records.
#include "SOURCE/conflists/ObjectFldListDef.h"
#include "SOURCE/conflists/ObjectFldListDefPrivate.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/FileOps.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/netfiles/DbfStructUpdate.h"
#include "SOURCE/netmodel/ObjectDefs.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/tables/CFldMap.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "SOURCE/tables/Dbf.h"
#include "SOURCE/views/StatusBar.h"
#include "platform/os/Files.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>
#include <strings.h>

namespace {

constexpr int kTxtNotCreated = 2416;
constexpr int kTxtWritten = 2417;
constexpr int kTxtNameUsed = 2607;
// Characters of a stored column name that count.
constexpr size_t kFldNameMaxLen = 30;

// The columns that receive the time and the user of a change when a plain
// table is opened.
const CFldRef LASTMODI("LASTMODI");
const CFldRef USERNAME("USERNAME");

// One column of a file being written.
struct MasterColumn {
    const char* Name;
    char Type;
    int Len;
    int Dec;
};

std::filesystem::path DiskPath(const char* path)
{
    return os::ResolvePathNoCase(os::ToInternalPath(path));
}

// The column of Def as it goes into the master file of kind letter Kind;
// false when the column has no place in that file.
bool ColumnOfKind(const ObjFldDef& Def, const char* Kind, MasterColumn& Col)
{
    const OneObjFld& d = Def.Def.Desc;
    Col = {Def.Name(), d.DbTyp, d.Len, d.Dec};
    if (!Kind || !*Kind || !Def.Kinds[0])
        return true;
    const char* at = std::strchr(Def.Kinds, Kind[0]);
    if (!at)
        return false;
    const size_t j = size_t(at - Def.Kinds);
    if (d.Origin & FLDSTATE_FREEFORMAT) {
        Col.Len = std::max<int>(Col.Len, Def.KindLen[j]);
        Col.Dec = std::max<int>(Col.Dec, Def.KindDec[j]);
    } else if (Def.KindLen[j] != 0) {
        Col.Len = Def.KindLen[j];
        Col.Dec = Def.KindDec[j];
    }
    return true;
}

// The length that the field map asks of a column: IdLength for the object
// and client identifiers, NameLength for the node names, else 0.
int WantedLength(const char* Name, CFldMap& Map, int IdLength, int NameLength)
{
    for (int i : {int(CFldMap::kZolvexID), int(CFldMap::kClientID), int(CFldMap::kClient2ID)}) {
        if (Map[i].Name()[0] && std::strcmp(Map[i].Name(), Name) == 0)
            return IdLength;
    }
    for (int i : {int(CFldMap::kKnoName), int(CFldMap::kEndName)}) {
        if (Map[i].Name()[0] && std::strcmp(Map[i].Name(), Name) == 0)
            return NameLength;
    }
    return 0;
}

// Appends the kind letter to the entry's letters and notes the column's
// format in that kind's master file.
void AddKind(ObjFldDef& Def, char Kind, const OneObjFld& Col)
{
    const size_t n = std::strlen(Def.Kinds);
    if (n + 1 >= sizeof Def.Kinds)
        return;
    Def.Kinds[n] = Kind;
    Def.KindLen[n] = Col.Len;
    Def.KindDec[n] = Col.Dec;
}

} // namespace

// Entry names of 32 bytes, no nested lists or element edit dialog,
// unsorted, unique names, an editor. The kinds start empty.
CObjectFldListDef::CObjectFldListDef(const char* Name)
    : CStructListAndEditDlg(Name, STRUCTARR_NAME_SIZE, kObjFldDefSize, 0, 0, 0, 1, 1)
{
}

CObjectFldListDef::CObjectFldListDef(const CObjectFldListDef& Other)
    : CStructListAndEditDlg(Other), mParentMngrIndex(Other.mParentMngrIndex), mMedia(Other.mMedia)
{
}

CObjectFldListDef& CObjectFldListDef::operator=(const CObjectFldListDef& Other)
{
    if (&Other == this)
        return *this;
    std::memcpy(mName, Other.mName, sizeof mName);
    DropSaveData();
    // Both lists have the same record size, so the copy cannot be refused.
    (void)CopyAll(const_cast<CObjectFldListDef&>(Other));
    mParentMngrIndex = Other.mParentMngrIndex;
    mParentDef = nullptr;
    mMedia = Other.mMedia;
    return *this;
}

void CObjectFldListDef::SetParentDef(CObjectDef* Def)
{
    mParentDef = Def;
    if (Def)
        mParentMngrIndex = Def->mTyp;
    else
        mParentMngrIndex.reset();
}

void CObjectFldListDef::SetParentDef(int CurMngrIndex)
{
    mParentDef = nullptr;
    mParentMngrIndex = CurMngrIndex;
}

const unsigned char* CObjectFldListDef::Rec(int No) const
{
    if (No < 0 || No >= Count()) {
        ReportInternalError("No >= 0 && No < Count()", No, mName, __FILE__, __LINE__);
        return nullptr;
    }
    return mData.data() + size_t(No) * size_t(kObjFldDefSize);
}

std::optional<ObjFldDef> CObjectFldListDef::Fld(int No) const
{
    const unsigned char* r = Rec(No);
    if (!r)
        return std::nullopt;
    ObjFldDef Def;
    LoadObjFldDef(std::span<const uint8_t, kObjFldDefSize>(r, kObjFldDefSize), Def);
    return Def;
}

int CObjectFldListDef::SetFld(int No, const ObjFldDef& Def)
{
    if (!Rec(No))
        return -1;
    StoreObjFldDef(Def, std::span<uint8_t, kObjFldDefSize>(static_cast<uint8_t*>(Data(No)), kObjFldDefSize));
    return 0;
}

std::string_view CObjectFldListDef::StoredName(int No) const
{
    const auto* r = reinterpret_cast<const char*>(mData.data() + size_t(No) * size_t(kObjFldDefSize));
    return {r, strnlen(r, kFldNameMaxLen)};
}

const char* CObjectFldListDef::Name(int No)
{
    InternalError("No Name()", No, __FILE__, __LINE__);
    return "";
}

char* CObjectFldListDef::LineText(char* Buffer, int No)
{
    const std::optional<ObjFldDef> e = Fld(No);
    if (!e) {
        Buffer[0] = 0;
        return Buffer;
    }
    const OneObjFld& d = e->Def.Desc;
    if (e->IsCalc())
        std::snprintf(Buffer, 256, "%02d: %s (Calc)", No + 1, d.Text);
    else
        std::snprintf(Buffer, 256, "%02d: %s (%c %d.%d)", No + 1, d.Text, d.DbTyp, int(d.Len), int(d.Dec));
    return Buffer;
}

int CObjectFldListDef::InitEntry(int No, const char* NewName)
{
    std::optional<ObjFldDef> e = Fld(No);
    if (!e)
        return -1;
    OneObjFld& d = e->Def.Desc;
    d.Ref.Set(NewName ? NewName : "", 0);
    d.Editable = 1;
    d.DbTyp = CHARFLD;
    d.Len = 1;
    std::snprintf(e->Kinds, sizeof e->Kinds, "%s", mMedia.c_str());
    return SetFld(No, *e);
}

int CObjectFldListDef::IsFilteredOut(int No)
{
    const std::optional<ObjFldDef> e = Fld(No);
    if (!e || !mFilter[0])
        return 0;
    const auto Holds = [this](const char* Text) {
        const std::string_view t(Text), f(mFilter);
        for (size_t i = 0; i + f.size() <= t.size(); ++i)
            if (strncasecmp(t.data() + i, f.data(), f.size()) == 0)
                return true;
        return false;
    };
    return Holds(e->Def.Desc.Text) || Holds(e->Name()) ? 0 : 1;
}

int CObjectFldListDef::FindFld(const char* Name, int Except, int Warn) const
{
    if (!Name) {
        AssertFailed("Name", __FILE__, __LINE__);
        return -1;
    }
    for (int i = 0; i < Count(); ++i) {
        if (i != Except && StoredName(i) == Name) {
            if (Warn)
                MessageDlog(GetStr1(kTxtNameUsed), Name);
            return i;
        }
    }
    return -1;
}

CKyxDbObj* CObjectFldListDef::GetDB() const
{
    if (!mParentMngrIndex || *mParentMngrIndex == 0 || !gElementMngr || !gElementMngr->HasDesc(*mParentMngrIndex))
        return nullptr;
    return GetElementDesc(*mParentMngrIndex)->DBIfAny();
}

int CObjectFldListDef::InsertEntry()
{
    return AppendData(nullptr, 1) == 0 ? Count() - 1 : -1;
}

void CObjectFldListDef::MoveEntryTo(int From, int To)
{
    To = std::clamp(To, 0, Count() - 1);
    if (To != From)
        (void)MoveEntry(From, To - From); // both lie within the list
}

int CObjectFldListDef::MergeColumn(CKyxDbObj& Table, int16_t No, const char* Path, const char* Kind)
{
    const OneObjFld* d = Table.FldDesc(No);
    if (!d || (d->Origin & FLDSTATE_VIRTUAL))
        return 0;
    const bool calc = (d->Origin & FLDSTATE_CALC) != 0;
    bool added = false;
    int i = FindFld(d->Ref.Name(), -1, 0);
    if (i < 0) {
        TraceMsg(1, "Adding unknown Field \"%s\"\n", d->Ref.Name());
        if ((i = InsertEntry()) < 0)
            return -1;
        added = true;
    }
    ObjFldDef e = *Fld(i);
    if (calc) {
        if (const ExtractDef* x = Table.CalcDef(No))
            e.Def = *x;
    } else if (e.Def.Desc.DbTyp != d->DbTyp && (e.Def.Desc.DbTyp == NUMFLD || d->DbTyp == NUMFLD) && e.Kinds[0]) {
        if (d->Origin & FLDSTATE_FREEFORMAT)
            MessageDlog("Field typ mismatch! Field %d \"%s\" in\nFile \"%s\" is Typ '%c'. In other files it is '%c'.",
                        int(No), d->Ref.Name(), Path, d->DbTyp, e.Def.Desc.DbTyp);
        else
            TraceMsg(1,
                     "*** FieldTypError: Field %3d \"%-12s\" in File \"%-48s\" is Typ '%c'. In other files it is "
                     "'%c'.\n",
                     int(No), d->Ref.Name(), Path, d->DbTyp, e.Def.Desc.DbTyp);
    }
    const char oldTyp = e.Def.Desc.DbTyp;
    const uint8_t oldLen = e.Def.Desc.Len;
    const int8_t oldDec = e.Def.Desc.Dec;
    e.Def.Desc = *d;
    // The table owns its zero texts; the list keeps no pointer into it.
    e.Def.Desc.ZeroText = nullptr;
    OneObjFld& desc = e.Def.Desc;
    if (!added && !calc) {
        if (oldTyp == CHARFLD && e.Kinds[0])
            desc.DbTyp = CHARFLD;
        desc.Len = std::max(desc.Len, oldLen);
        desc.Dec = std::max(desc.Dec, oldDec);
        if (desc.DbTyp == CHARFLD)
            desc.Dec = 0;
    }
    if (calc)
        desc.Origin = FLDSTATE_CALC;
    TraceMsg(1, "  %d:%s %c%d.%d\n", int(No), d->Ref.Name(), d->DbTyp, int(d->Len), int(d->Dec));
    if (Kind && *Kind)
        AddKind(e, Kind[0], *d);
    (void)SetFld(i, e); // i is an entry of the list
    MoveEntryTo(i, No - 1);
    return 0;
}

int CObjectFldListDef::ReadMasterStruct(const char* Path, const char* Kind)
{
    std::unique_ptr<CKyxDbObj> table;
    if (HasParentDef()) {
        CKyxDbObj* tmpl = GetDB();
        if (!tmpl) {
            AssertFailed("GetDB()", __FILE__, __LINE__);
            return -1;
        }
        table = std::make_unique<CKyxDbObj>(*tmpl);
    } else {
        table = std::make_unique<CKyxDbObj>(nullptr, nullptr, nullptr, nullptr, &LASTMODI, &USERNAME);
    }
    std::error_code ec;
    if (!Path || !std::filesystem::is_regular_file(DiskPath(Path), ec)) {
        ReportFileError(nullptr, Path ? Path : "");
        return -1;
    }
    if (table->Open(Path, 1) != 0)
        return -1;
    const int count = table->FldCount();
    TraceMsg(1, "Reading Struct of Masterfile \"%s\" with %d Fields\n", Path, count);
    for (int n = 1; n <= count; ++n)
        if (MergeColumn(*table, int16_t(n), Path, Kind) != 0)
            break; // the list takes no further entry
    table->Close();
    TraceMsg(1, "Done Reading Struct of Masterfile \"%s\"\n", Path);
    return 0;
}

int WriteMasterStruct(const CObjectFldListDef& List, const char* Path, const char* Kind, const char* SourcePath)
{
    if (!Path) {
        AssertFailed("Path", __FILE__, __LINE__);
        return -1;
    }
    TraceMsg(1, "Creating Masterfile \"%s\" with %d fields\n", Path, List.Count());
    std::vector<MasterColumn> cols;
    int recLen = 1;
    std::vector<ObjFldDef> entries;
    for (int i = 0; i < List.Count(); ++i)
        entries.push_back(*List.Fld(i));
    for (const ObjFldDef& e : entries) {
        MasterColumn c{};
        if (e.IsCalc() || !ColumnOfKind(e, Kind, c))
            continue;
        cols.push_back(c);
        recLen += c.Len;
    }
    dfile structure;
    if (dbfalloc(&structure, int(cols.size()), recLen) != 0) {
        AssertFailed("! dbfalloc(dfile, fldCount, recLen)", __FILE__, __LINE__);
        return -1;
    }
    for (size_t n = 0; n < cols.size(); ++n) {
        const MasterColumn& c = cols[n];
        dbfldset(&structure, int(n + 1), c.Name, c.Type, c.Len, c.Dec);
        TraceMsg(1, "Fld %d = %s, %c %d %d\n", int(n), c.Name, c.Type, c.Len, c.Dec);
    }
    // Without the source's copy the table would be created empty: a copy
    // that fails (or is cancelled) creates nothing.
    if (SourcePath && !CanWriteFile(Path, 1) && CopyFileWithProgress(Path, SourcePath) != 0)
        return -1;
    if (!std::filesystem::exists(DiskPath(Path))) {
        if (!dbfopen(&structure, "", DiskPath(Path).c_str()))
            return -1;
        return dbfclose(&structure) == 0 ? 1 : -1;
    }
    return UpdateDbfStructure(Path, &structure, List.ParentType(), 1);
}

int CObjectFldListDef::CreateMasterFile(const char* Path, const char* Kind, const char* SourcePath)
{
    const int written = WriteMasterStruct(*this, Path, Kind, SourcePath);
    if (written < 0 && Path && !std::filesystem::exists(DiskPath(Path)))
        MessageDlog(GetStr1(kTxtNotCreated), Path);
    if (written != 1)
        return -1;
    StatusBarPrintf(GetStr1(kTxtWritten), Path);
    return 0;
}

int CObjectFldListDef::WidenIdAndNameFlds(CFldMap* FldMap, int IdLength, int NameLength)
{
    if (!FldMap) {
        AssertFailed("FldMap", __FILE__, __LINE__);
        return 0;
    }
    int widened = 0;
    for (int i = 0; i < Count(); ++i) {
        ObjFldDef e = *Fld(i);
        const int wanted = std::min(WantedLength(e.Name(), *FldMap, IdLength, NameLength), kDbfMaxFldLen);
        if (e.Def.Desc.Len < wanted) {
            TraceMsg(1, "%s: widening field \"%s\" from %d to %d\n", mName, e.Name(), int(e.Def.Desc.Len), wanted);
            e.Def.Desc.Len = uint8_t(wanted);
            (void)SetFld(i, e); // i is an entry of the list
            ++widened;
        }
    }
    return widened;
}
