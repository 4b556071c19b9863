// The field list and the master files of its element type: reading the
// structure of every master file back into the list with the kind letters
// of the media that have it, writing every master file from the list,
// merging the list of an opened network into it, handing the columns to
// the type's template table, and checking column types against the
// program's standard definitions.
#include "SOURCE/conflists/ObjectFldListDef.h"
#include "SOURCE/conflists/ObjectFldListDefPrivate.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/Assert.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/netmodel/MediaList.h"
#include "SOURCE/netmodel/MediaMaster.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/netmodel/ObjectDefs.h"
#include "SOURCE/objects/ElementMngr.h"
#include "SOURCE/shell/ApplGlobals.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "SOURCE/tables/FldDefsFile.h"
#include "platform/os/Files.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <string>
#include <strings.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kTxtNotCreated = 2416;
constexpr int kTxtTypeQuestion = 1898;
constexpr int kTxtTextType = 5500;
constexpr int kTxtNumType = 5501;
constexpr int kTxtStop = 214;
constexpr int kTxtTakeAnyway = 760;
// The text of format changes logged by ReadAllMasterStructs.
constexpr size_t kFormatLogMax = 1024;
// The medium letter of the kind-independent master file.
constexpr char kAnyKind = '*';

std::string Upper(std::string s)
{
    for (char& c : s)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// A column the standard definitions hold as text: characters, and the
// logical columns, whose value is the character T or F.
bool IsTextKind(char DbTyp)
{
    return DbTyp == CHARFLD || DbTyp == LOGICFLD;
}

// The owner's master file name: the definition's, else the type's own.
std::string MasterName(const CObjectFldListDef& List)
{
    if (const CObjectDef* d = List.ParentDef(); d && d->mMaster[0])
        return d->mMaster;
    const int typ = List.ParentType();
    if (typ > 0 && gElementMngr && gElementMngr->HasDesc(typ) && GetElementDesc(typ)->FileDesc())
        return GetElementDesc(typ)->FileDesc()->mMaster;
    return {};
}

uint32_t FileFlags(int Typ)
{
    if (Typ <= 0 || !gElementMngr || !gElementMngr->HasDesc(Typ) || !GetElementDesc(Typ)->FileDesc())
        return 0;
    return GetElementDesc(Typ)->FileDesc()->mFlags;
}

// The subdirectory of Base that holds the master files of medium Letter
// ("DEFAULT" for the kind-independent ones); empty when the medium is not
// in the list. Nothing is created.
fs::path MediumSubDir(const fs::path& Base, char Letter)
{
    if (Base.empty())
        return {}; // an unset directory is not the working directory
    if (Letter == 0 || Letter == kAnyKind)
        return os::ResolvePathNoCase(Base / "DEFAULT");
    const MediumDef* m = gMediaList ? gMediaList->Get(Letter, 1) : nullptr;
    if (!m)
        return {};
    return os::ResolvePathNoCase(Base / m->Key);
}

// The existing master file Name of medium Letter: the user's master
// directory first, then the program's; empty when neither has it.
std::string ExistingMaster(char Letter, const std::string& Name)
{
    for (const fs::path* base : {&gApplSetup.USERMASTERDir, &gApplSetup.MASTERDir}) {
        const fs::path dir = MediumSubDir(*base, Letter);
        if (dir.empty())
            continue;
        const fs::path p = os::ResolvePathNoCase(dir / Upper(Name));
        std::error_code ec;
        if (fs::is_regular_file(p, ec))
            return p.string();
    }
    return {};
}

void AppendKind(std::string& Kinds, char Letter)
{
    if (Kinds.size() + 1 < size_t(kFldKindLetters) && Kinds.find(Letter) == std::string::npos)
        Kinds += Letter;
}

// Appends Letter to the entry's kind letters; true when it was missing.
bool AddEntryKind(ObjFldDef& e, char Letter)
{
    const size_t n = strnlen(e.Kinds, sizeof e.Kinds);
    if (std::memchr(e.Kinds, Letter, n) || n + 1 >= sizeof e.Kinds)
        return false;
    e.Kinds[n] = Letter;
    return true;
}

bool IsUserDefined(const ObjFldDef& e)
{
    const uint8_t s = e.Def.Desc.Origin;
    return (s & FLDSTATE_FREEFORMAT) && !(s & FLDSTATE_STANDARD);
}

// The medium letter of the network being opened or created.
char CurrentMedium()
{
    if (gNetzMngr && gNetzMngr->Medium())
        return gNetzMngr->Medium();
    return gNewNetMedium;
}

// The element type of the list's owning definition; 0 (asserted) without
// owner or type.
int OwnerType(const CObjectFldListDef& List)
{
    if (!List.HasParentDef()) {
        AssertFailed("ParentDef()", __FILE__, __LINE__);
        return 0;
    }
    const int typ = List.ParentType();
    if (typ == 0)
        AssertFailed("Typ = ParentDef()->CurMngrIndex", __FILE__, __LINE__);
    return typ;
}

} // namespace

