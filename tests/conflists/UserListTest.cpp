// The user access list file: header and version checks, names in their
// stored form, an empty or missing file, writing with the file before kept;
// the password check values and who is let in without the login dialog.
#include "SOURCE/conflists/UserDlog.h"
#include "SOURCE/conflists/UserList.h"
#include "SOURCE/conflists/UserLogin.h"
#include "SOURCE/conflists/UserPassword.h"
#include "platform/kit/App.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/Window.h"
#include "platform/os/SystemInfo.h"
#include "tests/base/BaseFixture.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstring>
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
}

// A count the file cannot hold is refused before a record is read.
TEST_F(UserListTest, CountBeyondTheFileIsRefused)
{
    std::string file = UserFile("ZOLVEX(R)User Access List File V1.0", {{"admin", 1}});
    file[36] = 5;
    mScratch.write("USERS.ZUL", file);
    mList.AppendData(nullptr, 1);
    EXPECT_EQ(ReadWriteUserList(0), -1);
    EXPECT_EQ(mList.Count(), 1) << "the list stays as it was";
}

// The check values against PBKDF2-HMAC-SHA256 of python's hashlib
// (salt 00 01 .. 0f, 100000 rounds, 16 bytes).
TEST_F(UserListTest, PasswordCheckValues)
{
    std::array<unsigned char, kUserPwCheckSize> check{};
    for (int i = 0; i < kUserPwSaltSize; ++i)
        check[size_t(i)] = static_cast<unsigned char>(i);
    const unsigned char key[] = {0x9c, 0x1a, 0xf6, 0x15, 0x2a, 0xb0, 0x67, 0x82,
                                 0x2c, 0x86, 0xde, 0xc6, 0xb5, 0xfc, 0xab, 0xcd};
    std::memcpy(check.data() + kUserPwSaltSize, key, sizeof key);
    EXPECT_TRUE(UserPasswordMatches("geheim", check));
    EXPECT_FALSE(UserPasswordMatches("Geheim", check)) << "passwords compare with case";
    EXPECT_FALSE(UserPasswordMatches("", check));

    std::array<unsigned char, kUserPwCheckSize> made{};
    std::array<unsigned char, kUserPwCheckSize> again{};
    ASSERT_TRUE(MakeUserPasswordCheck("geheim", made));
    ASSERT_TRUE(MakeUserPasswordCheck("geheim", again));
    EXPECT_TRUE(UserPasswordMatches("geheim", made));
    EXPECT_NE(made, again) << "every check value has a salt of its own";
    EXPECT_FALSE(UserPasswordMatches("geheim", std::array<unsigned char, kUserPwCheckSize>{}));
}

UserRec MakeUser(const char* name, const char* password, int level)
{
    UserRec rec{};
    std::snprintf(rec.Name, sizeof rec.Name, "%s", name);
    EXPECT_TRUE(MakeUserPasswordCheck(password, rec.Password));
    rec.Level = int16_t(level);
    return rec;
}

