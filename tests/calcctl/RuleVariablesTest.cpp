// Rule variables: names of object fields and back, the name cache with its
// stale entries, and the cache's file.
#include "SOURCE/calcctl/RuleVariables.h"

#include "tests/objects/ClientIDFixture.h"
#include "tests/support/ScratchDir.h"

#include "SOURCE/base/BinaryIO.h"
#include "SOURCE/edit/OpMode.h"
#include "SOURCE/objects/ElementMngr.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

namespace {

using zlxtest::ClientIDFixture;

class RuleVariablesTest : public ClientIDFixture {
protected:
    void SetUp() override
    {
        ClientIDFixture::SetUp();
        ObjectNameCache.clear();
        Table(KNOMNGR, zlxtest::kNodeFields, {{"4711", "4711"}, {"K 12", "K 12"}, {"K3", "K3"}},
              {{CFldMap::kZolvexID, "ZOLVEXID"}, {CFldMap::kKnoName, "NAME"}});
        for (int i = 1; i <= 3; ++i)
            EXPECT_EQ(AddObjZOLVEXID(Node(i)), 0);
    }
    void TearDown() override
    {
        ObjectNameCache.clear();
        ClientIDFixture::TearDown();
    }
    std::string Name(uint16_t typ, int32_t no, int16_t fld)
    {
        char buf[300];
        const char* name = MakeVariableName(typ, no, fld, buf, sizeof buf);
        return name ? name : "(null)";
    }
};

TEST_F(RuleVariablesTest, NamesAndTheirObjectsBothWays)
{
    const int16_t fld = mTables[KNOMNGR]->FldNo("NAME");
    const struct {
        int32_t node;
        const char* name;
    } cases[] = {{1, "Z\xA7" "4711.NAME"}, {2, "K\xA7" "12.NAME"}, {3, "K3.NAME"}};
    for (const auto& c : cases) {
        EXPECT_EQ(Name(KNOMNGR, c.node, fld), c.name);
        CClientIDEx ref;
        ResolveVariableName(c.name, ref);
        EXPECT_EQ(ref.mTyp, KNOMNGR) << c.name;
        EXPECT_EQ(ref.mArrNo, c.node) << c.name;
        EXPECT_STREQ(ref.mFld.Name(), "NAME") << c.name;
        // Lower-case spelling of the prefix and the field.
        std::string lower = c.name;
        for (char& ch : lower)
            ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        ResolveVariableName(lower.c_str(), ref);
        EXPECT_EQ(ref.mArrNo, c.node) << lower;
        EXPECT_STREQ(ref.mFld.Name(), "NAME") << lower;
    }
    EXPECT_EQ(Name(0, 1, fld), "");
    EXPECT_EQ(Name(KNOMNGR, 4, fld), "(null)");
    EXPECT_EQ(Name(GENMNGR, 0, 0), "NETWORK_PARAMS");
}

TEST_F(RuleVariablesTest, NetworkParametersElseAndBadNames)
{
    CClientIDEx ref;
    ResolveVariableName("NETWORK_PARAMS.TEMP", ref);
    EXPECT_EQ(ref.mTyp, GENMNGR);
    EXPECT_EQ(ref.mArrNo, 0);
    EXPECT_STREQ(ref.mFld.Name(), "TEMP");

    const struct {
        std::string name;
        uint16_t typ;
        const char* field;
    } cases[] = {
        {"ELSE", 0, ""},
        {"else", 0, ""},
        {"K9.PRECH", 0, "PRECH"},
        {"K3." + std::string(30, 'F'), KNOMNGR, ""},
        {"K3." + std::string(29, 'F'), KNOMNGR, "FFFFFFFFFFFFFFFFFFFFFFFFFFFFF"},
        {"K3", KNOMNGR, ""},
        {"K3." + std::string(300, 'F'), 0, ""},
    };
    for (const auto& c : cases) {
        CClientIDEx r;
        ResolveVariableName(c.name.c_str(), r);
        EXPECT_EQ(r.mTyp, c.typ) << c.name;
        EXPECT_STREQ(r.mFld.Name(), c.field) << c.name;
    }
}

TEST_F(RuleVariablesTest, StaleCacheEntryIsReplaced)
{
    // K3 cached as node 1, which is named 4711: searched again.
    ObjectNameCache.emplace(int16_t(KNOMNGR), 1, "K3");
    CClientIDEx ref;
    ResolveVariableName("K3.PRECH", ref);
    EXPECT_EQ(ref.mArrNo, 3);
    const auto it = ObjectNameCache.find(std::string_view("K3"));
    ASSERT_NE(it, ObjectNameCache.end());
    EXPECT_EQ(it->RecNo, 3);
    EXPECT_EQ(ObjectNameCache.size(), 1u);

    // An entry beyond the manager's count is not used either.
    ObjectNameCache.clear();
    ObjectNameCache.emplace(int16_t(KNOMNGR), 99, "K 12");
    ResolveVariableName("K\xA7" "12.PRECH", ref);
    EXPECT_EQ(ref.mArrNo, 2);
    EXPECT_EQ(ObjectNameCache.find(std::string_view("k 12"))->RecNo, 2);
}

// Nodes named in small letters, whose identifiers are not their names: the
// compiler hands their variables over in upper case.
class RuleVariablesLowerCaseNodesTest : public ClientIDFixture {
protected:
    void SetUp() override
    {
        ClientIDFixture::SetUp();
        ObjectNameCache.clear();
        Table(KNOMNGR, zlxtest::kNodeFields, {{"KNO000001", "k1011"}, {"KNO000002", "k1008"}},
              {{CFldMap::kZolvexID, "ZOLVEXID"}, {CFldMap::kKnoName, "NAME"}});
        for (int i = 1; i <= 2; ++i)
            EXPECT_EQ(AddObjZOLVEXID(Node(i)), 0);
    }
    void TearDown() override
    {
        ObjectNameCache.clear();
        ClientIDFixture::TearDown();
    }
};

TEST_F(RuleVariablesLowerCaseNodesTest, UpperCaseVariablesFindTheNodes)
{
    const struct {
        const char* name;
        uint16_t typ;
        int32_t node;
    } cases[] = {{"K1011.ZUFLUSS", KNOMNGR, 1}, {"K1008.PRECH", KNOMNGR, 2}, {"k1008.PRECH", KNOMNGR, 2},
                 {"K1012.PRECH", 0, 0}, {"KNO000001.PRECH", KNOMNGR, 1}};
    for (const auto& c : cases) {
        CClientIDEx ref;
        ResolveVariableName(c.name, ref);
        EXPECT_EQ(ref.mTyp, c.typ) << c.name;
        EXPECT_EQ(ref.mArrNo, c.node) << c.name;
    }
    // A found node is cached under the variable's spelling.
    const auto it = ObjectNameCache.find(std::string_view("K1011"));
    ASSERT_NE(it, ObjectNameCache.end());
    EXPECT_EQ(it->RecNo, 1);
}

TEST(RuleNameCacheFile, MalformedFilesAreRefusedWithinTheFile)
{
    const zlxtest::ScratchDir scratch;
    const std::string path = (scratch.path() / "rulecache.lst").string();
    auto write = [&](const std::string& bytes) {
        std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    };
    auto le = [](uint32_t v, int n) {
        std::string s;
        for (int i = 0; i < n; ++i)
            s += static_cast<char>((v >> (8 * i)) & 0xFF);
        return s;
    };
    auto entry = [&](uint16_t typ, uint32_t no, const std::string& name, uint32_t len) {
        return le(typ, 2) + le(no, 4) + "+" + le(len, 4) + name;
    };
    CAVLSet set;
    // A good file: one entry "K\xA7" "1" (the zero byte counts).
    write(le(1, 2) + entry(1, 7, std::string("K\xA7" "1") + '\0', 4));
    ASSERT_EQ(ReadWriteAVLFile(set, 0, path), 0);
    ASSERT_EQ(set.size(), 1u);
    EXPECT_STREQ(set.begin()->Name(), "K\xA7" "1");
    EXPECT_EQ(set.begin()->RecNo, 7);

    const std::string longName(600, 'N');
    const std::string bad[] = {
        le(1, 2) + entry(1, 7, longName + '\0', 601),       // longer than 512
        le(1000, 2) + entry(1, 7, std::string("A") + '\0', 2), // count beyond the file
        le(1, 2) + entry(1, 7, "AB", 0x7FFFFFFF),            // length beyond the file
        le(1, 2) + le(1, 2),                                  // cut inside an entry
    };
    for (const std::string& bytes : bad) {
        write(bytes);
        EXPECT_EQ(ReadWriteAVLFile(set, 0, path), -1) << bytes.size();
    }
    std::remove(path.c_str());
}

} // namespace

