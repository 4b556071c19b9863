// The blocks of a configuration file behind the option variables, in the
// order and from the versions the format gives them.
#include "SOURCE/shell/KonfigBlocks.h"
#include "SOURCE/shell/KonfigLoad.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/BinaryIO.h"
#include "SOURCE/base/KeptBlock.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/base/UserMessages.h"
#include "SOURCE/conflists/ChartDefList.h"
#include "SOURCE/conflists/ConfigLists.h"
#include "SOURCE/catalogs/TypeTableDefsFile.h"
#include "SOURCE/catalogs/TypeTableList.h"
#include "SOURCE/conflists/ZoneList.h"
#include "SOURCE/dialogs/StructArrKept.h"
#include "SOURCE/dialogs/StructArrRaw.h"
#include "SOURCE/elemdlg/RecentSearchStrings.h"
#include "SOURCE/imex/ImexBatchList.h"
#include "SOURCE/imex/ImexConfList.h"
#include "SOURCE/imex/ImexConfigBlocks.h"
#include "SOURCE/netmodel/NetMngrData.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/netmodel/PlaceLists.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/ElementMngr.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/tables/CFldArr.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "SOURCE/shell/OptionVarTable.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/shell/PrintRec.h"
#include "SOURCE/shell/RecentFiles.h"
#include "SOURCE/styles/StyleMngr.h"
#include "SOURCE/styles/StyleMngrFile.h"
#include "SOURCE/views/StatusBar.h"
#include "SOURCE/views/SubWinLayoutFile.h"
#include "SOURCE/watch/WatchFolder.h"
#include "platform/kit/FontSerial.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

