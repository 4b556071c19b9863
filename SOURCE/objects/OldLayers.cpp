// Old layers: the conversions of the old layer mask, the names and texts
// of the layers that replace old layers, and the reading of the old pipe
// and consumer type lists from the static old-types table, which older
// installations keep with 16 records (six pipe types, ten consumer types)
// and this version with 20 (ten of each).
#include "SOURCE/objects/OldLayers.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/ElementMngr.h"
#include "SOURCE/tables/Dbf.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr const char* kSrc = "KYXEBENE";
constexpr int kNodeTypeCode = 1001;
constexpr int kOldTypeRecords = MAXSTRTYP + MAXABNTYP;
// An old-types table of the former layout: records 0-5 pipe types, 6-15
// consumer types.
constexpr int kOldPipeRecords = 6;
constexpr uint32_t kDescFlagOwnLayers = 0x100;

const char* IDTagOf(int Mngr)
{
    const CElementDesc* desc = GetElementDesc(Mngr);
    return desc ? desc->IDTag() : "";
}

bool IsNodeType(const CElementDesc* Desc)
{
    return Desc && Desc->TypeCode() == kNodeTypeCode;
}

// Text, upper-cased and without surrounding blanks, into Out of Size bytes.
void TrimUpper(const char* Text, char* Out, size_t Size)
{
    while (*Text == ' ')
        ++Text;
    std::string s(Text);
    while (!s.empty() && s.back() == ' ')
        s.pop_back();
    for (char& c : s)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    std::snprintf(Out, Size, "%s", s.c_str());
}

// The records of the table in the 20-record layout: a table of the former
// layout (fewer records) has records 6-9 blank and its records 6-15 at
// 10-19. Only the record images are built here; nothing is written.
std::vector<std::vector<char>> RecordsInNewLayout(dfile& Table)
{
    const std::vector<char> blank(Table.rec_size, ' ');
    std::vector<std::vector<char>> old;
    for (uint32_t i = 0; i < Table.num_recs; ++i) {
        if (dbfreadrec(&Table, int32_t(i)) != 0)
            old.push_back(blank);
        else
            old.emplace_back(Table.record.begin(), Table.record.begin() + Table.rec_size);
    }
    const bool formerLayout = old.size() < size_t(kOldTypeRecords);
    std::vector<std::vector<char>> recs(kOldTypeRecords, blank);
    for (int k = 0; k < kOldTypeRecords; ++k) {
        int from = k;
        if (formerLayout && k >= kOldPipeRecords)
            from = k >= MAXSTRTYP ? k - (MAXSTRTYP - kOldPipeRecords) : -1;
        if (from >= 0 && from < int(old.size()))
            recs[size_t(k)] = old[size_t(from)];
    }
    return recs;
}

// Writes records 6-19 of the new layout and the new record count. Blank
// records are valid, undeleted records. 0, or -1 when a write failed.
int WriteNewLayout(dfile& Table, const std::vector<std::vector<char>>& Recs)
{
    for (int k = kOldPipeRecords; k < kOldTypeRecords; ++k) {
        std::copy(Recs[size_t(k)].begin(), Recs[size_t(k)].end(), Table.record.begin());
        if (dbfwriterec(&Table, k) != 0)
            return -1;
    }
    Table.num_recs = kOldTypeRecords;
    const char eof = char(kDbfEofByte);
    if (!Table.file.Seek(Table.f_maxpos) || Table.file.Write(&eof, 1) != 1)
        return -1;
    return dbfwhdr(&Table) == 0 ? 0 : -1;
}

// The records of the old-types table in the 20-record layout; a table of
// fewer records is brought to that layout on disk when it is writable, and
// read in that layout without change otherwise.
std::vector<std::vector<char>> OldTypeRecords(dfile& Table)
{
    std::vector<std::vector<char>> recs = RecordsInNewLayout(Table);
    if (Table.num_recs >= uint32_t(kOldTypeRecords))
        return recs;
    TraceMsg(0, "ALTypen wird aktualisiert\n");
    if (Table.mode != 'w')
        TraceMsg(0, "%s is read-only: the new layout is used without writing it\n", Table.file_name);
    else if (WriteNewLayout(Table, recs) != 0)
        TraceMsg(0, "%s: the new layout could not be written\n", Table.file_name);
    return recs;
}

void FillEntry(dfile& Table, const std::vector<char>& Rec, OldAbLeiTyps& Entry, int32_t& Flag)
{
    std::copy(Rec.begin(), Rec.end(), Table.record.begin());
    char text[256];
    TrimUpper(dbfgetstr(&Table, 1, text), Entry.Code, sizeof Entry.Code);
    std::snprintf(Entry.Name, sizeof Entry.Name, "%s", dbfgetstr(&Table, 2, text));
    Flag = 0;
    if (Table.num_flds >= 3) {
        TrimUpper(dbfgetstr(&Table, 3, text), text, sizeof text);
        Flag = text[0] == '1' || text[0] == 'J' || text[0] == 'Y' ? 1 : 0;
    }
}

} // namespace