namespace {

// The network's list file: the element type of the name index with its
// file, in a scratch network directory.
class NameCacheFileTest : public zlxtest::TablesFixture {
protected:
    void SetUp() override
    {
        zlxtest::TablesFixture::SetUp();
        mTypes = std::make_unique<CElementMngr>();
        for (int i = 0; i <= kNameIndexFileType; ++i) {
            ElementDescArgs args;
            const std::string tag = "TYPE" + std::to_string(i);
            args.IDTag = i ? tag.c_str() : "";
            if (i == kNameIndexFileType)
                args.FileDesc = std::make_unique<CFileDesc>('O', "LST", "", 0);
            mTypes->Add(-1, std::make_unique<CElementDesc>(std::move(args)));
        }
        gElementMngr = mTypes.get();
        mNetz = std::make_unique<CNetzManager>();
        gNetzMngr = mNetz.get();
        mNetz->mNetDir = mScratch.path();
        std::snprintf(mNetz->mNetName, sizeof mNetz->mNetName, "%s", "TEST");
        ObjectNameCache.clear();
    }
    void TearDown() override
    {
        ObjectNameCache.clear();
        gNetzMngr = nullptr;
        mNetz.reset();
        gElementMngr = nullptr;
        mTypes.reset();
        zlxtest::TablesFixture::TearDown();
    }
    std::unique_ptr<CElementMngr> mTypes;
    std::unique_ptr<CNetzManager> mNetz;
};

TEST_F(NameCacheFileTest, CacheRoundTripsThroughTheListFileAndAnEmptyOneDeletesIt)
{
    const auto path = mNetz->NetFilePath(kNameIndexFileType);
    ASSERT_FALSE(path.empty());
    ObjectNameCache.emplace(int16_t(1), 4711, "K 12");
    ObjectNameCache.emplace(int16_t(5), 70000, "Verbraucher \xC4" "u\xDF" "ere");
    ASSERT_EQ(SaveLoadObjectNameCache(1), 0);
    ASSERT_TRUE(std::filesystem::exists(path));

    ObjectNameCache.clear();
    ObjectNameCache.emplace(int16_t(9), 9, "stale");
    ASSERT_EQ(SaveLoadObjectNameCache(0), 0);
    EXPECT_EQ(ObjectNameCache.size(), 2u);
    EXPECT_EQ(ObjectNameCache.count(std::string_view("stale")), 0u);
    const auto it = ObjectNameCache.find(std::string_view("verbraucher \xC4" "u\xDF" "ere"));
    ASSERT_NE(it, ObjectNameCache.end());
    EXPECT_EQ(it->TYP, 5);
    EXPECT_EQ(it->RecNo, 70000);

    ObjectNameCache.clear();
    ASSERT_EQ(SaveLoadObjectNameCache(1), 0);
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_EQ(SaveLoadObjectNameCache(0), -1);

    // A directory in the file's place: nothing is written, and it says so.
    ObjectNameCache.emplace(int16_t(1), 1, "K1");
    std::filesystem::create_directory(path);
    EXPECT_EQ(SaveLoadObjectNameCache(1), -1);
}

} // namespace
