// The base services see the program's network through the hooks that the
// program installs: open state, read-only state, length unit, element
// managers and their counts, element types and their access.
#include "tests/netmodel/NetzManagerFixture.h"

#include "SOURCE/base/KyxUtil.h"
#include "SOURCE/base/NetworkHooks.h"
#include "SOURCE/base/Validators.h"

#include <gtest/gtest.h>

using namespace zlxtest;

namespace {

constexpr uint16_t kNode = 1001;
constexpr uint16_t kPipe = 1002;

class NetworkHookFns : public NetzManagerFixture {};

TEST_F(NetworkHookFns, BaseServicesSeeTheOpenNetwork)
{
    CNetzManager& netz = Build(3, {{1, kNode}, {2, kPipe, 0, 0, false, {1, 1}}});
    Fill(1, {{0, 0}, {5, 5}});
    EXPECT_EQ(BaseIsNetworkOpen(), 0);
    EXPECT_STREQ(GetLengthUnitName(), "km");
    netz.mIsOpen = 1;
    netz.mLengthInMetres = 1;
    std::snprintf(netz.mNetName, sizeof netz.mNetName, "NETZ1");

    EXPECT_EQ(BaseIsNetworkOpen(), 1);
    EXPECT_STREQ(GetLengthUnitName(), "m");
    EXPECT_STREQ(CurNetworkHooks().NetName(), "NETZ1");
    EXPECT_EQ(BaseMaxMngr(), 3);
    const int32_t nodes = netz.Obj(1)->mCount;
    EXPECT_GE(nodes, 2);
    EXPECT_EQ(CheckArrNo(1, nodes, __FILE__, __LINE__), 0);
    EXPECT_EQ(CheckArrNo(1001, nodes + 1, __FILE__, __LINE__), -1);
    EXPECT_EQ(CheckObjType(4, __FILE__, __LINE__), -1);
    EXPECT_EQ(BaseMngrCount(3), 0);

    EXPECT_STREQ(CurNetworkHooks().TypeIDTag(2), "T2");
    EXPECT_EQ(CurNetworkHooks().TypeIDTag(99), nullptr);
    EXPECT_EQ(CanEditObjType(1, OBJ_ACCESS_DATA, 1), 1);
    netz.mReadOnly = 1;
    EXPECT_EQ(CanEditObjType(1, OBJ_ACCESS_DATA, 1), 0);
}

} // namespace