void COldEbene::SetByName(const char* Code, const OldAbLeiTyps* List)
{
    mMask = 1;
    if (!Code || !*Code || !List)
        return;
    char upper[256];
    std::snprintf(upper, sizeof upper, "%s", Code);
    for (char* c = upper; *c; ++c)
        *c = char(std::toupper(static_cast<unsigned char>(*c)));
    for (int i = 0; i < MAXSTRTYP; ++i)
        if (std::strcmp(upper, List[i].Code) == 0) {
            mMask = uint16_t(1u << (i + 1));
            return;
        }
}

void COldEbene::SetByNumber(int n)
{
    const int shift = n - 1 < 0 ? 0 : (n - 1) & 0x1F;
    mMask = uint16_t(1u << shift);
}

int COldEbene::LowestLayer() const
{
    for (int k = 1; k <= 12; ++k)
        if (mMask & (1u << (k - 1)))
            return k;
    return 0;
}

char* OldLayerProjName(int16_t Mngr, int Index, char* Out)
{
    const CElementDesc* desc = GetElementDesc(Mngr);
    if (Mngr == 10000)
        std::snprintf(Out, kOldLayerNameSize, "$DH_SUPPLY");
    else if (Mngr == 10001)
        std::snprintf(Out, kOldLayerNameSize, "$DH_RETURN");
    else if (Index <= 0)
        std::snprintf(Out, kOldLayerNameSize, "$%s_0", IDTagOf(Mngr));
    else if (Mngr == ABNMNGR && Index <= MAXABNTYP)
        std::snprintf(Out, kOldLayerNameSize, "$CONS_%d", Index);
    else if (Mngr == LEIMNGR && Index <= MAXSTRTYP)
        std::snprintf(Out, kOldLayerNameSize, "$PIPE_%d", Index);
    else if (IsNodeType(desc))
        std::snprintf(Out, kOldLayerNameSize, "%s", Index == 1 ? "$NODES_ISOLATED" : "$NODES_DISABELT");
    else if ((desc && (desc->Flags() & kDescFlagOwnLayers)) || Index != 1)
        std::snprintf(Out, kOldLayerNameSize, "$%s_%d", IDTagOf(Mngr), Index + 1);
    else
        std::snprintf(Out, kOldLayerNameSize, "$%s_COMMENTS", IDTagOf(Mngr));
    return Out;
}

char* OldLayerText(int16_t Mngr, int Index, char* Out)
{
    const CElementDesc* desc = GetElementDesc(Mngr);
    CNetMngrData* data = gNetzMngr ? gNetzMngr->Data() : nullptr;
    if (Index <= 0) {
        const bool oneLayer = IsNodeType(desc) || !desc || desc->LayerCount() < 2;
        std::snprintf(Out, kOldLayerNameSize, "%s", GetStr1(oneLayer ? 229 : 2635));
    } else if (Mngr == ABNMNGR && Index <= MAXABNTYP)
        std::snprintf(Out, kOldLayerNameSize, "%s", data ? data->mOldAbnTyps[size_t(Index - 1)].Name : "");
    else if (Mngr == LEIMNGR && Index <= MAXSTRTYP)
        std::snprintf(Out, kOldLayerNameSize, "%s", data ? data->mOldLeiTyps[size_t(Index - 1)].Name : "");
    else if (IsNodeType(desc))
        std::snprintf(Out, kOldLayerNameSize, "%s", GetStr1(Index == 1 ? 410 : 500));
    else if ((desc && (desc->Flags() & kDescFlagOwnLayers)) || Index != 1)
        std::snprintf(Out, kOldLayerNameSize, GetStr1(2800), Index + 1);
    else
        std::snprintf(Out, kOldLayerNameSize, "%s", GetStr1(2879));
    return Out;
}

int CNetMngrData::ReadOldTypes(dfile* Table)
{
    if (gOldTypesFromKnf)
        return 0;
    if (!Table) {
        InternalError("table", 0, kSrc, __LINE__);
        return -1;
    }
    const std::vector<std::vector<char>> recs = OldTypeRecords(*Table);
    for (int k = 0; k < MAXSTRTYP; ++k)
        FillEntry(*Table, recs[size_t(k)], mOldLeiTyps[size_t(k)], mOldLeiTyps[size_t(k)].LeiFlag);
    for (int k = 0; k < MAXABNTYP; ++k)
        FillEntry(*Table, recs[size_t(MAXSTRTYP + k)], mOldAbnTyps[size_t(k)], mOldAbnTyps[size_t(k)].AbnFlag);
    mOldLeiTyps[MAXSTRTYP].Name[0] = '\0';
    mOldAbnTyps[MAXABNTYP].Name[0] = '\0';
    return 0;
}
