// The refresh after a settings dialog reloads exactly what the changed
// settings require: managers that count their reloads stand for the
// drawn and the undrawn element types of an open network.
#include "SOURCE/dialogs/ViewRefresh.h"
#include "SOURCE/maps/PicOptions.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/views/GrafWinSizes.h"
#include "tests/base/BaseFixture.h"
#include "tests/objects/HandMadeArrays.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

class CountingArr : public CKyxObjArr {
public:
    using CKyxObjArr::CKyxObjArr;
    int LoadObjects(int mode) override
    {
        ++mLoads;
        mLastMode = mode;
        return 0;
    }
    int mLoads = 0;
    int mLastMode = -1;
};

class ViewRefreshTest : public zlxtest::BaseFixture, public zlxtest::HandMadeArrays {
protected:
    void SetUp() override
    {
        BaseFixture::SetUp();
        gTraceLevel = 1;
        OpenTraceFile();
        OpenNet();
        // Type 1 drawn (a view option on), type 3 not drawn.
        MakeCounting(1, "KNO", 1001, true);
        MakeCounting(3, "ABN", 1003, false);
        mSaved = {gOptnGraf.Scheme, gPicMngrOptions.PictsGreyOnWhite, gSize.MinOffsetOnStr};
    }
    void TearDown() override
    {
        gOptnGraf.Scheme = mSaved.Scheme;
        gPicMngrOptions.PictsGreyOnWhite = mSaved.Grey;
        gSize.MinOffsetOnStr = mSaved.Offset;
        ReleaseArrays();
        BaseFixture::TearDown();
    }

    void MakeCounting(uint16_t typ, const char* tag, uint16_t code, bool drawn)
    {
        mDescs[typ] = std::make_unique<CElementDesc>(tag, 0, code, nullptr);
        *mDescs[typ]->ViewFlagsRef() = drawn ? 1 : 0;
        auto arr = std::make_unique<CountingArr>(mDescs[typ].get(), typ);
        arr->mObjSize = 64;
        EXPECT_EQ(arr->Allocate(MakeElement(code, arr.get())), 0);
        mNetz->mObjects[typ] = arr.get();
        mArrs[typ] = std::move(arr);
    }
    int Loads(uint16_t typ) { return static_cast<CountingArr&>(Arr(typ)).mLoads; }

    struct Saved {
        int Scheme;
        int Grey;
        float Offset;
    } mSaved{};
};

TEST_F(ViewRefreshTest, RefreshesWhatTheChangedSettingsRequire)
{
    struct Case {
        const char* Name;
        std::function<void()> Change;
        int OnlyData;
        int DrawnLoads;
        int UndrawnLoads;
        bool Visibles;
        bool Pictures;
    };
    const Case cases[] = {
        {"nothing changed", [] {}, 0, 0, 0, false, false},
        {"scheme", [] { gOptnGraf.Scheme = !gOptnGraf.Scheme; }, 0, 1, 0, true, false},
        {"scheme, only data", [] { gOptnGraf.Scheme = !gOptnGraf.Scheme; }, 1, 0, 0, false, false},
        {"grey pictures", [] { gPicMngrOptions.PictsGreyOnWhite = !gPicMngrOptions.PictsGreyOnWhite; }, 0, 0, 0,
         false, true},
        {"offset on pipes, no in-line type", [] { gSize.MinOffsetOnStr += 1.0f; }, 0, 0, 0, false, false},
    };
    for (const Case& c : cases) {
        SaveViewStateBeforeDlog();
        const int drawn = Loads(1);
        const int undrawn = Loads(3);
        mNetz->mSetVisiblesMs = -1;
        const size_t traced = TraceText().size();
        c.Change();
        EXPECT_EQ(RefreshAfterDlog(c.OnlyData), 0) << c.Name;
        EXPECT_EQ(Loads(1) - drawn, c.DrawnLoads) << c.Name;
        EXPECT_EQ(Loads(3) - undrawn, c.UndrawnLoads) << c.Name;
        EXPECT_EQ(mNetz->mSetVisiblesMs >= 0, c.Visibles) << c.Name;
        const std::string trace = TraceText().substr(traced);
        EXPECT_EQ(trace.find("ReloadBackgroundPictures 0") != std::string::npos, c.Pictures) << c.Name;
        // The refresh ends with a new snapshot: a second refresh finds
        // nothing changed.
        const int after = Loads(1);
        mNetz->mSetVisiblesMs = -1;
        EXPECT_EQ(RefreshAfterDlog(0), 0);
        EXPECT_EQ(Loads(1), after) << c.Name;
        EXPECT_LT(mNetz->mSetVisiblesMs, 0) << c.Name;
    }
    EXPECT_EQ(static_cast<CountingArr&>(Arr(1)).mLastMode, 2);
}

} // namespace
