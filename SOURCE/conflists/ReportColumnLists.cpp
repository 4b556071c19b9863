// Reading and writing a report's column lists through the bytes the report
// list keeps of them: per list a 16-byte tag record and the field list in
// its stored form, in the configuration file's version.
#include "SOURCE/conflists/ReportColumnLists.h"

#include "SOURCE/base/BinaryIO.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/conflists/ConfigLists.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/shell/OptionVarTable.h"
#include "SOURCE/tables/CKyxDbObj.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>

namespace {

constexpr size_t kColumnCountAt = 36;
constexpr int32_t kReportTagSize = 16;
constexpr const char* kReportTagContext = "ReadWriteReportTag";

// The "d.d" text of a version number (1801 is "B.1").
std::string ReportVersionText(int32_t Version)
{
    return {char('0' + Version / 100), '.', char('0' + Version % 100)};
}

int16_t StoredColumnCount(CReportList& List, int No)
{
    int16_t n = 0;
    std::memcpy(&n, static_cast<const unsigned char*>(List.Data(No)) + kColumnCountAt, sizeof n);
    return n;
}

// The table of the element type with this tag, null when none is open
// (lists of old files hold field numbers of that table).
CKyxDbObj* ReportTableOfTag(const char* Tag)
{
    for (int i = 1; gNetzMngr && i <= gNetzMngr->mMaxObj; ++i)
        if (CKyxObjArr* A = gNetzMngr->mObjects[size_t(i)];
            A && A->Desc() && A->mDB && strcasecmp(A->Desc()->IDTag(), Tag) == 0)
            return A->mDB;
    return nullptr;
}

bool ReportExists(int No)
{
    if (gReportList && No >= 0 && No < gReportList->Count())
        return true;
    TraceMsg(0, "Report %d does not exist: no column lists\n", No);
    return false;
}

int ReadColumnLists(CBinFile& File, int Count, int32_t Version, std::vector<ReportColumnList>& Lists)
{
    const std::string VersionText = ReportVersionText(Version);
    Lists.resize(size_t(Count));
    for (ReportColumnList& L : Lists) {
        char Tag[kReportTagSize + 1] = {};
        if (ReadWriteStr(0, File, kReportTagContext, Tag, kReportTagSize, 0, 0, 0) != 0)
            return -1;
        L.Tag = Tag;
        L.Flds.SetParentDB(ReportTableOfTag(Tag));
        if (L.Flds.ParentDB() == nullptr && !VersionAtLeast(Version, "5.0"))
            return -1;
        if (L.Flds.ReadWrite(0, File, VersionText.c_str()) != 0)
            return -1;
    }
    return 0;
}

} // namespace

int GetReportColumnLists(int No, std::vector<ReportColumnList>& Lists)
{
    Lists.clear();
    if (!ReportExists(No))
        return -1;
    const int16_t Count = StoredColumnCount(*gReportList, No);
    if (Count <= 0)
        return 0;
    CKeptNestedList::KeptEntry& Kept = gReportList->Kept(No);
    std::FILE* Stream = Kept.Tail.empty() ? nullptr : fmemopen(Kept.Tail.data(), Kept.Tail.size(), "rb");
    if (!Stream) {
        TraceMsg(0, "Report %d: its %d column lists are not held\n", No, int(Count));
        return -1;
    }
    CBinFile File(Stream);
    const int r = ReadColumnLists(File, Count, Kept.TailVersion, Lists);
    (void)File.Close();
    if (r != 0) {
        TraceMsg(0, "Report %d: its column lists cannot be read\n", No);
        Lists.clear();
    }
    return r;
}

int SetReportColumnLists(int No, std::vector<ReportColumnList>& Lists)
{
    if (!ReportExists(No))
        return -1;
    if (Lists.size() > size_t(INT16_MAX)) {
        TraceMsg(0, "Report %d: too many column lists\n", No);
        return -1;
    }
    char* Buffer = nullptr;
    size_t Size = 0;
    std::FILE* Stream = open_memstream(&Buffer, &Size);
    if (!Stream)
        return -1;
    CBinFile File(Stream);
    const std::string VersionText = ReportVersionText(KNF_VERSION_CURRENT);
    int r = 0;
    for (ReportColumnList& L : Lists) {
        char Tag[kReportTagSize] = {};
        std::strncpy(Tag, L.Tag.c_str(), kReportTagSize - 1);
        if (ReadWriteStr(1, File, kReportTagContext, Tag, kReportTagSize, 0, 0, 0) != 0 ||
            L.Flds.ReadWrite(1, File, VersionText.c_str()) != 0) {
            r = -1;
            break;
        }
    }
    if (File.Close() != 0)
        r = -1;
    std::string Bytes(Buffer ? Buffer : "", Buffer ? Size : 0);
    std::free(Buffer);
    if (r != 0) {
        TraceMsg(0, "Report %d: its column lists cannot be stored\n", No);
        return -1;
    }
    CKeptNestedList::KeptEntry& Kept = gReportList->Kept(No);
    Kept.Tail = std::move(Bytes);
    Kept.TailVersion = KNF_VERSION_CURRENT;
    const int16_t Count = int16_t(Lists.size());
    std::memcpy(static_cast<unsigned char*>(gReportList->Data(No)) + kColumnCountAt, &Count, sizeof Count);
    return 0;
}
