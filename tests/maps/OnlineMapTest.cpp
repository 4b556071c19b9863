// The online map view with a fake browser: the zoom levels, the page built
// from its template, the map type, the values behind keys, the browser
// host's operations and its "app:" protocol, the map's bounds read back
// from the page (corners checked against PROJ's cs2cs), the web offsets
// that shift only the rectangle handed back, the shipped offline template,
// a request deferred while a network is read, and the globe viewer that is
// never available. An internal error fails every test of the view.
#include "tests/elements/ElementsFixture.h"
#include "tests/maps/FakeWebProvider.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/Assert.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/maps/BrowserHost.h"
#include "SOURCE/maps/BrowserMap.h"
#include "SOURCE/maps/GeoNetwork.h"
#include "SOURCE/maps/GlobeViewer.h"
#include "SOURCE/maps/OnlineMap.h"
#include "SOURCE/netmodel/GenFileParams.h"
#include "platform/kit/App.h"
#include "platform/kit/Inject.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/Window.h"
#include "platform/web/WebMapProvider.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

namespace {

int Count(const std::string& text, const std::string& what)
{
    int n = 0;
    for (size_t at = text.find(what); !what.empty() && at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

TEST(OnlineMapRules, ZoomLevelsFollowTheScale)
{
    const struct {
        double scale;
        int level;
    } cases[] = {{800, 19}, {810.8, 19}, {811, 18}, {2000, 17}, {1000000, 8}, {1e12, 0}, {0, 19}};
    for (const auto& c : cases)
        EXPECT_EQ(c.level, MapZoomLevel(c.scale)) << "1:" << c.scale;
}

TEST(OnlineMapRules, TemplateLinesAndMapTypes)
{
    EXPECT_EQ("var a = 8.500000000000, b = 8.500000000000; var c = 50.250000000000;",
              ExpandMapLine("var a = <LngVal>, b = <LngVal>; var c = <LatVal>;", 8.5, 50.25, 17, "G_MAP_TYPE"));
    EXPECT_EQ("map.setZoom(17, G_HYBRID_TYPE)", ExpandMapLine("map.setZoom(<ZoomVal>, <MapType>)", 0, 0, 17,
                                                              "G_HYBRID_TYPE"));
    EXPECT_EQ("LngVal stays without an angle bracket", ExpandMapLine("LngVal stays without an angle bracket", 1, 2,
                                                                     3, "x"));
    WebOptions o;
    o.showMap = 1;
    o.showImage = 1;
    EXPECT_STREQ("G_HYBRID_TYPE", MapTypeName(o));
    o.showImage = 0;
    EXPECT_STREQ("G_MAP_TYPE", MapTypeName(o));
    o.showMap = 0;
    EXPECT_STREQ("G_SATELLITE_TYPE", MapTypeName(o));
    o.showImage = 1;
    EXPECT_STREQ("G_SATELLITE_TYPE", MapTypeName(o));
}

TEST(OnlineMapRules, ValuesBehindKeys)
{
    const char* text = "<div id=coords>x1=8.125 y1=50.5 x2=8.25 y2=50.75 </div>";
    EXPECT_DOUBLE_EQ(8.125, ValueAfterKey(text, "x1="));
    EXPECT_DOUBLE_EQ(50.75, ValueAfterKey(text, "y2="));
    EXPECT_DOUBLE_EQ(0, ValueAfterKey(text, "z1="));
    EXPECT_DOUBLE_EQ(0, ValueAfterKey(nullptr, "x1="));
}

TEST(GlobeViewerRules, CameraHeightFollowsTheScale)
{
    EXPECT_DOUBLE_EQ(1000, GlobeCameraHeight(2000, 100));
    EXPECT_DOUBLE_EQ(500, GlobeCameraHeight(2000, 50));
    EXPECT_DOUBLE_EQ(1000, GlobeCameraHeight(2000, 0)) << "a factor of 0 is ignored";
}

class OnlineMapTest : public ElementsFixture {
protected:
    void SetUp() override
    {
        ElementsFixture::SetUp();
        XVT_CONFIG config;
        config.taskwin_title = "ZOLVEX";
        ASSERT_TRUE(xvt_app_create(0, nullptr, 0, [](WINDOW, EVENT*) -> long { return 0; }, &config));
        mSavedDirs[0] = gApplSetup.APPLDir;
        mSavedDirs[1] = gApplSetup.TEMPDir;
        gApplSetup.APPLDir = mScratch.path() / "Bin";
        gApplSetup.TEMPDir = mScratch.path() / "Temp";
        std::filesystem::create_directories(gApplSetup.APPLDir);
        std::filesystem::create_directories(gApplSetup.TEMPDir);
        mWeb = zlxtest::UseFakeWebProvider();
        const RCT rct{0, 0, 480, 640};
        mWin = xvt_win_create(W_DOC, &rct, "map", 0, NULL_WIN, 0, EM_ALL, &OnlineMapTest::Handler, 0);
        ASSERT_NE(NULL_WIN, mWin);
        sAppMessages.clear();
        sInternalErrors.clear();
        mSavedAnswer = SetInternalErrorAnswer([](const char* report) { sInternalErrors.emplace_back(report); });
        gOnlineMapMode = -1;
        gWebOptions = WebOptions{};
    }
    void TearDown() override
    {
        OnlineMapFree();
        FreeBrowserSite();
        web::SetProviderFactory(nullptr);
        gWebOptions = WebOptions{};
        gOnlineMapMode = -1;
        gGeoNetwork = 0;
        gMapWindow = NULL_WIN;
        gApplSetup.APPLDir = mSavedDirs[0];
        gApplSetup.TEMPDir = mSavedDirs[1];
        ElementsFixture::TearDown();
        xvt_app_destroy();
        (void)SetInternalErrorAnswer(mSavedAnswer);
        for (const std::string& report : sInternalErrors)
            ADD_FAILURE() << "internal error: " << report;
    }
    static long Handler(WINDOW, EVENT* ev)
    {
        if (ev->type == E_USER && ev->v.user.id == BROWSER_MSG_APP)
            sAppMessages.push_back(long(reinterpret_cast<intptr_t>(ev->v.user.ptr)));
        if (ev->type == E_TIMER)
            (void)OnlineMapTimer(ev->v.timer.id);
        return 0;
    }
    void WriteTemplate(const std::string& text)
    {
        std::ofstream(BrowserMapTemplatePath(), std::ios::binary) << text;
    }
    void Coords(const char* html) { mWeb->elements["coords"] = html; }
    // A geographic network with maps on, a template and the page's corners.
    void StartGeographicMap()
    {
        OpenNet('W', {NodeRow("K1", 0, 0)}, {});
        gGeoNetwork = 1;
        WriteTemplate("<div id=\"coords\"></div>\n");
        Coords("<div id=\"coords\">x1=8 y1=50 x2=8.5 y2=50.5 </div>");
        OnlineMapCreate(mWin);
        gWebOptions.useWebMaps = 1;
    }

    inline static std::vector<long> sAppMessages;
    inline static std::vector<std::string> sInternalErrors;
    InternalErrorAnswer mSavedAnswer = nullptr;
    std::shared_ptr<zlxtest::FakeWebState> mWeb;
    WINDOW mWin = NULL_WIN;
    std::filesystem::path mSavedDirs[2];
};

TEST_F(OnlineMapTest, TheHostLoadsWaitsReadsAndHides)
{
    web::SetProviderFactory(nullptr);
    EXPECT_EQ(nullptr, CreateBrowserSite(mWin, RCT{0, 0, 480, 640})) << "no engine, no browser";
    EXPECT_EQ(-5, LoadBrowserFile(mWin, "x.html"));
    mWeb = zlxtest::UseFakeWebProvider();
    ASSERT_NE(nullptr, CreateBrowserSite(mWin, RCT{0, 0, 480, 640}));
    EXPECT_EQ(640, mWeb->width);

    // Hidden, the browser keeps its size and lies above and left of view.
    EXPECT_EQ(0, PlaceBrowser(mWin, 0, RCT{}));
    EXPECT_EQ((RCT{-480, -640, 0, 0}), gBrowserHandle->place);

    const std::string page = (gApplSetup.TEMPDir / "page.html").string();
    std::ofstream(page) << "<html><div id=\"coords\">x1=1 </div></html>";
    EXPECT_EQ(-6, LoadBrowserFile(mWin, ""));
    mWeb->neverComplete = true;
    EXPECT_EQ(0, ShowBrowserFile(mWin, page.c_str())) << "not complete 200 ms after the browser was busy";
    mWeb->neverComplete = false;
    EXPECT_EQ(1, ShowBrowserFile(mWin, page.c_str()));
    ASSERT_EQ(2u, mWeb->loadedPaths.size());

    char buf[16];
    std::strcpy(buf, "kept");
    EXPECT_EQ(0, ReadElementHtml(mWin, "coords", buf, sizeof buf)) << "the fake knows no element yet";
    EXPECT_STREQ("kept", buf);
    mWeb->elements["coords"] = "<div id=\"coords\">x1=8.5 y1=50.25 </div>";
    EXPECT_EQ(1, ReadElementHtml(mWin, "coords", buf, sizeof buf));
    EXPECT_STREQ("<div id=\"coords", buf) << "cut at the buffer";
    mWeb->elements["name"] = "<p>Stra\xc3\x9f" "e</p>";
    char name[32] = {};
    EXPECT_EQ(1, ReadElementHtml(mWin, "name", name, sizeof name));
    EXPECT_STREQ("<p>Stra\xdf" "e</p>", name) << "the page's UTF-8 comes back in the program's code page";

    // Without the host window nothing touches the browser.
    xvt_vobj_destroy(mWin);
    mWin = NULL_WIN;
    EXPECT_EQ(-1, PlaceBrowser(NULL_WIN, 1, RCT{}));
    EXPECT_EQ(-2, WaitBrowserState(NULL_WIN, web::kReadyComplete, 0, gBrowserHandle));
    EXPECT_EQ(0, ReadElementHtml(NULL_WIN, "coords", buf, sizeof buf));
}

TEST_F(OnlineMapTest, TheAppProtocolPostsItsNumber)
{
    std::string out;
    EXPECT_EQ(0, BrowserTranslateUrl(mWin, "APP:12", &out));
    EXPECT_EQ("about:blank", out);
    EXPECT_EQ(0, BrowserTranslateUrl(mWin, "app:", &out));
    EXPECT_EQ(0, BrowserTranslateUrl(mWin, "aPp: \t7x9", &out));
    out = "kept";
    EXPECT_EQ(1, BrowserTranslateUrl(mWin, "app", &out));
    EXPECT_EQ(1, BrowserTranslateUrl(mWin, "https://example.org/app:3", &out));
    EXPECT_EQ("kept", out);
    xvt_app_process_pending_events();
    EXPECT_EQ((std::vector<long>{12, 0, 7}), sAppMessages);
}

TEST_F(OnlineMapTest, AMapRequestBuildsThePageReadsTheBoundsAndKeepsTheImage)
{
    OpenNet('W', {NodeRow("K1", 500000, 5550000)}, {});
    mNetz->GenData()->COORDSYS = 3;
    mNetz->GenData()->UTMZONE = 32;
    WriteTemplate("<html>\n<script>center(<LngVal>, <LatVal>, <ZoomVal>, <MapType>);</script>\n"
                  "<div id=\"coords\"></div>\n</html>\n");
    Coords("<div id=\"coords\">x1=\"8.9\" y1=\"50.0\" x2=\"9.1\" y2=\"50.2\" </div>");
    OnlineMapCreate(mWin);
    ASSERT_NE(nullptr, gBrowserHandle);

    // Maps off: the viewer is decided all the same (the globe viewer's
    // message once), and nothing else happens.
    EXPECT_EQ(0, OnlineMapZoom(nullptr, nullptr));
    EXPECT_EQ(0, gOnlineMapMode);
    EXPECT_TRUE(mWeb->loadedPages.empty());
    gWebOptions.useWebMaps = 1;
    gWebOptions.showMap = 0;
    RCT view{100, 0, 0, 200};
    RCT out{};
    ASSERT_EQ(0, OnlineMapZoom(&view, &out));
    ASSERT_EQ(1u, mWeb->loadedPages.size());
    const std::string& page = mWeb->loadedPages[0];
    EXPECT_NE(page.find("G_SATELLITE_TYPE);"), std::string::npos) << page;
    EXPECT_EQ(page.find("<LngVal>"), std::string::npos) << page;
    EXPECT_EQ(1, BrowserMapHasImage());
    EXPECT_EQ(1, mWeb->snapshots);
    EXPECT_EQ((RCT{-480, -640, 0, 0}), gBrowserHandle->place) << "hidden again";
    EXPECT_EQ(1, IsOnlineMapShown());

    // The corners against PROJ.
    ZLX_REQUIRE_ORACLE("cs2cs");
    std::string proj;
    ASSERT_EQ(0, zlxtest::RunCapture({zlxtest::kPython, "-c",
                                      "import subprocess\n"
                                      "r = subprocess.run(['cs2cs', '-f', '%.4f', '+proj=longlat', '+ellps=GRS80', "
                                      "'+to', '+proj=utm', '+zone=32', '+ellps=GRS80'], input='8.9 50.0\\n9.1 50.2\\n',"
                                      " capture_output=True, text=True)\n"
                                      "print(r.stdout.replace('\\t', ' '))"},
                                     proj));
    double e1 = 0, n1 = 0, e2 = 0, n2 = 0;
    ASSERT_EQ(4, std::sscanf(proj.c_str(), "%lf %lf %*f %lf %lf", &e1, &n1, &e2, &n2)) << proj;
    EXPECT_NEAR(e1, gBrowserMapRect.Left(), 0.05);
    EXPECT_NEAR(n1, gBrowserMapRect.Bottom(), 0.05);
    EXPECT_NEAR(e2, gBrowserMapRect.Right(), 0.05);
    EXPECT_NEAR(n2, gBrowserMapRect.Top(), 0.05);
}

TEST_F(OnlineMapTest, TheWebOffsetsShiftOnlyTheRectangleHandedBack)
{
    StartGeographicMap();
    RCT plain{};
    ASSERT_EQ(0, OnlineMapZoom(nullptr, &plain));
    const CWRect map = gBrowserMapRect;
    EXPECT_DOUBLE_EQ(8000, map.Left());
    EXPECT_DOUBLE_EQ(50500, map.Top());

    for (const int metres : {1, 0}) {
        mNetz->mLengthInMetres = metres;
        mNetz->GenData()->WEBOFFX = 100000;
        mNetz->GenData()->WEBOFFY = 0;
        RCT shifted{};
        ASSERT_EQ(0, OnlineMapZoom(nullptr, &shifted));
        EXPECT_EQ(map, gBrowserMapRect) << "the painted map keeps its place";
        CWRect expect = map;
        expect.Offset(metres ? -100000.0 : -100.0, 0, World);
        ASSERT_EQ(0, expect.Convert(GSS, gApplWin.GSSyMax));
        ASSERT_EQ(0, expect.Convert(XVT, gApplWin.GSSyMax));
        KitRct k;
        (void)expect.GetXvtRct(&k, XVT);
        EXPECT_EQ((RCT{k.top, k.left, k.bottom, k.right}), shifted) << "metres " << metres;
        mNetz->GenData()->WEBOFFX = 0;
    }
}

TEST_F(OnlineMapTest, MissingBoundsOrTemplateLeaveTheMapAlone)
{
    OpenNet('W', {NodeRow("K1", 0, 0)}, {});
    gGeoNetwork = 1;
    OnlineMapCreate(mWin);
    // A missing template is told once, in the bundle's language, and
    // switches the maps off; asked again, it is only traced.
    const std::string told = std::string(GetStr2(3811)).substr(0, 12);
    const std::string earlier = TraceText();
    for (int ask = 0; ask < 3; ++ask) {
        gWebOptions.useWebMaps = 1;
        EXPECT_EQ(-1, OnlineMapZoom(nullptr, nullptr)) << "no template";
        EXPECT_EQ(0, gWebOptions.useWebMaps) << "maps off";
    }
    EXPECT_TRUE(mWeb->loadedPages.empty());
    const std::string said = TraceText().substr(earlier.size());
    EXPECT_NE(said.find("GlSource.html"), std::string::npos);
    EXPECT_EQ(1, Count(said, told)) << said;

    gWebOptions.useWebMaps = 1;
    WriteTemplate("<p>no bounds</p>\n");
    gBrowserMapRect.Set(1, 2, 3, 4, World);
    const CWRect before = gBrowserMapRect;
    RCT out{7, 7, 7, 7};
    EXPECT_EQ(0, OnlineMapZoom(nullptr, &out));
    EXPECT_EQ(before, gBrowserMapRect);
    EXPECT_EQ((RCT{7, 7, 7, 7}), out);
    EXPECT_NE(TraceText().find("Unable to Get Browser coordinates"), std::string::npos);
    EXPECT_EQ(1, BrowserMapHasImage()) << "the image is still captured";
}

TEST_F(OnlineMapTest, TheGlobeViewerIsNeverAvailableAndToldOnlyWhenAskedFor)
{
    const std::string cannot = GetStr2(3646);
    std::string before = TraceText();
    EXPECT_EQ(-1, GlobeMapZoom(nullptr, nullptr));
    EXPECT_EQ(1, Count(TraceText().substr(before.size()), cannot)) << "the globe view itself tells the user";
    EXPECT_EQ(0, GlobeMapTimer(1));

    // Deciding the map view at the first request asks no one.
    before = TraceText();
    EXPECT_EQ(0, IsGlobeViewerAvailable());
    OnlineMapCreate(mWin);
    gWebOptions.useWebMaps = 1;
    WriteTemplate("<div id=\"coords\"></div>\n");
    gGeoNetwork = 1;
    OpenNet('W', {NodeRow("K1", 0, 0)}, {});
    (void)OnlineMapZoom(nullptr, nullptr);
    (void)OnlineMapZoom(nullptr, nullptr);
    const std::string after = TraceText().substr(before.size());
    EXPECT_EQ(0, Count(after, cannot)) << after;
    EXPECT_EQ(0, gOnlineMapMode);
    EXPECT_EQ(0, IsGlobeViewerMode());
    EXPECT_NE(after.find("the globe viewer is not available on this system"), std::string::npos);
}

// The shipped template over a network in UTM zone 32 whose zone is not yet
// known: the page carries the network's centre (against cs2cs), says that
// no tiles can be loaded and gives the corners of what it shows.
TEST_F(OnlineMapTest, TheShippedTemplateCarriesTheNetworksCentre)
{
    std::filesystem::copy_file(ZLX_MAP_TEMPLATE, BrowserMapTemplatePath());
    OpenNet('W', {NodeRow("K1", 569225, 5650075)}, {});
    mNetz->GenData()->COORDSYS = 3;
    mNetz->GenData()->UTMZONE = 32;
    gMapZone = 0;
    OnlineMapCreate(mWin);
    gWebOptions.useWebMaps = 1;
    CWRect around(World);
    around.Set(569225 - 500, 5650075 - 500, 569225 + 500, 5650075 + 500, World);
    ASSERT_EQ(0, around.Convert(GSS, gApplWin.GSSyMax));
    const RCT view{int32_t(around.Top()), int32_t(around.Left()), int32_t(around.Bottom()), int32_t(around.Right())};
    CWRect back(GSS);
    back.Set(view.left, view.bottom, view.right, view.top, GSS);
    ASSERT_EQ(0, back.Convert(World, gApplWin.GSSyMax));
    RCT out{};
    ASSERT_EQ(0, OnlineMapZoom(&view, &out));
    ASSERT_EQ(1u, mWeb->loadedPages.size());
    const std::string& page = mWeb->loadedPages[0];
    EXPECT_NE(page.find("No map tiles can be loaded"), std::string::npos);
    EXPECT_NE(page.find("id=\"coords\""), std::string::npos);
    const size_t at = page.find("var gLng = ");
    ASSERT_NE(at, std::string::npos) << page;
    double lng = 0, lat = 0;
    ASSERT_EQ(2, std::sscanf(page.c_str() + at, "var gLng = %lf, gLat = %lf", &lng, &lat)) << page;
    EXPECT_EQ(32, gMapZone);

    ZLX_REQUIRE_ORACLE("cs2cs");
    char input[96];
    std::snprintf(input, sizeof input, "%.4f %.4f\\n", (back.Left() + back.Right()) / 2,
                  (back.Bottom() + back.Top()) / 2);
    std::string proj;
    ASSERT_EQ(0, zlxtest::RunCapture({zlxtest::kPython, "-c",
                                      std::string("import subprocess\n"
                                                  "r = subprocess.run(['cs2cs', '-f', '%.8f', '+proj=utm', "
                                                  "'+zone=32', '+ellps=GRS80', '+to', '+proj=longlat', "
                                                  "'+ellps=GRS80'], input='") +
                                          input + "', capture_output=True, text=True)\nprint(r.stdout)"},
                                     proj));
    double plng = 0, plat = 0;
    ASSERT_EQ(2, std::sscanf(proj.c_str(), "%lf %lf", &plng, &plat)) << proj;
    EXPECT_NEAR(plng, lng, 1e-4);
    EXPECT_NEAR(plat, lat, 1e-4);
}

// While a network is read the request waits for the event loop; a
// snapshot that does not come keeps no stale picture and says so.
TEST_F(OnlineMapTest, ARequestDuringTheOpeningWaitsAndAMissingSnapshotIsTold)
{
    StartGeographicMap();
    RCT view{100, 0, 0, 200};
    RCT out{};
    gApplState.ReadingNetz = 1;
    EXPECT_EQ(0, OnlineMapZoom(&view, &out));
    EXPECT_EQ(0, OnlineMapZoom(&view, &out));
    gApplState.ReadingNetz = 0;
    EXPECT_TRUE(mWeb->loadedPages.empty()) << "nothing loaded inside the opening";
    kit::AdvanceClock(10);
    EXPECT_EQ(1u, mWeb->loadedPages.size()) << "one request once the loop runs";
    EXPECT_EQ(1, BrowserMapHasImage());
    kit::AdvanceClock(10);
    EXPECT_EQ(1u, mWeb->loadedPages.size()) << "the timer is gone";

    mWeb->failSnapshot = true;
    EXPECT_EQ(0, OnlineMapZoom(&view, &out));
    EXPECT_EQ(0, BrowserMapHasImage()) << "no picture of another place";
    EXPECT_NE(TraceText().find("could not be captured"), std::string::npos);
}

} // namespace
