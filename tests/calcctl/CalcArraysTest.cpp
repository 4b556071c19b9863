// The work arrays of the work record: their sizes, the arrays that only an
// optimisation run has, and a failed allocation that leaves nothing behind
// once the record is freed.
#include "SOURCE/base/GuardedMemory.h"
#include "SOURCE/calcctl/CalcObjTable.h"
#include "SOURCE/calcrun/CalcRunState.h"
#include "platform/os/VirtualMemory.h"
#include "tests/base/BaseFixture.h"

#include <algorithm>
#include <memory>
#include <string>

namespace {

class CalcWorkArrays : public zlxtest::BaseFixture {
protected:
    void TearDown() override
    {
        gCalcRunState = CCalcRunState{};
        BaseFixture::TearDown();
    }

    // A block holds at least the bytes asked for and less than a page more
    // (one byte at least).
    static void ExpectSize(const void* Handle, int64_t Bytes, const char* Name)
    {
        ASSERT_NE(Handle, nullptr) << Name;
        const int64_t size = FarArrSize(Handle);
        EXPECT_GE(size, std::max<int64_t>(Bytes, 1)) << Name;
        EXPECT_LT(size, std::max<int64_t>(Bytes, 1) + int64_t(os::PageSize())) << Name;
    }
};

TEST_F(CalcWorkArrays, SizesFollowTheCountsAndTheLinkCapacity)
{
    auto cd = std::make_unique<CCalcData>();
    cd->nkmax = 20000;
    cd->lmax = 9000;
    cd->lreg = 3000;
    const int32_t n = 50 * cd->lmax;
    ASSERT_EQ(AllocCalcArrays(*cd, n), 0);
    const CCalcDataHandles& h = cd->mHandles;
    struct Case {
        const void* handle;
        const void* data;
        int64_t bytes;
        const char* name;
    };
    const int64_t links = cd->lmax, nodes = cd->nkmax, reg = cd->lreg;
    for (const Case& c : {Case{h.isnum, cd->isnum, 2 * n, "isnum"}, Case{h.sni, cd->sni, 2 * n, "sni"},
                          Case{h.sni2, cd->sni2, 2 * n, "sni2"}, Case{h.fl, cd->fl, 4 * n, "fl"},
                          Case{h.rol, cd->rol, 4 * n, "rol"}, Case{h.dr, cd->dr, 4 * n, "dr"}, Case{h.rh, cd->rh, 4 * n, "rh"},
                          Case{h.psoll, cd->psoll, 4 * reg + 4, "psoll"}, Case{h.qsoll, cd->qsoll, 4 * reg + 4, "qsoll"},
                          Case{h.regtol, cd->regtol, 4 * reg + 4, "regtol"},
                          Case{h.iknum, cd->iknum, 2 * nodes + 2, "iknum"}, Case{h.kni, cd->kni, 2 * nodes + 2, "kni"},
                          Case{h.kni2, cd->kni2, 2 * nodes + 2, "kni2"}, Case{h.ze, cd->ze, 4 * n, "ze"},
                          Case{h.wdz, cd->wdz, 4 * n, "wdz"}, Case{h.nodewk1, cd->nodewk1, 4 * nodes + 4, "nodewk1"},
                          Case{h.nodewk2, cd->nodewk2, 4 * nodes + 4, "nodewk2"},
                          Case{h.linkwk1, cd->linkwk1, 4 * n, "linkwk1"}, Case{h.lkond, cd->lkond, 4 * n, "lkond"},
                          Case{h.gh, cd->gh, 4 * nodes + 4, "gh"}, Case{h.q0, cd->q0, 4 * links + 4, "q0"},
                          // Without measuring points the ages still get a block.
                          Case{h.mpage, cd->mpage, 0, "mpage"}, Case{h.mpstate, cd->mpstate, 0, "mpstate"}}) {
        ExpectSize(c.handle, c.bytes, c.name);
        EXPECT_NE(c.data, nullptr) << c.name;
    }
    // Zero-filled: the last element of a link-capacity array reads 0.
    EXPECT_EQ(cd->rol[n - 1], 0.0f);
    EXPECT_EQ(cd->kni[nodes], 0);
    // Only an optimisation run has the chosen catalogue rows and values.
    EXPECT_EQ(cd->opttyp, nullptr);
    EXPECT_EQ(h.opttyp, nullptr);
    EXPECT_EQ(cd->optval, nullptr);
    EXPECT_EQ(h.optval, nullptr);
    FreeCalcArrays(*cd);
    EXPECT_EQ(cd->rol, nullptr);
    EXPECT_EQ(cd->mHandles.rol, nullptr);

    gCalcRunState.Optimise = 1;
    ASSERT_EQ(AllocCalcArrays(*cd, n), 0);
    ExpectSize(cd->mHandles.opttyp, 2 * links + 2, "opttyp");
    ExpectSize(cd->mHandles.optval, 4 * links + 4, "optval");
    FreeCalcArrays(*cd);
    EXPECT_EQ(cd->opttyp, nullptr);
    EXPECT_EQ(cd->optval, nullptr);
}

// The regulator arrays cannot be had (a block of more than 2 GB): the call
// ends there, the arrays before stay in the record, and freeing the record
// gives every byte back; freeing twice does nothing.
TEST_F(CalcWorkArrays, TheFirstFailureEndsTheCallAndFreeingReleasesWhatWasAllocated)
{
    OpenTraceFile();
    const int64_t before = gFarAllocBytes.load();
    auto cd = std::make_unique<CCalcData>();
    cd->nkmax = 10;
    cd->lmax = 10;
    cd->lreg = 600000000;
    EXPECT_EQ(AllocCalcArrays(*cd, 30), -1);
    EXPECT_NE(cd->rh, nullptr);
    EXPECT_EQ(cd->psoll, nullptr);
    EXPECT_EQ(cd->mHandles.psoll, nullptr);
    EXPECT_EQ(cd->iknum, nullptr);
    EXPECT_GT(gFarAllocBytes.load(), before);
    FreeCalcArrays(*cd);
    FreeCalcArrays(*cd);
    EXPECT_EQ(gFarAllocBytes.load(), before);
    EXPECT_EQ(cd->isnum, nullptr);
    EXPECT_NE(TraceText().find("### VirtualAlloc Failed to Allocate"), std::string::npos);
}

} // namespace
