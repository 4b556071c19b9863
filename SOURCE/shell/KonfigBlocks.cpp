// The blocks of a configuration file behind the option variables, in the
// order and from the versions the format gives them.
#include "SOURCE/shell/KonfigBlocks.h"

#include "SOURCE/base/BinaryIO.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/base/UserMessages.h"
#include "SOURCE/conflists/ChartDefList.h"
#include "SOURCE/conflists/ConfigLists.h"
#include "SOURCE/dialogs/StructArrDlg.h"
#include "SOURCE/elemdlg/RecentSearchStrings.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/netmodel/PlaceLists.h"
#include "SOURCE/shell/OptionVarTable.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/shell/PrintRec.h"
#include "SOURCE/watch/WatchFolder.h"
#include "platform/kit/FontMap.h"

#include <cstring>
#include <vector>

namespace knf {
namespace {

// The kit font as the program starts with it (family helvetica, style 0,
// size 10), in the kit's portable description, which describes itself.
std::string DefaultKitFont()
{
    kit::KitFont font;
    font.family = "helvetica";
    font.size = 10;
    font.style = 0;
    return kit::FontToPortable(font);
}
// A kit font longer than this is damage.
constexpr int32_t kMaxKitFontBytes = 4096;
constexpr int kLayerBlockBytes = 360;

// The bytes of a whole file read from the first block that this program
// cannot read apart, with the version of that file.
struct KeptBlocks {
    int32_t Version = 0;
    std::string Bytes;
};
KeptBlocks& Kept()
{
    static KeptBlocks kept;
    return kept;
}

struct Ctx {
    int Write = 0;
    CBinFile& File;
    int32_t Version = 0;
    const KnfPartFlags& Parts;
    const std::string& Path;
    bool CheckOnly = false;
    // A check pass only reads and takes nothing.
    bool Check() const { return !Write && CheckOnly; }
};

// The name of record No of a list: its leading name field.
std::string RecName(const CStructArrDlg& list, const std::vector<unsigned char>& data, int no)
{
    const size_t at = size_t(no) * size_t(list.mSize);
    const size_t n = std::min<size_t>(size_t(std::max<int32_t>(list.mMaxNameLen + 1, 1)), size_t(list.mSize));
    const char* p = reinterpret_cast<const char*>(data.data() + at);
    return std::string(p, strnlen(p, n));
}

// A named list: flag 0 replaces it, 1 reads and drops, 2 appends the
// entries of new names.
int ListBlock(const Ctx& c, CStructArrDlg* list, int16_t flag)
{
    if (c.Write)
        return list->ReadWrite(1, c.File, c.Version);
    if (list->mDataIsStructArr != 0 && flag != 0) {
        // Nested lists are read into their entries; dropping or merging
        // them needs copies of the nested lists, which they do not offer.
        TraceMsg(0, "%s: nested lists can only be replaced; the list is kept\n", list->GetListName());
    }
    const std::vector<unsigned char> before = list->mData;
    const int16_t beforeCount = list->mCount;
    const int r = list->ReadWrite(0, c.File, c.Version);
    std::vector<unsigned char> read = list->mData;
    const int readCount = list->mCount;
    if (r == 0 && flag == 0)
        return 0;
    list->mData = before;
    list->mCount = beforeCount;
    if (r != 0 || flag != 2 || list->mDataIsStructArr != 0)
        return r;
    bool existed = false;
    for (int i = 0; i < readCount; ++i) {
        const std::string name = RecName(*list, read, i);
        bool found = false;
        for (int k = 0; k < beforeCount && !found; ++k)
            found = RecName(*list, before, k) == name;
        if (found) {
            existed = true;
            continue;
        }
        if (list->AppendData(read.data() + size_t(i) * size_t(list->mSize), 1) != 0)
            return -1;
    }
    if (existed) {
        char format[512];
        LoadResString(2799, format, sizeof format);
        char text[800];
        std::snprintf(text, sizeof text, format, list->GetListName());
        BaseMessage("%s", text);
    }
    return 0;
}

// The program's kit font; skipped with DisplayOptions 1.
int FontBlock(const Ctx& c)
{
    std::string read;
    std::string& bytes = c.Write ? KitFontBytes() : read;
    const int skip = !c.Write && (c.Check() || c.Parts.DisplayOptions == 1);
    if (ReadWriteFont(c.Write, bytes, c.File, "Font", skip) != 0)
        return -1;
    if (!c.Write && !skip) {
        if (read.size() > size_t(kMaxKitFontBytes))
            return -1;
        KitFontBytes() = read;
    }
    return 0;
}

int PrintBlocks(const Ctx& c)
{
    const int skip = c.Write ? 0 : c.Parts.PrintRecords == 1 || c.Check();
    if (!VersionAtLeast(c.Version, "3.1")) {
        if (!gOptnPrn.RecordSaved)
            return 0;
        return ReadWritePrintRec(c.Write, c.File, c.Version, skip, gGrafPrinter);
    }
    if (ReadWritePrintRec(c.Write, c.File, c.Version, skip, gGrafPrinter) != 0 ||
        ReadWritePrintRec(c.Write, c.File, c.Version, skip, gEdiPrinter) != 0)
        return -1;
    if (!c.Write && !c.Check() && c.Parts.PrintRecords == 2) {
        for (CPrintRec* rec : {gGrafPrinter, gEdiPrinter}) {
            if (rec != nullptr) {
                rec->mRecord.clear();
                rec->mRecMalloced = 0;
            }
        }
    }
    return 0;
}

// What a block is, for the table below.
enum class Kind { FieldSel, Printers, List, Font, Unheld, LayerBlocks, SearchStrings };

struct Block {
    const char* From;
    const char* Name;
    Kind What;
    CStructArrDlg* (*List)();
    int16_t KnfPartFlags::*Part;
    // The least form written where a block's holder is missing: an empty
    // list of this record size, or -1 for an empty count.
    int EmptyRecSize;
};

CStructArrDlg* StndFilter() { return gStndFilter; }
CStructArrDlg* ReportList() { return gReportList; }
CStructArrDlg* SpatialCharts() { return gSpatialChartList; }
CStructArrDlg* Orte() { return OrtsListe; }
CStructArrDlg* TimeSetup() { return gTimeChartsCurSetup; }
CStructArrDlg* WatchFolders() { return gZLXWatchFolder; }
CStructArrDlg* TimeCharts() { return gTimeChartList; }
CStructArrDlg* SpatialSettings() { return gSpatialChartCurSettings; }
CStructArrDlg* FlowLimits() { return gTrassenFlussGrenzen; }

constexpr Block kBlocks[] = {
    {"3.0", "gStndFilter", Kind::List, StndFilter, &KnfPartFlags::StdFilters, 0},
    {"3.1", "Font", Kind::Font, nullptr, &KnfPartFlags::DisplayOptions, 0},
    {"3.2", "gReportList", Kind::List, ReportList, &KnfPartFlags::Reports, 0},
    {"3.8", "gIMEXConfList", Kind::Unheld, nullptr, &KnfPartFlags::ImExConfigs, 3674},
    {"3.9", "CSubWinMgr", Kind::Unheld, nullptr, &KnfPartFlags::WorkOptions, -1},
    {"4.2", "gStyleMngr", Kind::Unheld, nullptr, &KnfPartFlags::Styles, 0},
    {"5.0", "gSpatialChartList", Kind::List, SpatialCharts, &KnfPartFlags::Charts, 0},
    {"5.0", "OrtsListe", Kind::List, Orte, &KnfPartFlags::WorkOptions, 0},
    {"5.7", "TypeTableDefs", Kind::Unheld, nullptr, &KnfPartFlags::WorkOptions, -2},
    {"5.8", "gTimeChartsCurSetup", Kind::List, TimeSetup, &KnfPartFlags::Charts, 0},
    {"5.9", "Layers", Kind::LayerBlocks, nullptr, &KnfPartFlags::DisplayOptions, 0},
    {"6.2", "StatusBarSetup", Kind::Unheld, nullptr, &KnfPartFlags::DisplayOptions, -1},
    {"6.5", "gZLXWatchFolder", Kind::List, WatchFolders, &KnfPartFlags::ImExConfigs, 0},
    {"6.6", "gSEZoneList", Kind::Unheld, nullptr, &KnfPartFlags::WorkOptions, 36},
    {"7.0", "gImExBatchList", Kind::Unheld, nullptr, &KnfPartFlags::ImExConfigs, 0},
    {"7.6", "gTimeChartList", Kind::List, TimeCharts, &KnfPartFlags::Charts, 0},
    {"7.6", "gSpatialChartCurSettings", Kind::List, SpatialSettings, &KnfPartFlags::Charts, 0},
    {"A.2", "gTrassenFlussGrenzen", Kind::List, FlowLimits, &KnfPartFlags::WorkOptions, 0},
    {"A.9", "RecentSearchStrings", Kind::SearchStrings, nullptr, &KnfPartFlags::WorkOptions, 0},
};

// The empty form of a block this program cannot hold yet.
int WriteEmpty(const Ctx& c, const Block& b)
{
    int16_t zero = 0;
    if (b.EmptyRecSize == -1)
        return ReadWriteNum(1, zero, c.File, b.Name);
    if (b.EmptyRecSize == -2)
        return ReadWriteDdrTag(1, c.File, b.Name) != 0 || ReadWriteNum(1, zero, c.File, b.Name) != 0 ||
                       ReadWriteDdrTag(1, c.File, b.Name) != 0
                   ? -1
                   : 0;
    int16_t recSize = int16_t(b.EmptyRecSize);
    return ReadWriteNum(1, recSize, c.File, b.Name) != 0 || ReadWriteNum(1, zero, c.File, b.Name) != 0 ||
                   ReadWriteDdrTag(1, c.File, b.Name) != 0 || ReadWriteNum(1, zero, c.File, b.Name) != 0
               ? -1
               : 0;
}

// Reads the rest of the file from a block this program cannot read apart:
// kept when the file is read whole, else passed over.
int KeepRest(const Ctx& c, const Block& b)
{
    const int64_t left = c.File.Remaining();
    if (left < 0)
        return -1;
    std::string bytes(size_t(left), '\0');
    if (left > 0 && ReadWriteData(0, bytes.data(), 1, bytes.size(), c.File, b.Name) != bytes.size())
        return -1;
    // What is kept must at least end as a whole file does.
    static constexpr char kClosing[] = {'+', 4, 0, 0, 0, 'D', 'D', 'R', 0};
    if (VersionAtLeast(c.Version, "4.2") &&
        (bytes.size() < sizeof kClosing || bytes.compare(bytes.size() - sizeof kClosing, sizeof kClosing,
                                                         kClosing, sizeof kClosing) != 0)) {
        TraceMsg(0, "%s: the file does not end with its check record\n", c.Path.c_str());
        return -1;
    }
    const KnfPartFlags all{};
    if (!c.Check() && std::memcmp(&c.Parts, &all, sizeof all) == 0) {
        Kept() = {c.Version, std::move(bytes)};
        TraceMsg(1, "%s: the blocks from %s on are kept as read (not available yet)\n", c.Path.c_str(), b.Name);
    } else if (!c.Check()) {
        TraceMsg(1, "%s: the blocks from %s on are not taken (not available yet)\n", c.Path.c_str(), b.Name);
    }
    return 0;
}

// One block of the table; Rest is set when the rest of the file was kept
// or written from the kept bytes.
int DoBlock(const Ctx& c, const Block& b, bool& rest)
{
    const int16_t flag = c.Check() ? int16_t(1) : c.Parts.*b.Part;
    switch (b.What) {
    case Kind::List: {
        // A list whose entries carry nested lists that its class cannot
        // read yet is not held either.
        CStructArrDlg* list = b.List();
        if (list != nullptr && (list->mDataIsStructArr == 0 || list->NestedRecSize() != 0))
            return ListBlock(c, list, flag);
        break;
    }
    case Kind::Font:
        return FontBlock(c);
    case Kind::SearchStrings:
        return ReadWriteRecentSearchStrings(c.Write, c.File, c.Version, !c.Write && flag == 1);
    case Kind::LayerBlocks: {
        // The layer tables of the network manager are not held yet; their
        // bytes travel with the kept blocks.
        break;
    }
    default:
        break;
    }
    if (!c.Write) {
        rest = true;
        return KeepRest(c, b);
    }
    if (Kept().Version == KNF_VERSION_CURRENT && !Kept().Bytes.empty()) {
        rest = true;
        return ReadWriteData(1, Kept().Bytes.data(), 1, Kept().Bytes.size(), c.File, b.Name) == Kept().Bytes.size()
                   ? 0
                   : -1;
    }
    if (b.What == Kind::LayerBlocks) {
        std::vector<unsigned char> zeros(2 * kLayerBlockBytes, 0);
        return ReadWriteData(1, zeros.data(), 1, zeros.size(), c.File, b.Name) == zeros.size() ? 0 : -1;
    }
    if (b.What == Kind::List) {
        Block empty = b;
        empty.EmptyRecSize = 0;
        return WriteEmpty(c, empty);
    }
    return WriteEmpty(c, b);
}

int FieldSelections(const Ctx& c)
{
    if (!VersionAtLeast(c.Version, "5.0") || gNetzMngr == nullptr)
        return 1;
    const int skip = !c.Write && (c.Check() || c.Parts.FieldSelections == 1);
    return gNetzMngr->ReadWriteMngrData(c.Write, c.File, c.Version, skip);
}

} // namespace

std::string& KitFontBytes()
{
    static std::string bytes = DefaultKitFont();
    return bytes;
}

void DropKeptBlocks() { Kept() = {}; }

int ReadWritePrintRec(int write, CBinFile& file, int32_t version, int skip, CPrintRec* rec)
{
    if (VersionAtLeast(version, "4.2") && ReadWriteDdrTag(write, file, "CPrintRec") != 0)
        return -1;
    int16_t saved = int16_t(write && rec != nullptr && rec->HasRecord());
    int32_t size = write && saved ? int32_t(rec->mRecord.size()) : gOptnPrn.RecordSize;
    if (VersionAtLeast(version, "3.1")) {
        if (ReadWriteNum(write, saved, file, "PrintRec1") != 0)
            return -1;
        if (VersionAtLeast(version, "A.3")) {
            if (ReadWriteNum(write, size, file, "PrintRec2") != 0)
                return -1;
        } else {
            int16_t small = int16_t(size);
            if (ReadWriteNum(write, small, file, "PrintRec2") != 0)
                return -1;
            size = small;
        }
    } else {
        saved = 1;
    }
    if (!write)
        TraceMsg(1, "RW PrintRec Write = %d, RecSaved = %d, Size = %d\n", write, int(saved), int(size));
    if (!saved)
        return 0;
    if (size == 0 || size == 1) {
        TraceMsg(0, "CPrintRec::ReadWrite No valid Size (%d)\n", int(size));
        return size == 1 ? -1 : 0;
    }
    if (write)
        return ReadWriteData(1, rec->mRecord.data(), 1, rec->mRecord.size(), file, "PrintRec4") == rec->mRecord.size()
                   ? 0
                   : -1;
    if (size < 0 || (file.Remaining() >= 0 && size > file.Remaining())) {
        file.Fail();
        return -1;
    }
    if (skip || rec == nullptr) {
        TraceMsg(1, "PrintRecord skipped\n");
        return file.Seek(size, SEEK_CUR);
    }
    std::vector<unsigned char> bytes(size_t(size), 0);
    if (ReadWriteData(0, bytes.data(), 1, bytes.size(), file, "PrintRec3") != bytes.size())
        return -1;
    rec->mRecord = std::move(bytes);
    rec->mRecSize = size;
    rec->mRecMalloced = 1;
    return 0;
}

int ReadWriteBlocks(int write, CBinFile& file, int32_t version, const KnfPartFlags& parts, const std::string& path,
                    bool checkOnly)
{
    const Ctx c{write, file, version, parts, path, checkOnly};
    bool rest = false;
    if (!write && VersionAtLeast(version, "3.7") && !VersionAtLeast(version, "5.0"))
        return KeepRest(c, {"3.7", "CObjectDefList", Kind::Unheld, nullptr, &KnfPartFlags::WorkOptions, 0});
    if (const int r = FieldSelections(c); r == 1) {
        const Block b{"5.0", "FieldSelections", Kind::Unheld, nullptr, &KnfPartFlags::FieldSelections, -1};
        if (DoBlock(c, b, rest) != 0)
            return -1;
        if (rest)
            return 0;
    } else if (r != 0) {
        return -1;
    }
    if (PrintBlocks(c) != 0)
        return -1;
    for (const Block& b : kBlocks) {
        if (!VersionAtLeast(version, b.From))
            continue;
        if (DoBlock(c, b, rest) != 0) {
            TraceMsg(0, "%s: block %s not %s\n", path.c_str(), b.Name, write ? "written" : "read");
            return -1;
        }
        if (rest)
            return 0;
    }
    if (!VersionAtLeast(version, "4.2"))
        return 0;
    const int tag = ReadWriteDdrTag(write, file, "DDR");
    if (tag > 0) {
        char format[512];
        LoadResString(2626, format, sizeof format);
        char text[1200];
        std::snprintf(text, sizeof text, format, path.c_str());
        BaseMessage("%s", text);
    }
    return tag == 0 ? 0 : -1;
}

} // namespace knf