namespace knf {
namespace {

struct FontDeleter {
    void operator()(KitFontObj* font) const { xvt_font_destroy(font); }
};
using FontPtr = std::unique_ptr<KitFontObj, FontDeleter>;

// The kit font as the program starts with it: family helvetica, style 0,
// size 10.
FontPtr StartKitFont()
{
    FontPtr font(xvt_font_create());
    xvt_font_set_family(font.get(), "helvetica");
    xvt_font_set_style(font.get(), 0);
    xvt_font_set_size(font.get(), 10);
    return font;
}

FontPtr& KitFont()
{
    static FontPtr font = StartKitFont();
    return font;
}

// A kit font longer than this is damage.
constexpr int32_t kMaxKitFontBytes = 4096;
constexpr int kLayerBlockBytes = 360;
constexpr int kObjectDefRecSize = 154;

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
std::string RecName(CStructArrDlg& list, int no)
{
    const size_t n = std::min<size_t>(size_t(std::max<int32_t>(list.mMaxNameLen + 1, 1)), size_t(list.mSize));
    const char* p = static_cast<const char*>(list.Data(no));
    return std::string(p, strnlen(p, n));
}

// Appends entry No of From to List: with its nested lists where the list
// keeps them. 0 or -1.
int AppendFrom(CStructArrDlg& list, CStructArrDlg& from, int no)
{
    auto* kept = dynamic_cast<CKeptNestedList*>(&list);
    auto* keptFrom = dynamic_cast<CKeptNestedList*>(&from);
    if (kept != nullptr && keptFrom != nullptr)
        return kept->AppendEntryFrom(*keptFrom, no);
    return list.AppendData(from.Data(no), 1);
}

// A named list: flag 0 replaces it, 1 reads the file's list into a copy of
// its class and drops it, 2 appends the copy's entries of new names.
int ListBlock(const Ctx& c, CStructArrDlg* list, int16_t flag, std::unique_ptr<CStructArrDlg> (*make)())
{
    if (c.Write || flag == 0)
        return list->ReadWrite(c.Write, c.File, c.Version);
    const std::unique_ptr<CStructArrDlg> read = make();
    if (read->ReadWrite(0, c.File, c.Version) != 0)
        return -1;
    if (flag != 2)
        return 0;
    bool existed = false;
    for (int i = 0; i < read->Count(); ++i) {
        const std::string name = RecName(*read, i);
        bool found = false;
        for (int k = 0; k < list->Count() && !found; ++k)
            found = RecName(*list, k) == name;
        if (found) {
            existed = true;
            continue;
        }
        if (AppendFrom(*list, *read, i) != 0)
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
    std::string bytes;
    if (c.Write) {
        const long need = xvt_font_serialize(KitFont().get(), nullptr, 0);
        bytes.assign(size_t(std::max(need, 0L)), '\0');
        if (need <= 0 || xvt_font_serialize(KitFont().get(), bytes.data(), need) != need) {
            InternalError("Failed to Serialize Font", 0, "KNFBLOCK", __LINE__);
            bytes.clear();
        }
    }
    const int skip = !c.Write && (c.Check() || c.Parts.DisplayOptions == 1);
    if (ReadWriteFont(c.Write, bytes, c.File, "Font", skip) != 0)
        return -1;
    if (c.Write || skip || bytes.empty())
        return 0;
    if (bytes.size() > size_t(kMaxKitFontBytes))
        return -1;
    FontPtr read(xvt_font_deserialize(bytes.data(), long(bytes.size())));
    if (read == nullptr) {
        TraceMsg(0, "%s: the stored kit font is not one this program wrote; the current one stays\n", c.Path.c_str());
        return 0;
    }
    KitFont() = std::move(read);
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
            if (rec != nullptr)
                rec->FreeRecord();
        }
    }
    return 0;
}

// What a block is, for the table below.
enum class Kind {
    List,
    Font,
    ImexConfigs,
    WinList,
    Styles,
    TypeTables,
    LayerBlocks,
    StatusBar,
    Zones,
    ImexBatch,
    SearchStrings
};

struct Block {
    const char* From;
    const char* Name;
    Kind What;
    // The list of a List block and a stand-in of its class, which reads
    // what is not taken and writes the empty list where the list is
    // missing.
    CStructArrDlg* (*List)();
    std::unique_ptr<CStructArrDlg> (*Make)();
    int16_t KnfPartFlags::*Part;
    // Files below this version hold the block but it is never taken.
    const char* TakenFrom = nullptr;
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

std::unique_ptr<CStructArrDlg> MakeStndFilter() { return std::make_unique<CStndFilter>(); }
std::unique_ptr<CStructArrDlg> MakeReports() { return std::make_unique<CReportList>(); }
std::unique_ptr<CStructArrDlg> MakeCharts() { return std::make_unique<CChartDefList>(2827, SPATIALCHARTWIN, 0); }
std::unique_ptr<CStructArrDlg> MakeOrte() { return std::make_unique<COrtsListe>(); }
std::unique_ptr<CStructArrDlg> MakeWatchFolders() { return std::make_unique<CZLXWatchFolder>(); }
std::unique_ptr<CStructArrDlg> MakeFlowLimits() { return std::make_unique<CFloatValsList>(GetStr1(3690)); }

constexpr Block kBlocks[] = {
    {"3.0", "gStndFilter", Kind::List, StndFilter, MakeStndFilter, &KnfPartFlags::StdFilters},
    {"3.1", "Font", Kind::Font, nullptr, nullptr, &KnfPartFlags::DisplayOptions},
    {"3.2", "gReportList", Kind::List, ReportList, MakeReports, &KnfPartFlags::Reports},
    {"3.8", "gIMEXConfList", Kind::ImexConfigs, nullptr, nullptr, &KnfPartFlags::ImExConfigs},
    {"3.9", "CSubWinMgr", Kind::WinList, nullptr, nullptr, &KnfPartFlags::WorkOptions, "7.6"},
    {"4.2", "gStyleMngr", Kind::Styles, nullptr, nullptr, &KnfPartFlags::Styles},
    {"5.0", "gSpatialChartList", Kind::List, SpatialCharts, MakeCharts, &KnfPartFlags::Charts},
    {"5.0", "OrtsListe", Kind::List, Orte, MakeOrte, &KnfPartFlags::WorkOptions},
    {"5.7", "TypeTableDefs", Kind::TypeTables, nullptr, nullptr, &KnfPartFlags::WorkOptions},
    {"5.8", "gTimeChartsCurSetup", Kind::List, TimeSetup, MakeCharts, &KnfPartFlags::Charts, "7.6"},
    {"5.9", "Layers", Kind::LayerBlocks, nullptr, nullptr, &KnfPartFlags::DisplayOptions},
    {"6.2", "StatusBarSetup", Kind::StatusBar, nullptr, nullptr, &KnfPartFlags::DisplayOptions, "8.1"},
    {"6.5", "gZLXWatchFolder", Kind::List, WatchFolders, MakeWatchFolders, &KnfPartFlags::ImExConfigs},
    {"6.6", "gSEZoneList", Kind::Zones, nullptr, nullptr, &KnfPartFlags::WorkOptions},
    {"7.0", "gImExBatchList", Kind::ImexBatch, nullptr, nullptr, &KnfPartFlags::ImExConfigs},
    {"7.6", "gTimeChartList", Kind::List, TimeCharts, MakeCharts, &KnfPartFlags::Charts},
    {"7.6", "gSpatialChartCurSettings", Kind::List, SpatialSettings, MakeCharts, &KnfPartFlags::Charts},
    {"A.2", "gTrassenFlussGrenzen", Kind::List, FlowLimits, MakeFlowLimits, &KnfPartFlags::WorkOptions},
    {"A.9", "RecentSearchStrings", Kind::SearchStrings, nullptr, nullptr, &KnfPartFlags::WorkOptions},
};

// The two layer tables of the network manager; without a manager they are
// passed over on reading and written as zeros.
int LayerBlocks(const Ctx& c, int16_t flag)
{
    CNetMngrData* data = gNetzMngr != nullptr ? gNetzMngr->Data() : nullptr;
    if (!c.Write && (flag == 1 || data == nullptr))
        return SkipBytes(c.File, 2 * kLayerBlockBytes, "CNetzManager::ReadWriteMngrData::Ebene");
    if (data != nullptr)
        return data->ReadWriteOldTypes(c.Write, c.File, 0);
    std::vector<unsigned char> zeros(2 * kLayerBlockBytes, 0);
    return ReadWriteData(1, zeros.data(), 1, zeros.size(), c.File, "CNetzManager::ReadWriteMngrData::Ebene") ==
                   zeros.size()
               ? 0
               : -1;
}

// A named list, or its stand-in where the list is missing.
int ListOrStandIn(const Ctx& c, const Block& b, int16_t flag)
{
    if (CStructArrDlg* list = b.List(); list != nullptr)
        return ListBlock(c, list, flag, b.Make);
    const std::unique_ptr<CStructArrDlg> standIn = b.Make();
    return standIn->ReadWrite(c.Write, c.File, c.Version);
}

// One block of the table.
int DoBlock(const Ctx& c, const Block& b)
{
    int16_t flag = c.Check() ? int16_t(1) : c.Parts.*b.Part;
    if (!c.Write && b.TakenFrom != nullptr && !VersionAtLeast(c.Version, b.TakenFrom))
        flag = 1;
    switch (b.What) {
    case Kind::List:
        return ListOrStandIn(c, b, flag);
    case Kind::Font:
        return FontBlock(c);
    case Kind::ImexConfigs:
        return ReadWriteImexConfList(c.Write, c.File, c.Version, flag);
    case Kind::WinList:
        return ReadWriteSubWinList(c.Write, c.File, c.Version, gIniReloadFromOther || gKnfKeepSubWins ? 1 : flag);
    case Kind::Styles:
        return ReadWriteStyleList(c.Write, c.File, c.Version, flag);
    case Kind::TypeTables:
        return ReadWriteTypeTableList(c.Write, c.File, c.Version, flag);
    case Kind::LayerBlocks:
        return LayerBlocks(c, flag);
    case Kind::StatusBar:
        return StatusBarSetupReadWrite(c.Write, c.File, c.Version, flag == 1);
    case Kind::Zones:
        return gSEZoneList.ReadWrite(c.Write, c.File, c.Version, flag);
    case Kind::ImexBatch:
        return ReadWriteImexBatchList(c.Write, c.File, c.Version, flag);
    case Kind::SearchStrings:
        return ReadWriteRecent(c.Write, c.File, c.Version, !c.Write && flag == 1);
    }
    return -1;
}

// The type index t stored before an old field selection: 0 when it is
// there, 1 when the file has no entry for t (the two bytes are given
// back), -1 on a failed read.
int OldTypeTag(CBinFile& file, int t, const char* typeName)
{
    int16_t stored = 0;
    if (ReadWriteNum(0, stored, file, "FldSelection") != 0)
        return -1;
    if (stored == t)
        return 0;
    TraceMsg(1, "No FldSelection Stored for %s\n", typeName);
    return file.Seek(-2, SEEK_CUR) == 0 ? 1 : -1;
}

// A record of the file that cannot be right: "Invalid record in %s: the
// file is damaged."
int Damaged(CBinFile& file, const char* what)
{
    BaseMessage(GetStr1(2626), what);
    file.Fail();
    return -1;
}

// The table object of type t in the open network, or null.
CKyxDbObj* TypeTable(int t)
{
    CKyxObjArr* mngr = gNetzMngr != nullptr ? gNetzMngr->Obj(uint16_t(t)) : nullptr;
    return mngr != nullptr && mngr->HasDB() ? mngr->DB() : nullptr;
}

// Field selections below 5.0 (read only): per type its signature and plot
// field lists, then per type its search and replace fields.
int OldFieldSelections(const Ctx& c)
{
    if (c.Write)
        return -1;
    const bool take = !c.Check() && c.Parts.FieldSelections != 1;
    const bool tagged = VersionAtLeast(c.Version, "3.4");
    const bool all = !VersionAtLeast(c.Version, "3.7");
    const int n = !all && gElementMngr != nullptr ? gElementMngr->Count() : 17;
    const std::string text = VersionText(c.Version);
    CFldArr dropped;
    std::vector<int> types;
    for (int t = 1; t <= n; ++t)
        if (all || TypeTable(t) != nullptr)
            types.push_back(t);
    types.push_back(33);
    for (const int t : types) {
        if (!tagged && (t == 10 || t == 11))
            continue;
        const char* name = gElementMngr != nullptr && t <= gElementMngr->Count() ? GetElementDesc(t)->IDTag() : "";
        if (tagged) {
            const int r = OldTypeTag(c.File, t, name);
            if (r < 0)
                return -1;
            if (r == 1)
                continue;
        }
        CKyxDbObj* table = TypeTable(t);
        const bool hasObjects = table != nullptr && gNetzMngr->Obj(uint16_t(t))->Count() > 0;
        if (!(VersionAtLeast(c.Version, "3.7") || t == 17 || hasObjects))
            continue;
        TraceMsg(1, "Feldauswahl %s:\n", name);
        // Lists not taken are passed over: their field numbers need no table.
        const bool keep = take && table != nullptr && t != 33;
        const auto list = [&](CFldArr& to) {
            return keep ? to.ReadWrite(0, c.File, text.c_str()) : SkipStoredFldArr(c.File, c.Version);
        };
        TraceMsg(1, "SIG:\n");
        if (list(table != nullptr ? table->EdiFlds() : dropped) != 0)
            return -1;
        const bool plotStored = VersionAtLeast(c.Version, "3.5") || (t != 6 && t != 8 && t != 9 && t != 10 &&
                                                                   t != 11 && t != 17);
        TraceMsg(1, "PLOTT:\n");
        if (plotStored && list(table != nullptr ? table->GrafFlds() : dropped) != 0)
            return -1;
    }
    for (int t = 1; t <= 17; ++t) {
        if (!tagged && (t == 10 || t == 11))
            continue;
        if (tagged) {
            int16_t stored = 0;
            if (ReadWriteNum(0, stored, c.File, "FldSelection") != 0)
                return -1;
            // The search and replace fields follow for every type in turn.
            if (stored != t)
                return Damaged(c.File, "FldSelection");
        }
        CKyxDbObj* table = TypeTable(t);
        if (t != 17 && (table == nullptr || gNetzMngr->Obj(uint16_t(t))->Count() == 0))
            continue;
        int16_t fields[2] = {};
        if (ReadWriteNum(0, fields[0], c.File, "FldSelection") != 0 ||
            ReadWriteNum(0, fields[1], c.File, "FldSelection") != 0)
            return -1;
        if (take && table != nullptr) {
            table->SetSearchFld(fields[0]);
            table->SetReplaceFld(fields[1]);
        }
    }
    return 0;
}

// The field selections: from 5.0 the network manager's data block (a
// stand-in manager passes over it or writes it empty where there is none);
// below 5.0 the older form.
int FieldSelections(const Ctx& c)
{
    if (!VersionAtLeast(c.Version, "5.0"))
        return OldFieldSelections(c);
    const int skip = !c.Write && (c.Check() || c.Parts.FieldSelections == 1);
    if (gNetzMngr != nullptr)
        return gNetzMngr->ReadWriteMngrData(c.Write, c.File, c.Version, skip);
    if (c.Write) {
        int16_t none = 0;
        return ReadWriteNum(1, none, c.File, "CNetzManager::ReadWriteMngrData");
    }
    CNetzManager standIn;
    return standIn.ReadWriteMngrData(0, c.File, c.Version, 1);
}

// Files of 3.7 to 4.9 hold the object definitions in the list form, each
// with its field list; they are read and dropped.
int ObjectDefList(const Ctx& c)
{
    RawStructArr dropped;
    return ReadWriteRawStructArr(0, c.File, c.Version, 1, kObjectDefRecSize, dropped, "CObjectDefList");
}

} // namespace

XVT_FNTID ProgramKitFont()
{
    return KitFont().get();
}

void ResetProgramKitFont()
{
    KitFont() = StartKitFont();
}

void DropKeptBlocks()
{
    KeptTypeTableDefs().Clear();
    gImExBatchList.DeleteAll();
    if (gIMEXConfList)
        gIMEXConfList->DeleteAll();
    gStyleMngr.DeleteAll();
}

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
        if (size == 0)
            return 0;
        // The program never writes a record of one byte: read, it is damage.
        if (!write)
            return Damaged(file, "CPrintRec");
        InternalError("Size == 0", 0, __FILE__, __LINE__);
        return -1;
    }
    if (write)
        return ReadWriteData(1, rec->mRecord.data(), 1, rec->mRecord.size(), file, "PrintRec4") == rec->mRecord.size()
                   ? 0
                   : -1;
    if (size < 0 || (file.Remaining() >= 0 && size > file.Remaining()))
        return Damaged(file, "CPrintRec");
    if (skip || rec == nullptr) {
        TraceMsg(1, "PrintRecord skipped\n");
        return file.Seek(size, SEEK_CUR);
    }
    std::vector<unsigned char> bytes;
    try {
        bytes.resize(size_t(size));
    } catch (const std::bad_alloc&) {
        ReportOutOfMemory();
        return file.Seek(size, SEEK_CUR);
    }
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
    if (!write && VersionAtLeast(version, "3.7") && !VersionAtLeast(version, "5.0") && ObjectDefList(c) != 0)
        return -1;
    if (FieldSelections(c) != 0)
        return -1;
    if (PrintBlocks(c) != 0)
        return -1;
    for (const Block& b : kBlocks) {
        if (!VersionAtLeast(version, b.From))
            continue;
        if (DoBlock(c, b) != 0) {
            TraceMsg(0, "%s: block %s not %s\n", path.c_str(), b.Name, write ? "written" : "read");
            return -1;
        }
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