// Writing: header, count and records as the file gives them; the names in
// their stored form; the file before is kept as USERS.OLD; an empty list
// writes nothing; a failed rotation leaves the file as it was.
TEST_F(UserListTest, WritingKeepsTheFileBefore)
{
    const UserRec admin = MakeUser("Zoë Admin", "geheim", 1);
    const UserRec max = MakeUser("max", "secret", 2);
    mList.AppendData(&admin, 0);
    mList.AppendData(&max, 0);
    ASSERT_EQ(ReadWriteUserList(1), 0);
    const std::string first = zlxtest::ScratchDir::read(mScratch / "USERS.ZUL");
    ASSERT_EQ(first.size(), 38u + 2 * 66);
    EXPECT_EQ(first.substr(0, 36), std::string("ZOLVEX(R)User Access List File V1.0") + '\0');
    EXPECT_EQ(first[36], 2);
    EXPECT_EQ(first[37], 0);
    EXPECT_EQ(static_cast<unsigned char>(first[38]), EncodeUserNameChar('Z'));
    EXPECT_EQ(std::memcmp(first.data() + 38 + 32, admin.Password, 32), 0);
    EXPECT_EQ(first[38 + 66 + 64], 2);
    EXPECT_FALSE(std::filesystem::exists(mScratch / "USERS.OLD"));

    mList.DeleteAll();
    ASSERT_EQ(ReadWriteUserList(0), 0);
    ASSERT_EQ(mList.Count(), 2);
    EXPECT_STREQ(mList.Name(0), "Zoë Admin");
    EXPECT_TRUE(UserPasswordMatches("secret", static_cast<UserRec*>(mList.Data(1))->Password));

    mList.DeleteEntry(1);
    ASSERT_EQ(ReadWriteUserList(1), 0);
    EXPECT_EQ(zlxtest::ScratchDir::read(mScratch / "USERS.OLD"), first);
    EXPECT_EQ(zlxtest::ScratchDir::read(mScratch / "USERS.ZUL").size(), 38u + 66);

    const std::string second = zlxtest::ScratchDir::read(mScratch / "USERS.ZUL");
    mList.DeleteAll();
    EXPECT_EQ(ReadWriteUserList(1), 0);
    EXPECT_EQ(zlxtest::ScratchDir::read(mScratch / "USERS.ZUL"), second) << "an empty list is never written";

    mList.AppendData(&max, 0);
    std::filesystem::remove(mScratch / "USERS.OLD");
    std::filesystem::create_directories(mScratch / "USERS.OLD" / "in the way");
    EXPECT_EQ(ReadWriteUserList(1), -1);
    EXPECT_EQ(zlxtest::ScratchDir::read(mScratch / "USERS.ZUL"), second);
    EXPECT_FALSE(std::filesystem::exists(mScratch / "USERS.ZUL.tmp"));
}

// The name is found whatever its case, the password only exactly; both
// failures look the same.
TEST_F(UserListTest, LoginNameAndPassword)
{
    const UserRec admin = MakeUser("Admin", "geheim", 1);
    mList.AppendData(&admin, 0);
    EXPECT_EQ(FindLoginUser("aDMIN", "geheim"), 0);
    EXPECT_EQ(FindLoginUser("Admin", "GEHEIM"), -1);
    EXPECT_EQ(FindLoginUser("nobody", "geheim"), -1);
}

// Who is let in without dialog, and at which level.
TEST_F(UserListTest, LoginWithoutDialogFailsClosed)
{
    const std::string account = os::UserName();
    const int lowest = LowestUserLevel();
    EXPECT_GE(lowest, 2);
    struct Case {
        const char* what;
        bool listed;
        bool file;
        int read;
        int batch;
        int result;
        int level;
    };
    const Case cases[] = {
        {"no file, no users", false, false, 0, 0, 1, 1},
        {"file not readable", false, true, -1, 0, 1, lowest},
        {"file not readable, users kept", true, true, -1, 0, 1, lowest},
        {"file lists nobody", false, true, 0, 0, 1, lowest},
        {"users: the dialog decides", true, true, 0, 0, 0, 0},
        {"batch, account listed", true, true, 0, 1, 1, 2},
    };
    for (const Case& c : cases) {
        mList.DeleteAll();
        if (c.listed) {
            const UserRec own = MakeUser(account.c_str(), "geheim", 2);
            mList.AppendData(&own, 0);
        }
        gBatchMode = c.batch;
        gCurUserName[0] = '\0';
        gCurUserLevel = 0;
        EXPECT_EQ(LoginWithoutDialog(c.read, c.file), c.result) << c.what;
        EXPECT_EQ(gCurUserLevel, c.level) << c.what;
    }
    mList.DeleteAll();
    const UserRec other = MakeUser("someone else", "geheim", 1);
    mList.AppendData(&other, 0);
    gBatchMode = 1;
    EXPECT_EQ(LoginWithoutDialog(0, true), 1);
    EXPECT_EQ(gCurUserLevel, lowest) << "batch mode: an account not listed gets the lowest level";
    EXPECT_STREQ(gCurUserName, account.c_str());
}

