// The program's global objects and their order. The objects whose class
// lives in a static global of its subsystem exist from program load; this
// file creates the others on the heap, owns them and deletes them at the
// end. Each step is traced.
#include "SOURCE/shell/ApplObjects.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/LogTypes.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/catalogs/TypeTableList.h"
#include "SOURCE/conflists/ChartDefList.h"
#include "SOURCE/conflists/ConfigLists.h"
#include "SOURCE/conflists/SceneList.h"
#include "SOURCE/conflists/UserList.h"
#include "SOURCE/imex/ImexConfList.h"
#include "SOURCE/netmodel/MediaList.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/netmodel/ObjectDefs.h"
#include "SOURCE/netmodel/PlaceLists.h"
#include "SOURCE/objects/ElementMngr.h"
#include "SOURCE/shell/KonfigDynList.h"
#include "SOURCE/shell/PrintRec.h"
#include "SOURCE/watch/WatchFolder.h"

#include <iterator>
#include <memory>
#include <new>
#include <utility>

namespace {

constexpr const char* kSource = "KYXSTART";

struct Owned {
    std::unique_ptr<CMediaList> MediaList;
    std::unique_ptr<CElementMngr> ElementMngr;
    std::unique_ptr<CNetzManager> NetzMngr;
    std::unique_ptr<CPrintRec> GrafPrinter;
    std::unique_ptr<CPrintRec> EdiPrinter;
    std::unique_ptr<CStndFilter> StndFilter;
    std::unique_ptr<CKyxView> KyxView;
    std::unique_ptr<CReportList> ReportList;
    std::unique_ptr<CIMEXConfList> ImexConfList;
    std::unique_ptr<CSceneList> SceneList;
    std::unique_ptr<CObjectSelectionsList> ObjectSelections;
    std::unique_ptr<CLogoImageList> Logos;
    std::unique_ptr<CKonfigDynList> KonfigDyn;
    std::unique_ptr<CChartDefList> Charts[4];
    std::unique_ptr<COrtsListe> Orts;
    std::unique_ptr<CZLXWatchFolder> WatchFolder;
    std::unique_ptr<CUserList> UserList;
    std::unique_ptr<CFloatValsList> TrassenFlussGrenzen;
};

Owned& Objects()
{
    static Owned owned;
    return owned;
}

// Creates one object; a failed allocation is fatal with the creation text.
template <class T, class... Args>
std::unique_ptr<T> Create(const char* text, int line, Args&&... args)
{
    try {
        auto object = std::make_unique<T>(std::forward<Args>(args)...);
        TraceMsg(1, "ApplInit: %s\n", text);
        return object;
    } catch (const std::bad_alloc&) {
        FatalError(text, 0, kSource, line);
    }
}

// Creates the object into its owner and points the global at it.
template <class T, class G, class... Args>
void CreateGlobal(std::unique_ptr<T>& owner, G*& global, const char* text, int line, Args&&... args)
{
    owner = Create<T>(text, line, std::forward<Args>(args)...);
    global = owner.get();
}

// The rebuild of the object definitions deletes the element and network
// managers and makes new ones (the globals then point to them): the owner
// forgets the deleted one and takes the one in use.
template <typename T>
void AdoptReplaced(std::unique_ptr<T>& owner, T* global)
{
    if (owner.get() == global)
        return;
    (void)owner.release();
    owner.reset(global);
}

void Exists(const char* name)
{
    TraceMsg(1, "ApplInit: %s exists from program load\n", name);
}

// The chart lists in their order: name text, window kind, user list.
struct ChartListDef {
    const char* Text;
    CChartDefList** Global;
    int NameTextNo;
    int Kind;
    int UserList;
};

const ChartListDef kChartLists[] = {
    {"gSpatialChartCurSettings = new CChartDefList", &gSpatialChartCurSettings, 3899, SPATIALCHARTWIN, 0},
    {"gSpatialChartList = new CChartDefList", &gSpatialChartList, 2827, SPATIALCHARTWIN, 1},
    {"gTimeChartsCurSetup = new CChartDefList", &gTimeChartsCurSetup, 3891, TIMECHARTWIN, 0},
    {"gTimeChartList = new CChartDefList", &gTimeChartList, 3892, TIMECHARTWIN, 1},
};

} // namespace

