// The chart definition lists and their line lists: the records, new
// definitions and lines with their defaults, the list text of a line,
// choosing a definition for a chart window and the factor choices.
#include "SOURCE/conflists/ChartDefList.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/conflists/ChartDefPrivate.h"
#include "SOURCE/conflists/RecordFields.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/dialogs/VarMapDlog.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementMngr.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/styles/ColorTable.h"
#include "SOURCE/tables/CKyxDbObj.h"

#include <cctype>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <strings.h>

CChartDefList* gSpatialChartCurSettings = nullptr;
CChartDefList* gSpatialChartList = nullptr;
CChartDefList* gTimeChartsCurSetup = nullptr;
CChartDefList* gTimeChartList = nullptr;

// The source new definitions are copied from, the chart window a
// definition is chosen for and the entry chosen last.
CStructArrDlg* gChartCopySource = nullptr;
int gChartCopyIndex = -1;
WINDOW gChartWinForDefs = NULL_WIN;
int gChartDefChosen = -1;

namespace {
constexpr int kNameFieldSize = 32;
constexpr int kLinesDialog = 143;
constexpr int kChartDefaultsDlg = 144;
constexpr int kDefaultsButton = 21;
constexpr int kTxtNoLineOfType = 3995;
constexpr int kStormWaterSize = 10;
constexpr int kOtherSize = 50;

// Time-chart colour numbers skip 5 and stay within 2 .. 14.
int ChartColorNo(int n)
{
    int c = n;
    if (c >= 5)
        ++c;
    bool reduced = false;
    while (c > 14) {
        c -= 15;
        reduced = true;
    }
    return reduced && c <= 2 ? 2 : c;
}

// Entry No's record defaults (bytes 36 to 499 cleared first).
void SetDefinitionDefaults(void* rec)
{
    using namespace chartdef;
    std::memset(static_cast<char*>(rec) + FixedRange1, 0, CHARTDEF_REC_SIZE - FixedRange1);
    recfld::Set<int16_t>(rec, FixedRange1, 1);
    recfld::Set<int16_t>(rec, FixedRange2, 1);
    recfld::Set<int32_t>(rec, Flag303, 1);
    const bool stormWater = gNetzMngr && gNetzMngr->Medium() == 'S';
    recfld::Set<float>(rec, Size120, float(stormWater ? kStormWaterSize : kOtherSize));
    recfld::Set<float>(rec, Size121, 5.0f);
    recfld::Set<int32_t>(rec, ValueAuto, 1);
}

// A line of type typ or of the archive type.
bool HasLineOfType(CStructArrDlg* lines, int typ)
{
    for (int i = 0; lines && i < lines->Count(); ++i) {
        const int16_t m = recfld::Get<int16_t>(lines->Data(i), chartline::Mngr);
        if (m == typ || m == NETPARAM_ARCHIVE_TYP)
            return true;
    }
    return false;
}

} // namespace

// Nested lists, the lines dialog, sorted, names checked for user lists, an
// applying list with a plain list box.
CChartDefList::CChartDefList(int NameTextNo, int ChartKind, int UserList)
    : CStructArrDlg(GetStr1(NameTextNo), kNameFieldSize, CHARTDEF_REC_SIZE, 1, kLinesDialog, 1, UserList, 0, 0),
      mChartKind(ChartKind)
{
}

CChartDefList::CChartDefList(const CChartDefList& Other) : CStructArrDlg(Other), mChartKind(Other.mChartKind)
{
    // The lines copied by the base know their new owner.
    for (int i = 0; i < Count(); ++i)
        if (CStructArrDlg* lines = StructArr(i))
            lines->SetParent(this, i);
}

long CChartDefList::EventHandler(WINDOW Win, EVENT* Ev)
{
    const long result = CStructArrDlg::EventHandler(Win, Ev);
    if (Ev->type == E_CONTROL && Ev->v.ctl.id == kDefaultsButton)
        RunDlogByNo(kChartDefaultsDlg, 0);
    return result;
}

std::unique_ptr<CStructArrDlg> CChartDefList::NewListEntry(const char* Name, int)
{
    return std::make_unique<CChartLineList>(Name, mChartKind);
}

CChartLineList* CChartDefList::Lines(int No)
{
    return dynamic_cast<CChartLineList*>(StructArr(No));
}

