// The user access list file: header and version checks, names in their
// stored form, and an empty or missing file.
#include "SOURCE/conflists/UserList.h"
#include "tests/base/BaseFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string UserFile(const std::string& header, const std::vector<std::pair<std::string, int>>& users)
{
    std::string file = header;
    file.resize(36, '\0');
    file += char(users.size() & 0xFF);
    file += char(users.size() >> 8);
    for (const auto& [name, level] : users) {
        std::string stored(32, '\0');
        for (size_t i = 0; i < name.size(); ++i)
            stored[i] = char(EncodeUserNameChar(static_cast<unsigned char>(name[i])));
        file += stored + std::string(32, 'x');
        file += char(level & 0xFF);
        file += char(level >> 8);
    }
    return file;
}

class UserListTest : public zlxtest::BaseFixture {
protected:
    void SetUp() override
    {
        BaseFixture::SetUp();
        mOldConfig = gApplSetup.CONFIGDir;
        gApplSetup.CONFIGDir = mScratch.path();
        gUserList = &mList;
    }
    void TearDown() override
    {
        gUserList = nullptr;
        gApplSetup.CONFIGDir = mOldConfig;
        BaseFixture::TearDown();
    }
    zlxtest::ScratchDir mScratch;
    std::filesystem::path mOldConfig;
    CUserList mList;
};

TEST_F(UserListTest, StoredNamesComeBackPlain)
{
    for (int c = 1; c < 256; ++c) {
        const auto stored = EncodeUserNameChar(static_cast<unsigned char>(c));
        EXPECT_NE(stored, 0) << c;
        EXPECT_EQ(DecodeUserNameChar(stored), c);
    }
    mScratch.write("USERS.ZUL",
                   UserFile("ZOLVEX(R)User Access List File V1.0", {{"Zoë Admin", 1}, {"max", 2}}));
    ASSERT_EQ(ReadWriteUserList(0), 0);
    ASSERT_EQ(mList.Count(), 2);
    EXPECT_STREQ(mList.Name(0), "Zoë Admin");
    EXPECT_EQ(static_cast<UserRec*>(mList.Data(1))->Level, 2);
    EXPECT_EQ(static_cast<UserRec*>(mList.Data(1))->Password[0], 'x');
}

TEST_F(UserListTest, HeaderAndVersionDecide)
{
    struct Case {
        std::string header;
        int result;
        int count;
    };
    const Case cases[] = {
        {"ZOLVEX(R)User Access List File V1.0", 0, 1},
        {"ZOLVEX(R)User Access List File V0.9", 0, 1},
        {"ZOLVEX(R)User Access List File V1.1", -1, 0},
        {"ZOLVEX(R)Something else entirely!!", -1, 0},
    };
    for (const Case& c : cases) {
        mList.DeleteAll();
        mScratch.write("USERS.ZUL", UserFile(c.header, {{"admin", 1}}));
        EXPECT_EQ(ReadWriteUserList(0), c.result) << c.header;
        EXPECT_EQ(mList.Count(), c.count) << c.header;
    }
    // A list of no users reads as empty; without file the list stays.
    mScratch.write("USERS.ZUL", UserFile("ZOLVEX(R)User Access List File V1.0", {}));
    EXPECT_EQ(ReadWriteUserList(0), 0);
    EXPECT_EQ(mList.Count(), 0);
    mList.AppendData(nullptr, 1);
    std::filesystem::remove(mScratch.path() / "USERS.ZUL");
    EXPECT_EQ(ReadWriteUserList(0), 0);
    EXPECT_EQ(mList.Count(), 1);
    EXPECT_EQ(ReadWriteUserList(1), -1) << "writing is not built and must not say it wrote";
}

} // namespace
