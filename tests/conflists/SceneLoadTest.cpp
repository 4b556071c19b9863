// Loading and storing scenes over the sample network's tables: a table that
// cannot be prepared stops the load with a failure that names it, and
// every loaded table learns which scene it holds.
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/conflists/SceneList.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "platform/kit/App.h"
#include "tests/netmodel/OpenNetworkFixture.h"
#include "tests/support/Oracle.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class SceneLoadTest : public OpenNetworkFixture {
protected:
    void SetUp() override
    {
        OpenNetworkFixture::SetUp();
        XVT_CONFIG config;
        ASSERT_TRUE(xvt_app_create(0, nullptr, 0, [](WINDOW, EVENT*) -> long { return 0; }, &config));
        gSceneList = &mScenes;
    }
    void TearDown() override
    {
        gSceneList = nullptr;
        OpenNetworkFixture::TearDown();
        xvt_app_destroy();
    }

    void OpenSample()
    {
        const auto sample = mScratch.path() / "SAMPLE";
        std::string out;
        ASSERT_EQ(0, zlxtest::RunCapture({zlxtest::kPython, SAMPLE_GENERATOR, sample.string(), "SAMPLE"}, out))
            << out;
        ASSERT_EQ(0, mNetz->OpenNetwork("SAMPLE", sample, 0));
    }

    std::string Trace()
    {
        std::fflush(gTraceFile);
        return TraceText();
    }

    CSceneList mScenes;
};

} // namespace

TEST_F(SceneLoadTest, EveryLoadedTableHoldsTheLoadedScene)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    OpenSample();
    ASSERT_EQ(0, mScenes.NewEntry("Fall 1", 0));
    RebuildSceneFields();
    const int32_t id = mScenes.Scene(0)->ID;
    ASSERT_EQ(0, StoreScene(0, 1.0));
    ASSERT_EQ(0, LoadScene(0, 0));
    int loaded = 0;
    for (uint16_t t : {KNOMNGR, LEIMNGR}) {
        CKyxObjArr* mngr = mNetz->Obj(t);
        ASSERT_TRUE(mngr->DataInMem());
        EXPECT_EQ(id, mngr->DB()->mLoadedSceneID) << t;
        ++loaded;
    }
    EXPECT_EQ(2, loaded);
    ForgetLoadedScenes();
    EXPECT_EQ(0, mNetz->Obj(LEIMNGR)->DB()->mLoadedSceneID);
}

TEST_F(SceneLoadTest, TableThatCannotBePreparedFailsTheLoad)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    OpenSample();
    ASSERT_EQ(0, mScenes.NewEntry("Fall 1", 0));
    CKyxObjArr* pipes = mNetz->Obj(LEIMNGR);
    ASSERT_TRUE(pipes->DataInMem());
    pipes->DB()->Close();
    EXPECT_EQ(-1, LoadScene(0, 0));
    EXPECT_EQ(-1, ClearScenarioFields());
    EXPECT_NE(std::string::npos, Trace().find("cannot be prepared"));
    EXPECT_EQ(0, pipes->DB()->mLoadedSceneID);
}