int CChartDefList::InitEntry(int No, const char* NewName)
{
    if (CStructArrDlg::InitEntry(No, NewName) != 0)
        return -1;
    SetDefinitionDefaults(Data(No));
    if (CStructArrDlg* lines = StructArr(No))
        lines->SetParent(this, No);
    if (gChartCopySource && gChartCopyIndex >= 0 && gChartCopyIndex < gChartCopySource->Count())
        return CopyEntryFrom(No, *gChartCopySource, gChartCopyIndex);
    return 0;
}

void CChartDefList::SetDefaults(int No)
{
    if (No >= 0 && No < mCount)
        SetDefinitionDefaults(Data(No));
}

int CChartDefList::UseEntry(int No)
{
    if (gChartWinForDefs != NULL_WIN && ChartWinKind(gChartWinForDefs) == TIMECHARTWIN) {
        const int typ = ChartWinObjTyp(gChartWinForDefs);
        if (!HasLineOfType(StructArr(No), typ)) {
            MessageDlog(GetStr1(kTxtNoLineOfType), GetElementListName(typ));
            return -1;
        }
    }
    gChartDefChosen = No;
    return 0;
}

int CChartDefList::SetChartCopySource(CStructArrDlg* Other, int Index)
{
    if (Other == this) {
        InternalError("other != this", Index, __FILE__, __LINE__);
        return -1;
    }
    gChartCopySource = Other;
    gChartCopyIndex = Other ? Index : -1;
    return 0;
}

int CChartDefList::ChooseChartDef(CStructArrDlg* Other, int Index, WINDOW ChartWin)
{
    if (SetChartCopySource(Other, Index) != 0)
        return -1;
    gChartWinForDefs = ChartWin;
    gChartDefChosen = -1;
    int result = 0;
    if (OpenDlog(nullptr, 0) == 1 && gChartDefChosen >= 0) {
        if (!Other) {
            InternalError("other", Index, __FILE__, __LINE__);
            result = -1;
        } else {
            result = Other->CopyEntryFrom(Index, *this, gChartDefChosen);
        }
    }
    gChartWinForDefs = NULL_WIN;
    (void)SetChartCopySource(nullptr, -1);
    return result;
}

// No nested lists or edit dialog, unsorted, the owner's names checked, an
// editor.
CChartLineList::CChartLineList(const char* Name, int ChartKind)
    : CStructListAndEditDlg(Name, kNameFieldSize, CHARTLINE_REC_SIZE, 0, 0, 0, 1, 1), mChartKind(ChartKind)
{
}

CChartLineList::CChartLineList(const CChartLineList& Other)
    : CStructListAndEditDlg(Other), mChartKind(Other.mChartKind), mChartWin(Other.mChartWin)
{
}

int CChartLineList::ChartKind()
{
    const auto* owner = dynamic_cast<const CChartDefList*>(Parent());
    if (!owner && mChartKind)
        return mChartKind;
    if (!owner) {
        InternalError("ParentData()", 0, __FILE__, __LINE__);
        return SPATIALCHARTWIN;
    }
    return owner->ChartKind();
}

char* CChartLineList::LineText(char* Buffer, int No)
{
    const void* rec = Data(No);
    Buffer[0] = '\0';
    if (!rec)
        return Buffer;
    const std::string tag(recfld::Text(rec, chartline::MngrTag, chartline::TagSize));
    int typ = tag.empty() ? 0 : GetMngrIndex(tag.c_str(), 1);
    if (typ == 0)
        typ = 1;
    CFldRef fld = LoadFldRef(rec, chartline::Fld);
    CKyxObjArr* mngr = gNetzMngr ? gNetzMngr->Obj(uint16_t(typ)) : nullptr;
    CKyxDbObj* db = mngr && mngr->HasDB() ? mngr->DB() : nullptr;
    const int16_t no = db ? db->CheckFldRef(fld) : 0;
    const char* label = no >= 1 ? db->FldLabel(no) : fld.Name();
    std::snprintf(Buffer, 256, "%s", label ? label : "");
    return Buffer;
}