int CObjectFldListDef::ReadAllMasterStructs()
{
    const int typ = OwnerType(*this);
    if (typ == 0)
        return -1;
    std::string kinds;
    for (int i = 0; i < Count(); ++i) {
        ObjFldDef e = *Fld(i);
        std::memset(e.Kinds, 0, sizeof e.Kinds);
        e.KindLen.fill(0);
        e.KindDec.fill(0);
        (void)SetFld(i, e); // i is an entry of the list
    }
    const std::string master = MasterName(*this);
    for (int m = 0; !master.empty() && gMediaList && m < gMediaList->Count(); ++m) {
        const char letter = gMediaList->Def(m)->Medium;
        const std::string path = ExistingMaster(letter, master);
        const char kind[2] = {letter, 0};
        if (!path.empty() && ReadMasterStruct(path.c_str(), kind) == 0)
            AppendKind(kinds, letter);
    }
    const char any[2] = {kAnyKind, 0};
    if (const std::string path = ExistingMaster(0, master); !path.empty() && ReadMasterStruct(path.c_str(), any) == 0)
        AppendKind(kinds, kAnyKind);
    if (FileFlags(typ) & FILE_CONFIGMASTER) {
        const fs::path path = os::ResolvePathNoCase(gApplSetup.CONFIGDir / master);
        (void)ReadMasterStruct(path.c_str(), any); // a missing file is reported by the reader
    }
    mMedia = kinds;
    // User-defined columns stand behind the program's, in their order.
    for (int i = 0, moved = 0; i < Count() - moved;) {
        if (IsUserDefined(*Fld(i))) {
            MoveEntryTo(i, Count() - 1);
            ++moved;
        } else {
            ++i;
        }
    }
    std::string log;
    int changed = 0;
    for (int i = 0; i < Count(); ++i) {
        ObjFldDef e = *Fld(i);
        const size_t n = strnlen(e.Kinds, sizeof e.Kinds);
        if (n == 0)
            continue;
        const int maxLen = *std::max_element(e.KindLen.begin(), e.KindLen.begin() + long(n));
        const int maxDec = *std::max_element(e.KindDec.begin(), e.KindDec.begin() + long(n));
        OneObjFld& d = e.Def.Desc;
        if (d.Len <= maxLen && d.Dec <= maxDec)
            continue;
        char line[128];
        std::snprintf(line, sizeof line, "%s %d.%d(%d.%d);\n", e.Name(), maxLen, maxDec, int(d.Len), int(d.Dec));
        if (log.size() + std::strlen(line) < kFormatLogMax)
            log += line;
        d.Len = uint8_t(maxLen);
        d.Dec = int8_t(maxDec);
        (void)SetFld(i, e);
        ++changed;
    }
    if (changed)
        TraceMsg(1, "%d FldFormats mismatch DBF/DBSETUP.INI:\n%s", changed, log.c_str());
    return 0;
}

int CObjectFldListDef::CreateAllMasterFiles()
{
    const int typ = OwnerType(*this);
    if (typ == 0)
        return -1;
    const std::string master = Upper(MasterName(*this));
    // A type without a master file name has no master files to write.
    if (typ == FLDLIST_NOMASTERS || master.empty())
        return 0;
    int failed = 0;
    // Each master that cannot be written is named to the user and counted;
    // one failure makes the whole call fail.
    const auto write = [&](const fs::path& Path, const char* Kind, const char* Source) {
        if (WriteMasterStruct(*this, Path.c_str(), Kind, Source) >= 0)
            return true;
        MessageDlog(GetStr1(kTxtNotCreated), Path.c_str());
        return false;
    };
    for (int m = 0; gMediaList && m < gMediaList->Count(); ++m) {
        const char letter = gMediaList->Def(m)->Medium;
        fs::path dir;
        if (mMedia.find(letter) == std::string::npos || !GetMediumDir(&gApplSetup.USERMASTERDir, dir, letter))
            continue;
        const char kind[2] = {letter, 0};
        // The network-parameter master keeps the record of the program's.
        std::string source;
        if (typ == FLDLIST_NETPARAMS) {
            const fs::path from = MediumSubDir(gApplSetup.MASTERDir, letter);
            source = from.empty() ? std::string() : os::ResolvePathNoCase(from / master).string();
        }
        failed += !write(os::ResolvePathNoCase(dir / master), kind, source.empty() ? nullptr : source.c_str());
    }
    if (mMedia.find(kAnyKind) != std::string::npos && typ != FLDLIST_NETPARAMS) {
        fs::path dir;
        if (!GetMediumDir(&gApplSetup.USERMASTERDir, dir, kAnyKind))
            return failed ? -1 : 0;
        failed += !write(os::ResolvePathNoCase(dir / master), "*", nullptr);
    }
    if (FileFlags(typ) & FILE_CONFIGMASTER)
        failed += !write(os::ResolvePathNoCase(gApplSetup.CONFIGDir / MasterName(*this)), nullptr, nullptr);
    if (failed)
        TraceMsg(0, "%s: %d master files could not be written\n", mName, failed);
    return failed ? -1 : 0;
}

