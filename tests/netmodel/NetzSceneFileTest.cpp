// The scenario file: its frame, when it is deleted or left alone, reading
// one type's block only, skipping unknown blocks, reading a write-protected
// file, and failed writes that must keep the old file and the flag.
#include "tests/netmodel/NetzFilesFixture.h"

#include "SOURCE/conflists/SceneList.h"
#include "SOURCE/tables/CKyxDbObj.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace zlxtest;

namespace {

// A manager with a table whose scenario block is one 32-bit value.
class CSceneArr : public CKyxObjArr {
public:
    int HasDB() const override { return 1; }
    int ReadWriteDB(int write, CBinFile& file, int32_t version, int flags) override
    {
        mVersion = version;
        mFlags = flags;
        ++mCalls;
        if (mResult != 0)
            return mResult;
        return ReadWriteDataSwap(write, &mValue, sizeof mValue, 1, file, "CSceneArr", 1) == 1 ? 0 : -1;
    }
    int32_t mValue = 0;
    int32_t mVersion = 0;
    int mFlags = 0;
    int mCalls = 0;
    int mResult = 0;
};

class NetzSceneFileTest : public NetzFilesFixture {
protected:
    void SetUp() override
    {
        NetzFilesFixture::SetUp();
        Build({{3, 0, -1, 1003}, {4, 0, -1, 1004}});
        for (int typ : {3, 4}) {
            auto arr = std::make_unique<CSceneArr>();
            arr->mDesc = gElementMngr->Get(typ);
            arr->mMngrIndex = uint16_t(typ);
            arr->mDB = &mTable;
            arr->Allocate(std::make_unique<CFileObj>(arr.get()));
            arr->mInMem = 1;
            arr->mValue = typ * 100;
            mSaved[typ] = mNetz->mObjects[size_t(typ)];
            mNetz->mObjects[size_t(typ)] = arr.get();
            mArrs[typ] = std::move(arr);
        }
        gSceneList = &mScenes;
        mScenes.Insert(-1, "Sommer", 1, 1);
        mNetz->mScenesModified = 1;
    }

    void TearDown() override
    {
        for (int typ : {3, 4})
            mNetz->mObjects[size_t(typ)] = mSaved[typ];
        gSceneList = nullptr;
        NetzFilesFixture::TearDown();
    }

    CSceneArr& Arr(int typ) { return *mArrs[typ]; }