int CChartLineList::InitEntry(int No, const char* NewName)
{
    if (CStructListAndEditDlg::InitEntry(No, NewName) != 0)
        return -1;
    void* rec = Data(No);
    int typ = 1;
    std::string tag = MngrIDTag(typ);
    if (No > 0) {
        typ = recfld::Get<int16_t>(Data(No - 1), chartline::Mngr);
        tag = std::string(recfld::Text(Data(No - 1), chartline::MngrTag, chartline::TagSize));
    }
    recfld::Set<int16_t>(rec, chartline::Mngr, int16_t(typ));
    recfld::SetText(rec, chartline::MngrTag, chartline::TagSize, tag);
    CKyxObjArr* mngr = gNetzMngr ? gNetzMngr->Obj(uint16_t(typ)) : nullptr;
    CKyxDbObj* db = mngr && mngr->HasDB() ? mngr->DB() : nullptr;
    if (db && db->FldCount() > 0)
        StoreFldRef(rec, chartline::Fld, CFldRef(db->FldName(1), 1));

    int n = 0;
    bool anyFactor = false;
    for (int i = 0; i < Count(); ++i) {
        const void* other = Data(i);
        if (i == No || !recfld::Get<int16_t>(other, chartline::Active))
            continue;
        n += recfld::Get<int16_t>(other, chartline::LineType) == 1;
        anyFactor = anyFactor || recfld::Get<float>(other, chartline::Factor) != 0;
    }
    recfld::Set<int16_t>(rec, chartline::LineType, 1);
    recfld::Set<int16_t>(rec, chartline::Active, 1);
    recfld::Set<int16_t>(rec, chartline::Width, 2);
    if (ChartKind() == TIMECHARTWIN) {
        recfld::Set<float>(rec, chartline::Factor, anyFactor ? 0.0f : 1.0f);
        recfld::Set<int16_t>(rec, chartline::Color, int16_t(TimeChartLineColor(n)));
        recfld::Set<int16_t>(rec, chartline::UseStyle, 1);
        recfld::Set<int16_t>(rec, chartline::Style, -1);
        recfld::Set<int16_t>(rec, 130, 1);
        recfld::Set<int16_t>(rec, 86, 1);
    } else {
        recfld::Set<float>(rec, chartline::Factor, 1.0f);
        recfld::Set<int16_t>(rec, chartline::Color, int16_t(Count()));
        recfld::Set<int16_t>(rec, chartline::UseStyle, 0);
        recfld::Set<int16_t>(rec, 84, 1);
        recfld::Set<int16_t>(rec, 86, 0);
    }
    return 0;
}

int TimeChartLineColor(int n)
{
    // Position of the colour number in the display order (0 when absent).
    return GetColorNoByXvtColor(ChartColorNo(n + 2)) - 1;
}

std::string ChartFactorText(float Factor)
{
    for (const ChartFactorChoice& c : ChartFactorChoices())
        if (c.Value == Factor)
            return c.Text;
    char text[64];
    std::snprintf(text, sizeof text, "%f", double(Factor));
    return text;
}

float ChartFactorOfText(std::string_view Text)
{
    while (!Text.empty() && std::isspace(static_cast<unsigned char>(Text.front())))
        Text.remove_prefix(1);
    while (!Text.empty() && std::isspace(static_cast<unsigned char>(Text.back())))
        Text.remove_suffix(1);
    const std::string typed(Text);
    for (const ChartFactorChoice& c : ChartFactorChoices())
        if (strcasecmp(c.Text.c_str(), typed.c_str()) == 0)
            return c.Value;
    return float(std::atof(typed.c_str()));
}

std::vector<ChartFactorChoice> ChartFactorChoices()
{
    // The factor 1 shows as a number: the bundle's text of that number is
    // a button label of the standard dialogs.
    return {{"1.0", 1.0f},  {"Auto", 0.0f},   {"0.001", 0.001f},  {"0.01", 0.01f},
            {"0.10", 0.1f}, {"10.0", 10.0f}, {"100.0", 100.0f}, {"1000.0", 1000.0f}};
}

CFldRef LoadFldRef(const void* rec, size_t at)
{
    const std::string name(recfld::Text(rec, at, chartline::FldNameSize));
    return CFldRef(name.c_str(), recfld::Get<int16_t>(rec, at + chartline::FldNameSize));
}

void StoreFldRef(void* rec, size_t at, const CFldRef& ref)
{
    recfld::SetText(rec, at, chartline::FldNameSize, ref.Name());
    recfld::Set<int16_t>(rec, at + chartline::FldNameSize, ref.FldNo());
}