int CObjectFldListDef::MergeOneFld(const ObjFldDef& E, char Medium)
{
    const int i = FindFld(E.Name(), -1, 0);
    if (i < 0) {
        char title[sizeof E.Def.Desc.Text];
        std::snprintf(title, sizeof title, "%s", E.Def.Desc.Text[0] ? E.Def.Desc.Text : E.Name());
        OemUmlautsToAnsi(title);
        const int n = AddFld(title, E.Name(), E.Def.Desc.DbTyp, E.Def.Desc.Len, E.Def.Desc.Dec);
        if (n < 0)
            return 0;
        ObjFldDef f = *Fld(n);
        f.Def.Desc.Origin = uint8_t((f.Def.Desc.Origin & ~FLDSTATE_STANDARD) | FLDSTATE_FREEFORMAT);
        std::memcpy(f.Def.Desc.Unit, E.Def.Desc.Unit, sizeof f.Def.Desc.Unit);
        std::memset(f.Kinds, 0, sizeof f.Kinds);
        std::snprintf(f.Kinds, sizeof f.Kinds, "%c*", Medium ? Medium : kAnyKind);
        (void)SetFld(n, f);
        return 1;
    }
    if (strcasecmp(E.Name(), "LASTMODI") == 0 || std::strstr(E.Name(), "DATE"))
        return 0;
    ObjFldDef f = *Fld(i);
    int changes = 0;
    OneObjFld& d = f.Def.Desc;
    if (d.Len < E.Def.Desc.Len || d.Dec < E.Def.Desc.Dec) {
        d.Len = std::max(d.Len, E.Def.Desc.Len);
        d.Dec = std::max(d.Dec, E.Def.Desc.Dec);
        ++changes;
    }
    if (Medium && mMedia.find(Medium) != std::string::npos) {
        changes += AddEntryKind(f, Medium) ? 1 : 0;
    } else if (mMedia.find(kAnyKind) != std::string::npos) {
        changes += AddEntryKind(f, kAnyKind) ? 1 : 0;
    }
    (void)SetFld(i, f);
    return changes;
}

int CObjectFldListDef::MergeFldList(const CObjectFldListDef& Other)
{
    if (mMedia.empty())
        (void)ReadAllMasterStructs(); // a list without owner merges without kinds
    const char medium = CurrentMedium();
    int changes = 0;
    for (int i = 0; i < Other.Count(); ++i)
        changes += MergeOneFld(*Other.Fld(i), medium);
    return changes;
}

int CObjectFldListDef::UpdateDBDesc()
{
    CKyxDbObj* tmpl = GetDB();
    if (Count() == 0 || !tmpl)
        return 0;
    std::vector<OneObjFld> descs(size_t(Count()) + 1);
    std::vector<ExtractDef> calcs(size_t(Count()) + 1);
    size_t nd = 0, nc = 0;
    for (int i = 0; i < Count(); ++i) {
        const ObjFldDef e = *Fld(i);
        if (e.IsCalc())
            calcs[nc++] = e.Def;
        else
            descs[nd++] = e.Def.Desc;
    }
    return tmpl->ReSetup(descs.data(), 0, 0, calcs.data(), 1) == 0 ? 0 : -1;
}

bool CObjectFldListDef::HasUserDefinedFlds() const
{
    for (int i = 0; i < Count(); ++i)
        if (!(Fld(i)->Def.Desc.Origin & FLDSTATE_STANDARD))
            return true;
    return false;
}

int CObjectFldListDef::CheckFldTypeAgainstDefaults(int Typ, int LineNo, const ObjFldDef& Entry)
{
    for (int t : {0, Typ}) {
        const CDefaultFldDef* defs = GetDefaultFldDefs(t);
        for (const CDefaultFldDef* s = defs; s && s->Ref.Name()[0]; ++s) {
            if (strcasecmp(s->Ref.Name(), Entry.Name()) != 0 || s->CacheTyp == 0)
                continue;
            const bool wantText = s->CacheTyp == 1;
            if (wantText == IsTextKind(Entry.Def.Desc.DbTyp))
                continue;
            const std::string type = GetStr2(wantText ? kTxtTextType : kTxtNumType);
            const int button = Ask4Dlog(GetStr3(kTxtStop), GetStr4(kTxtTakeAnyway), nullptr, nullptr,
                                        GetStr1(kTxtTypeQuestion), LineNo, Entry.Name(), s->Text, type.c_str());
            if (button != 1)
                return 1;
        }
        if (t == Typ)
            break;
    }
    return 0;
}