// The checks of the user dialog's OK in their order, and what OK stores.
TEST_F(UserListTest, UserDialogChecks)
{
    const UserRec admin = MakeUser("admin", "geheim", 1);
    mList.AppendData(&admin, 0);
    mList.AppendData(nullptr, 1);
    struct Case {
        const char* name;
        const char* password;
        const char* repeat;
        int result;
    };
    const Case cases[] = {
        {" . ", "geheim", "geheim", 2442},
        {"ADMIN", "geheim", "geheim", 2443},
        {"max", "", "", 3744},
        {"max", "ab", "ab", 3744},
        {"max", "abc", "abd", 3745},
        {"max", "abc", "abc", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ApplyUserEntry(1, c.name, c.password, c.repeat, 2), c.result) << c.name << " " << c.password;
    const auto* max = static_cast<const UserRec*>(mList.Data(1));
    EXPECT_STREQ(max->Name, "max");
    EXPECT_EQ(max->Level, 2);
    EXPECT_TRUE(UserPasswordMatches("abc", max->Password));

    // Keeping the own name, and both passwords empty keep the password.
    EXPECT_EQ(ApplyUserEntry(1, "Max", "", "", -1), 0);
    EXPECT_STREQ(max->Name, "Max");
    EXPECT_EQ(max->Level, 2);
    EXPECT_TRUE(UserPasswordMatches("abc", max->Password));

    EXPECT_EQ(HasAdminUser(), 1);
    EXPECT_EQ(ApplyUserEntry(0, "admin", "", "", 2), 0);
    EXPECT_EQ(HasAdminUser(), 0) << "OK of the list is refused then (3747)";
    EXPECT_EQ(mList.CloseDlog(SADLG_OK, 0), 1);
}

// A login in the login dialog is the one user state: the name the record
// stamps, the status bar and the reports read, and the level the menus
// follow.
TEST_F(UserListTest, ALoginInTheDialogIsTheUserTheProgramWritesEverywhere)
{
    XVT_CONFIG config;
    ASSERT_TRUE(xvt_app_create(0, nullptr, 0, [](WINDOW, EVENT*) -> long { return 0; }, &config));
    const UserRec anna = MakeUser("ANNA", "geheim", 2);
    mList.AppendData(&anna, 0);
    ASSERT_EQ(0, ReadWriteUserList(1));
    gApplSetup.CurrentUserName[0] = '\0';
    gApplSetup.CurrentUserLevel = 0;
    const int savedBatch = gBatchMode.load();
    gBatchMode = 0;
    const int watch = kit::AddEventWatcher([](WINDOW win, const EVENT& ev) {
        if (ev.type != E_CREATE || xvt_win_get_ctl(win, 102) == NULL_WIN)
            return;
        kit::PostToGuiThread([win] {
            xvt_vobj_set_title(xvt_win_get_ctl(win, 101), "anna");
            xvt_vobj_set_title(xvt_win_get_ctl(win, 102), "geheim");
            EVENT ok = MakeEvent(E_CONTROL);
            ok.v.ctl.id = 1;
            xvt_win_dispatch_event(win, &ok);
        });
    });
    EXPECT_EQ(1, UserLogin());
    kit::RemoveEventWatcher(watch);
    gBatchMode = savedBatch;
    EXPECT_STREQ("anna", gApplSetup.CurrentUserName) << "the name as typed";
    EXPECT_EQ(2, gApplSetup.CurrentUserLevel);
    EXPECT_EQ(gCurUserName, gApplSetup.CurrentUserName);
    gApplSetup.CurrentUserName[0] = '\0';
    gApplSetup.CurrentUserLevel = 0;
    xvt_app_destroy();
}

} // namespace
