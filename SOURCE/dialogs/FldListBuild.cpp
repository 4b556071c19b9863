// Building a field list: the lines for a table's fields, its group
// separators and captions, the default field definitions, and their order.
#include "SOURCE/dialogs/KyxDGlst.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/ElementMngr.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "SOURCE/tables/DefaultFldDef.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>
#include <strings.h>

int32_t gFldListWithDefaults = 0;
int32_t gFldListShowNames = 0;
int32_t gFldListMarkedOnly = 0;
int32_t gFldListGrouped = 0;
char gNoneText[32] = {};

namespace {

constexpr const char* kSrc = "KyxDGlst";
constexpr uint32_t kFldMarkedForLists = 0x8000;
constexpr uint32_t kFldInternal = 0x2000;
constexpr uint32_t kFldRequiredMoveable = 0x80000;
constexpr int kTxtNone = 100;
constexpr int kTxtUngrouped = 3730;
constexpr int kTxtGroupBase = 7775;
// Groups of fields without display group: scenario fields, then the
// calculation kinds and internal fields.
constexpr int kGroupScenario = 25;
constexpr int kGroupLast = 33;
constexpr int kKeyUngrouped = 9999;
constexpr int kKeySplit = 240;

// The element type whose manager's table is T; 0 when none.
int TypeOfTable(const CKyxDbObj* T)
{
    if (!T || !gNetzMngr)
        return 0;
    for (int i = 1; i <= gNetzMngr->mMaxObj; ++i) {
        CKyxObjArr* Mngr = gNetzMngr->Obj(uint16_t(i));
        if (Mngr && Mngr->HasDB() && Mngr->DB() == T)
            return i;
    }
    return 0;
}

// The description whose groups and flags a table's list uses: the
// network-parameter type (12) stands for type 17.
CElementDesc* DescOfType(int Typ)
{
    if (!gElementMngr || Typ < 0 || Typ > gElementMngr->Count() || !gElementMngr->HasDesc(Typ == 17 ? 12 : Typ))
        return nullptr;
    return gElementMngr->Get(Typ == 17 ? 12 : Typ);
}

// The group of a field for a grouped list.
int GroupOf(const OneObjFld& Fld)
{
    if (Fld.Origin & FLDORIGIN_XREF)
        return 0;
    if (Fld.DispGroup)
        return Fld.DispGroup;
    if (Fld.Origin & FLDORIGIN_SCENE)
        return kGroupScenario;
    if (Fld.Flags & FLDCALCIN)
        return 26;
    if (Fld.Flags & FLDCALCANY)
        return 27;
    if (Fld.Flags & FLDCALCOUT)
        return 28;
    if (Fld.Flags & kFldInternal)
        return 29;
    return 0;
}

bool ContainsNoCase(const char* Text, const char* Upper)
{
    std::string s = Text ? Text : "";
    for (char& c : s)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return s.find(Upper) != std::string::npos;
}

bool PassesFilter(const char* Filter, const OneObjFld& Fld)
{
    return !Filter || !*Filter || ContainsNoCase(Fld.Text, Filter) || ContainsNoCase(Fld.Ref.Name(), Filter);
}

// Texts of the captions of groups 25 and higher, one buffer each.
const char* HighGroupCaption(int Group)
{
    static std::array<std::array<char, 64>, kGroupLast + 1> Texts{};
    char* Text = Texts[size_t(Group)].data();
    std::snprintf(Text, 64, "%s", GetStr1(kTxtGroupBase + Group));
    return Text;
}

// Separator and caption lines of the used groups, then those of the fields
// without group.
void AddGroupHeaders(std::vector<FldListEntry>& List, uint64_t Used, const CElementDesc* Desc)
{
    bool HighSeen = false;
    for (int i = 1; i <= kGroupLast; ++i) {
        if (!(Used & (uint64_t(1) << i)))
            continue;
        FldListEntry Head{"", "", -1, 0, 10 * i - 2, 1, 0};
        if (i <= 24 || HighSeen)
            List.push_back(Head);
        HighSeen = HighSeen || i > 24;
        Head.SortKey = 10 * i - 1;
        if (i < 24 && Desc && *Desc->GroupName(i))
            Head.Text = Desc->GroupName(i);
        else if (i > 24)
            Head.Text = HighGroupCaption(i);
        else
            continue;
        List.push_back(Head);
    }
    List.push_back(FldListEntry{"", "", -1, 0, kKeyUngrouped - 1, 1, 0});
    static char Ungrouped[64];
    std::snprintf(Ungrouped, sizeof Ungrouped, "%s", GetStr1(kTxtUngrouped));
    List.push_back(FldListEntry{Ungrouped, "", -1, 0, kKeyUngrouped, 1, 0});
}

bool AlreadyListed(const std::vector<FldListEntry>& List, const CDefaultFldDef& Def)
{
    return std::any_of(List.begin(), List.end(), [&Def](const FldListEntry& e) {
        return (e.Name && strcasecmp(e.Name, Def.Ref.Name()) == 0) || (e.Text && strcasecmp(e.Text, Def.Text) == 0);
    });
}

bool DefaultFits(const CDefaultFldDef& Def, const CElementDesc* Desc)
{
    if (gFldListWithDefaults)
        return true;
    const uint32_t TypeFlags = Desc ? Desc->Flags() : 0;
    return FldFitsElementKind(TypeFlags, Def.Flags) ||
           (Desc && Desc->IsMoveable() && (Def.Flags & kFldRequiredMoveable));
}

void AddDefaults(std::vector<FldListEntry>& List, CDefaultFldDef* Defs, const CElementDesc* Desc,
                 const char* Filter)
{
    for (CDefaultFldDef* Def = Defs; Def && Def->Ref.Name()[0]; ++Def) {
        if (AlreadyListed(List, *Def) || (gFldListMarkedOnly && !(Def->Flags & kFldMarkedForLists)) ||
            !DefaultFits(*Def, Desc) || !PassesFilter(Filter, *Def))
            continue;
        List.push_back(FldListEntry{Def->Text, Def->Ref.Name(), 0, 0, Def->DispGroup, 0, 0});
    }
}

} // namespace