void CreateApplObjects()
{
    Owned& o = Objects();
    CreateGlobal(o.MediaList, gMediaList, "gMediaList = new CMediaList", __LINE__, nullptr, nullptr);
    BuildTypeTableList();
    InitLogTypes();
    Exists("gObjectDefList");
    ReadObjectDefs();
    CreateGlobal(o.ElementMngr, gElementMngr, "gElementMngr = new CElementMngr", __LINE__, AllElementTypes{});
    InitObjectDefDescs();
    CreateGlobal(o.NetzMngr, gNetzMngr, "gNetzMngr = new CNetzManager", __LINE__);
    Exists("gSubWinMgr");
    CreateGlobal(o.GrafPrinter, gGrafPrinter, "gGrafPrinter = new CPrintRec", __LINE__);
    CreateGlobal(o.EdiPrinter, gEdiPrinter, "gEdiPrinter = new CPrintRec", __LINE__);
    Exists("gStyleMngr");
    CreateGlobal(o.StndFilter, gStndFilter, "gStndFilter = new CStndFilter", __LINE__);
    CreateGlobal(o.KyxView, gKyxView, "gKyxView = new CKyxView", __LINE__);
    CreateGlobal(o.ReportList, gReportList, "gReportList = new CReportList", __LINE__);
    CreateGlobal(o.ImexConfList, gIMEXConfList, "gIMEXConfList = new CIMEXConfList", __LINE__);
    CreateGlobal(o.SceneList, gSceneList, "gSceneList = new CSceneList", __LINE__);
    for (size_t i = 0; i < std::size(kChartLists); ++i) {
        const ChartListDef& c = kChartLists[i];
        CreateGlobal(o.Charts[i], *c.Global, c.Text, __LINE__, c.NameTextNo, c.Kind, c.UserList);
    }
    CreateGlobal(o.ObjectSelections, gObjectSelectionsList, "gObjectSelectionsList = new CObjectSelectionsList",
                 __LINE__);
    CreateGlobal(o.Logos, LogoImageList, "LogoImageList = new CLogoImageList", __LINE__);
    CreateGlobal(o.Orts, OrtsListe, "OrtsListe = new COrtsListe", __LINE__);
    CreateGlobal(o.KonfigDyn, gKonfigDynList, "gKonfigDynList = new CKonfigDynList", __LINE__);
    CreateGlobal(o.WatchFolder, gZLXWatchFolder, "gZLXWatchFolder = new CZLXWatchFolder", __LINE__);
    Exists("gSEZoneList");
    Exists("gImExBatchList");
    CreateGlobal(o.UserList, gUserList, "gUserList = new CUserList", __LINE__);
    Exists("gCurrentZlxlsObjList");
    o.TrassenFlussGrenzen =
        Create<CFloatValsList>("gTrassenFlussGrenzen = new CFloatValsList", __LINE__, GetStr1(3690));
    gTrassenFlussGrenzen = o.TrassenFlussGrenzen.get();
}

void DeleteApplObjects()
{
    Owned& o = Objects();
    AdoptReplaced(o.NetzMngr, gNetzMngr);
    AdoptReplaced(o.ElementMngr, gElementMngr);
    gReportList = nullptr;
    o.ReportList.reset();
    gIMEXConfList = nullptr;
    o.ImexConfList.reset();
    gStndFilter = nullptr;
    o.StndFilter.reset();
    gKyxView = nullptr;
    o.KyxView.reset();
    gNetzMngr = nullptr;
    o.NetzMngr.reset();
    gGrafPrinter = nullptr;
    o.GrafPrinter.reset();
    gEdiPrinter = nullptr;
    o.EdiPrinter.reset();
    gElementMngr = nullptr;
    o.ElementMngr.reset();
    gTrassenFlussGrenzen = nullptr;
    o.TrassenFlussGrenzen.reset();
    gUserList = nullptr;
    o.UserList.reset();
    gZLXWatchFolder = nullptr;
    o.WatchFolder.reset();
    gKonfigDynList = nullptr;
    o.KonfigDyn.reset();
    LogoImageList = nullptr;
    o.Logos.reset();
    gObjectSelectionsList = nullptr;
    o.ObjectSelections.reset();
    OrtsListe = nullptr;
    o.Orts.reset();
    for (size_t i = 0; i < std::size(kChartLists); ++i) {
        *kChartLists[i].Global = nullptr;
        o.Charts[i].reset();
    }
    gSceneList = nullptr;
    o.SceneList.reset();
    gMediaList = nullptr;
    o.MediaList.reset();
    TraceMsg(1, "ShutdownApplication: managers and lists deleted\n");
}
