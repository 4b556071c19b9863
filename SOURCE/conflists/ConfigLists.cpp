#include "SOURCE/conflists/ConfigLists.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/BinaryIO.h"
#include "SOURCE/base/KeptBlock.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/conflists/ObjectRefList.h"
#include "SOURCE/conflists/ReportLineRec.h"
#include "SOURCE/dialogs/InputDlogs.h"
#include "SOURCE/views/GrafWinRefresh.h"
#include "platform/kit/Controls.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/Window.h"
#include "SOURCE/tables/CFldArr.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

CReportList* gReportList = nullptr;
CObjectSelectionsList* gObjectSelectionsList = nullptr;
CLogoImageList* LogoImageList = nullptr;

namespace {
constexpr int kNameFieldSize = 32;
constexpr int kTxtSelectionName = 2681;
constexpr int kLogoTextAt = 517;
constexpr int32_t kTagSize = 16;

// Passes over the column lists of one report: Count times a tag record
// and a field list.
int SkipColumnLists(CBinFile& file, int32_t version, int count)
{
    for (int k = 0; k < count; ++k)
        if (SkipStrRecord(file, "ReadWriteReportTag") != 0 || SkipStoredFldArr(file, version) != 0)
            return -1;
    return 0;
}
// The lines of a report as read: each widened to the line size and
// converted from the file's form.
void ConvertStoredLines(RawStructArr& lines, int32_t version)
{
    const size_t stored = size_t(std::max<int16_t>(lines.RecSize, 0));
    const int n = lines.Count();
    std::vector<unsigned char> records(size_t(n) * size_t(report::LineSize), 0);
    for (int i = 0; i < n; ++i) {
        unsigned char* rec = records.data() + size_t(i) * size_t(report::LineSize);
        std::memcpy(rec, lines.Records.data() + size_t(i) * stored, std::min(stored, size_t(report::LineSize)));
        ConvertStoredReportLine(rec, version);
    }
    lines.RecSize = int16_t(report::LineSize);
    lines.Records = std::move(records);
}
} // namespace


// No nested lists or edit dialog, unsorted, the report's names checked, an
// editor.
CReportLines::CReportLines(const char* Name)
    : CStructListAndEditDlg(Name, kNameFieldSize, report::LineSize, 0, 0, 0, 1, 1)
{
}

const char* CReportLines::Name(int No)
{
    InternalError("No Name()", No, __FILE__, __LINE__);
    return "";
}

CReportList::CReportList() : CKeptNestedList(GetStr1(2315), kNameFieldSize, 46, report::LineSize, 149, 1, 1, 0, 0)
{
}

void CReportList::StoreRec(int No, std::span<unsigned char> Bytes)
{
    CStructArrDlg::StoreRec(No, Bytes);
    // The slot of the column lists holds a pointer in memory: no meaning in
    // a file. The reserved bytes behind it stay as they were read.
    if (Bytes.size() >= report::ReservedAt)
        std::fill(Bytes.begin() + report::FldArrsSlotAt, Bytes.begin() + report::ReservedAt, 0);
    const KeptEntry& kept = Kept(No);
    if (Bytes.size() >= report::FldArrCountAt + 2 && ReportFldArrCount(Bytes.data()) != 0 &&
        (kept.Tail.empty() || kept.TailVersion != mWriteVersion)) {
        TraceMsg(0, "%s: the column lists of report %d are not held in this form; written without them\n",
                 GetListName(), No);
        Bytes[report::FldArrCountAt] = Bytes[report::FldArrCountAt + 1] = 0;
    }
}

std::unique_ptr<CStructArrDlg> CReportList::NewListEntry(const char* Name, int)
{
    return std::make_unique<CReportLines>(Name);
}

int CReportList::ReadWrite(int Write, CBinFile& File, int32_t Version)
{
    mWriteVersion = Version;
    if (CStructArrDlg::ReadWrite(Write, File, Version) != 0)
        return -1;
    for (int i = 0; i < Count(); ++i) {
        KeptEntry& kept = Kept(i);
        const int16_t count = ReportFldArrCount(Data(i));
        if (Write) {
            if (count != 0 && kept.TailVersion == Version &&
                WriteBlockBytes(File, kept.Tail, "ReadWriteReportTag") != 0)
                return -1;
            continue;
        }
        ConvertStoredLines(Nested(i), Version);
        const int64_t start = File.Tell();
        if (count < 0 || SkipColumnLists(File, Version, count) != 0 ||
            CaptureBlock(File, start, kept.Tail, "ReadWriteReportTag") != 0)
            return -1;
        kept.TailVersion = Version;
    }
    return 0;
}

CObjectSelectionsList::CObjectSelectionsList() : CStructArrDlg(GetStr1(2829), kNameFieldSize, 36, 1, 401, 1, 1, 0, 0)
{
}

int CObjectSelectionsList::InitEntry(int No, const char* NewName)
{
    char Name[kNameFieldSize] = {};
    std::snprintf(Name, sizeof Name, "%s", NewName ? NewName : "");
    GetStringDlog(kTxtSelectionName, Name, kNameFieldSize - 1, 1, "%s", "");
    if (gStrDlogCancelled || !Name[0])
        return -1;
    if (CStructArrDlg::InitEntry(No, Name) != 0)
        return -1;
    CStructArrDlg* Objects = StructArr(No);
    return Objects ? Objects->CopyAll(gCurrentZlxlsObjList) : -1;
}

int CObjectSelectionsList::UseEntry(int No)
{
    CStructArrDlg* Objects = StructArr(No);
    if (!Objects || gCurrentZlxlsObjList.CopyAll(*Objects) != 0)
        return 0;
    for (int i = gCurrentZlxlsObjList.Count(); i-- > 0;) {
        const std::optional<CClientID> Id = gCurrentZlxlsObjList.GetClientID(i);
        if (!Id || Id->mTyp != KNOMNGR)
            gCurrentZlxlsObjList.DeleteEntry(i);
    }
    InvalidateGrafWin();
    return 0;
}

int CObjectSelectionsList::RefuseSelection(int No)
{
    return UseEntry(No);
}

void CObjectSelectionsList::OnDlogEvent(WINDOW Win, EVENT* Ev, int)
{
    if (!Ev)
        return;
    if (Ev->type == E_CREATE)
        xvt_vobj_set_enabled(xvt_win_get_ctl(Win, SADLG_NEW), gCurrentZlxlsObjList.Count() > 0);
    if (Ev->type == E_CONTROL &&
        (Ev->v.ctl.id == SADLG_NEW || Ev->v.ctl.id == SADLG_DELETE || Ev->v.ctl.id == SADLG_DUPLICATE))
        InvalidateGrafWin();
}

std::unique_ptr<CStructArrDlg> CObjectSelectionsList::NewListEntry(const char* Name, int)
{
    return std::make_unique<CObjectRefList>(Name, 1);
}

CLogoImageList::CLogoImageList() : CStructArrDlg(GetStr1(2824), kNameFieldSize, 780, 0, 0, 0, 0, 1, 0) {}

char* CLogoImageList::LineText(char* Buffer, int No)
{
    const auto* rec = static_cast<const char*>(Data(No));
    const char* text = rec ? rec + kLogoTextAt : "";
    const size_t room = rec ? size_t(Size() - kLogoTextAt) : 0;
    std::snprintf(Buffer, 256, "%.*s", int(strnlen(text, room < 255 ? room : 255)), text);
    return Buffer;
}