void LoadFldListTexts()
{
    std::snprintf(gNoneText, sizeof gNoneText, "%s", GetStr1(kTxtNone));
}

int FldFitsElementKind(uint32_t TypeFlags, uint32_t DefFlags)
{
    return ((TypeFlags & 0x1000) && (DefFlags & FLDREQUIRED_1_POL)) ||
                   ((TypeFlags & 0x2000) && (DefFlags & FLDREQUIRED_2_POL)) ||
                   ((TypeFlags & 0x4000) && (DefFlags & FLDREQUIRED_ON2POL))
               ? 1
               : 0;
}

int CompareFldListEntries(const FldListEntry& a, const FldListEntry& b)
{
    if (a.Category != b.Category)
        return a.Category < b.Category ? -1 : 1;
    if (a.SortKey != b.SortKey) {
        const bool HighA = a.SortKey > kKeySplit;
        const bool HighB = b.SortKey > kKeySplit;
        if (HighA != HighB)
            return HighA ? -1 : 1;
        return a.SortKey < b.SortKey ? -1 : 1;
    }
    return strcasecmp(a.Text ? a.Text : "", b.Text ? b.Text : "");
}

int BuildFldList(CKyxDbObj* T, std::vector<FldListEntry>& List, int WithNone, uint32_t ExclMask, char* Filter)
{
    List.clear();
    const CElementDesc* Desc = DescOfType(TypeOfTable(T));
    CDefaultFldDef* Defs = nullptr;
    if ((gFldListWithDefaults || !T || !T->HasFile()) && gElementMngr && gElementMngr->HasDesc(0))
        Defs = gElementMngr->Get(0)->DefaultFldDefs();
    if (!gNoneText[0])
        LoadFldListTexts();
    if (WithNone && (!Filter || !*Filter))
        List.push_back(FldListEntry{gNoneText, nullptr, 0, -1, 0, 0, 0});
    if (Filter) {
        OemUmlautsToAnsi(Filter);
        for (char* p = Filter; *p; ++p)
            *p = char(std::toupper(static_cast<unsigned char>(*p)));
    }
    uint64_t Used = 0;
    const int FldCount = T ? T->FldCount() : 0;
    for (int i = 1; i <= FldCount; ++i) {
        const OneObjFld* Fld = T->FldDesc(int16_t(i));
        if (!Fld) {
            AssertFailed("myDesc = theDB->FldDesc(i)", kSrc, __LINE__);
            List.push_back(FldListEntry{});
            return int(List.size()) - 1;
        }
        if ((Fld->Origin & ExclMask) || (gFldListMarkedOnly && !(Fld->Flags & kFldMarkedForLists)) ||
            !PassesFilter(Filter, *Fld))
            continue;
        FldListEntry e{Fld->Text, Fld->Ref.Name(), i, 0, 0, 0, 0};
        if (gFldListGrouped) {
            const int Group = GroupOf(*Fld);
            e.SortKey = Group > 0 ? 10 * Group : kKeyUngrouped;
            if (Group > 0)
                Used |= uint64_t(1) << Group;
        }
        if (Fld->Origin & FLDORIGIN_XREF)
            e.Category = (Fld->Origin & FLDORIGIN_SCENE) ? 40 : 30;
        else if (Fld->Origin & FLDORIGIN_PSEUDO) {
            if (Used)
                e.SortKey = kKeyUngrouped + 1;
            else
                e.Category = 25;
        }
        List.push_back(e);
    }
    if (Used)
        AddGroupHeaders(List, Used, Desc);
    if (Defs)
        AddDefaults(List, Defs, Desc, Filter);
    std::stable_sort(List.begin(), List.end(),
                     [](const FldListEntry& a, const FldListEntry& b) { return CompareFldListEntries(a, b) < 0; });
    const int Count = int(List.size());
    // One zero entry follows the last line.
    List.push_back(FldListEntry{});
    return Count;
}