    CKyxDbObj mTable;
    CSceneList mScenes;
    std::unique_ptr<CSceneArr> mArrs[5];
    CKyxObjArr* mSaved[5] = {};
};

TEST_F(NetzSceneFileTest, WritesFrameAndReadsOneTypeOnly)
{
    ASSERT_EQ(mNetz->ReadWriteScenes(1, nullptr, 1), 0);
    EXPECT_EQ(mNetz->mScenesModified, 0);
    EXPECT_EQ(Arr(3).mFlags, 1);
    const std::string bytes = Bytes(ScenePath());
    EXPECT_EQ(bytes.substr(0, 28), std::string("ZOLVEX(R)Scenario File V1.0\0", 28));
    EXPECT_EQ(bytes.substr(28, 2), LE16(2));
    const size_t tag = 30;
    EXPECT_EQ(std::string(bytes.c_str() + tag + 5), "TYPE03");
    EXPECT_EQ(GetLE32(bytes, tag + 21), int32_t(tag + 25 + 4));
    EXPECT_EQ(GetLE32(bytes, tag + 25), 300);

    Arr(3).mValue = 0;
    Arr(4).mValue = 0;
    gTraceLevel = 1;
    ASSERT_EQ(mNetz->ReadWriteScenes(0, "TYPE04", 0), 0);
    EXPECT_EQ(Arr(3).mValue, 0);
    EXPECT_EQ(Arr(4).mValue, 400);
    EXPECT_EQ(Arr(4).mVersion, 100);
    EXPECT_NE(Trace().find("TYPE03 skipped"), std::string::npos);
}

TEST_F(NetzSceneFileTest, EmptySceneListDeletesAndUnmodifiedLeavesTheFile)
{
    ASSERT_EQ(mNetz->ReadWriteScenes(1, nullptr, 0), 0);
    const std::string before = Bytes(ScenePath());
    Arr(3).mValue = 1;
    EXPECT_EQ(mNetz->ReadWriteScenes(1, nullptr, 0), 0); // nothing modified
    EXPECT_EQ(Arr(3).mCalls, 1);
    EXPECT_EQ(Bytes(ScenePath()), before);

    mScenes.Remove(0);
    EXPECT_EQ(mNetz->ReadWriteScenes(1, nullptr, 0), 0);
    EXPECT_FALSE(std::filesystem::exists(ScenePath()));
    // No file: reading has nothing to do.
    EXPECT_EQ(mNetz->ReadWriteScenes(0, nullptr, 0), 0);
}

TEST_F(NetzSceneFileTest, UnknownBlockIsSkippedAndProtectedFileIsRead)
{
    ASSERT_EQ(mNetz->ReadWriteScenes(1, nullptr, 0), 0);
    std::string bytes = Bytes(ScenePath());
    bytes.replace(bytes.find("TYPE03"), 6, "TYPE88");
    WriteBytes(ScenePath(), bytes);
    std::filesystem::permissions(ScenePath(), std::filesystem::perms::owner_read,
                                 std::filesystem::perm_options::replace);
    Arr(3).mValue = 0;
    Arr(4).mValue = 0;
    gTraceLevel = 1;
    ASSERT_EQ(mNetz->ReadWriteScenes(0, nullptr, 0), 0);
    EXPECT_EQ(Arr(3).mValue, 0);
    EXPECT_EQ(Arr(4).mValue, 400);
    const std::string trace = Trace();
    EXPECT_NE(trace.find("Unbekannter Objekttyp \"TYPE88\""), std::string::npos);
    EXPECT_NE(trace.find("??? skipped"), std::string::npos);
}

TEST_F(NetzSceneFileTest, ShortTypeTagIsADamagedRecord)
{
    ASSERT_EQ(mNetz->ReadWriteScenes(1, nullptr, 0), 0);
    std::string bytes = Bytes(ScenePath());
    bytes.replace(bytes.find("TYPE03"), 6, std::string("TY\0\0\0\0", 6));
    WriteBytes(ScenePath(), bytes);
    Arr(3).mValue = 0;
    Arr(4).mValue = 0;
    EXPECT_NE(mNetz->ReadWriteScenes(0, nullptr, 0), 0);
    EXPECT_EQ(Arr(4).mValue, 0); // nothing read past the damage
    const std::string trace = Trace();
    EXPECT_EQ(trace.find("Internal Error"), std::string::npos) << trace;
    EXPECT_NE(trace.find("Datensatz in ReadWriteMngrTag"), std::string::npos) << trace;
}

// A block naming a type that has no table (a drawing's arc points, say)
// cannot come from the writer: the reading stops there as at damage.
TEST_F(NetzSceneFileTest, BlockOfATypeWithoutTableIsDamage)
{
    ASSERT_EQ(mNetz->ReadWriteScenes(1, nullptr, 0), 0);
    CKyxObjArr plain;
    plain.mDesc = gElementMngr->Get(3);
    plain.mMngrIndex = 3;
    plain.mInMem = 1;
    plain.Allocate(std::make_unique<CFileObj>(&plain));
    mNetz->mObjects[3] = &plain;
    Arr(4).mValue = 0;
    EXPECT_EQ(mNetz->ReadWriteScenes(0, nullptr, 0), 0);
    mNetz->mObjects[3] = mArrs[3].get();
    EXPECT_EQ(Arr(4).mValue, 0); // nothing read past the damage
    EXPECT_EQ(mNetz->mScenesReadDamaged, 1);
    const std::string trace = Trace();
    EXPECT_EQ(trace.find("Internal Error"), std::string::npos) << trace;
    EXPECT_NE(trace.find("Die Szenarien der Objekte \"TYPE03\""), std::string::npos) << trace;
}

TEST_F(NetzSceneFileTest, FailedWritesKeepOldFileAndFlag)
{
    ASSERT_EQ(mNetz->ReadWriteScenes(1, nullptr, 0), 0);
    const std::string before = Bytes(ScenePath());
    struct Case {
        const char* What;
        int Result;
    };
    for (const Case& c : {Case{"aborted block", -1}, Case{"block that does not fit", 1}}) {
        SCOPED_TRACE(c.What);
        mNetz->mScenesModified = 1;
        Arr(4).mResult = c.Result;
        Arr(3).mValue = 5;
        EXPECT_EQ(mNetz->ReadWriteScenes(1, nullptr, 0), -1);
        EXPECT_EQ(mNetz->mScenesModified, 1);
        EXPECT_EQ(Bytes(ScenePath()), before);
    }
}

TEST_F(NetzSceneFileTest, DamagedHeaderIsReported)
{
    WriteBytes(ScenePath(), Header("ZOLVEX(R)Scenery File V1.0", 28) + LE16(0));
    EXPECT_EQ(mNetz->ReadWriteScenes(0, nullptr, 0), -1);
    EXPECT_NE(Trace().find("ist besch\xE4""digt"), std::string::npos);
}

} // namespace
