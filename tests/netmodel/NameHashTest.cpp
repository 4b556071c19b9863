// The name hash against the published FNV-1 32-bit test vectors and the
// Park-Miller "minimal standard" check value; name entries held inline or
// on the heap; the name set ignoring letter case; the list file of the
// control rules byte by byte.
#include "SOURCE/netmodel/NameHash.h"

#include "tests/base/BaseFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace zlxtest {
namespace {

std::string Repeat(const std::string& s, int n)
{
    std::string out;
    for (int i = 0; i < n; ++i)
        out += s;
    return out;
}

TEST(NameHash, Fnv1MatchesThePublishedVectors)
{
    // FNV-1 32-bit vectors of the reference test suite (test_fnv.c).
    const struct {
        std::string text;
        uint32_t hash;
    } vectors[] = {
        {"", 0x811c9dc5u},
        {"a", 0x050c5d7eu},
        {"b", 0x050c5d7du},
        {"fo", 0x6b772514u},
        {"foo", 0x408f5e13u},
        {"foobar", 0x31f0b262u},
        {std::string("foobar", 7), 0xffe8d046u},
        {"chongo was here!\n", 0xdd002f35u},
        {"hi", 0x6977223cu},
        {"hello", 0xb6fa7167u},
        {Repeat("M21701", 10), 0xf309e7edu},
        {Repeat("FEDCBA9876543210", 10), 0x81597da5u},
        {Repeat("0123456789ABCDEF", 10), 0xfabece15u},
        {Repeat("~", 500), 0xe2dbccd5u},
    };
    for (const auto& v : vectors)
        EXPECT_EQ(Fnv1Hash32(v.text), v.hash) << v.text.substr(0, 20);

    // Bytes from 0x80 on are taken as signed values: 0xFF xors all 32 bits
    // (the hash of "\0" is 0x050c5d1f), not only the low eight.
    EXPECT_EQ(Fnv1Hash32("\xff"), 0x050c5d1fu ^ 0xffffffffu);
}

TEST(NameHash, ParkMillerCheckValueAndReduction)
{
    // Park and Miller's check: seed 1 after 10,000 steps.
    int32_t x = 1;
    for (int i = 0; i < 10000; ++i)
        x = ParkMillerStep(x);
    EXPECT_EQ(x, 1043618065);

    // A name hashes as one step over FNV-1 of its upper-cased bytes, so
    // names that differ only in case hash alike.
    const std::string upper = Repeat("0123456789ABCDEF", 10);
    EXPECT_EQ(NameHash(upper), size_t(ParkMillerStep(int32_t(0xfabece15u))));
    EXPECT_EQ(NameHash(Repeat("0123456789abcdef", 10)), NameHash(upper));
    EXPECT_EQ(NameHash("foobar"), NameHash("FOOBAR"));
    EXPECT_EQ(NamesEqualNoCase("Knoten K1", "KNOTEN k1"), 1);
    EXPECT_EQ(NamesEqualNoCase("K1", "K1 "), 0);
}

TEST(NameHash, EntriesHoldShortNamesInlineAndLongOnesOnTheHeap)
{
    const std::string n22(22, 'x');
    const std::string n23(23, 'y');
    AVL a(2, 7, n22);
    AVL b(3, 8, n23);
    EXPECT_EQ(a.NameOnHeap(), 0);
    EXPECT_EQ(b.NameOnHeap(), 1);
    EXPECT_EQ(std::string(a.Name()), n22);
    EXPECT_EQ(std::string(b.Name()), n23);

    // Copies own their names: the copy outlives the original.
    auto* original = new AVL(b);
    AVL copy(*original);
    delete original;
    EXPECT_EQ(std::string(copy.Name()), n23);
    EXPECT_EQ(copy.TYP, 3);
    EXPECT_EQ(copy.RecNo, 8);
    copy = a;
    EXPECT_EQ(copy.NameOnHeap(), 0);
    EXPECT_EQ(std::string(copy.Name()), n22);
    AVL moved(std::move(b));
    EXPECT_EQ(std::string(moved.Name()), n23);
}

TEST(NameHash, SetKeepsTheFirstEntryOfANameWhateverItsCase)
{
    CAVLSet set;
    EXPECT_TRUE(set.emplace(1, 10, "Knoten K1").second);
    EXPECT_FALSE(set.emplace(2, 20, "KNOTEN k1").second);
    EXPECT_TRUE(set.emplace(1, 11, std::string(40, 'Z')).second);
    const auto it = set.find(std::string_view("knoten K1"));
    ASSERT_NE(it, set.end());
    EXPECT_EQ(it->TYP, 1);
    EXPECT_EQ(it->RecNo, 10);
    EXPECT_NE(set.find(std::string_view(std::string(40, 'z'))), set.end());
}

class AVLFileTest : public BaseFixture {};

TEST_F(AVLFileTest, ListFileLayoutAndRoundTrip)
{
    const auto path = mScratch.path() / "NETZ.LST";
    CAVLSet set;
    set.emplace(int16_t(2), 513, "P1");
    ASSERT_EQ(ReadWriteAVLFile(set, 1, path), 0);
    // int16 count, int16 TYP, int32 RecNo, then "+", the int32 length and
    // the name with its zero byte.
    const std::string expected("\x01\x00\x02\x00\x01\x02\x00\x00+\x03\x00\x00\x00P1\x00", 16);
    EXPECT_EQ(ScratchDir::read(path), expected);

    // Names longer than 254 characters are cut; the others come back whole.
    set.emplace(int16_t(-3), 70000, std::string(300, 'n'));
    set.emplace(int16_t(7), 1, std::string(23, 'k'));
    ASSERT_EQ(ReadWriteAVLFile(set, 1, path), 0);
    CAVLSet read;
    read.emplace(int16_t(9), 9, "stale");
    ASSERT_EQ(ReadWriteAVLFile(read, 0, path), 0);
    EXPECT_EQ(read.size(), 3u);
    EXPECT_EQ(read.count(std::string_view("stale")), 0u);
    const auto longName = read.find(std::string_view(std::string(254, 'N')));
    ASSERT_NE(longName, read.end());
    EXPECT_EQ(longName->TYP, -3);
    EXPECT_EQ(longName->RecNo, 70000);
    EXPECT_EQ(read.find(std::string_view(std::string(23, 'k')))->RecNo, 1);

    // An empty set deletes the file; a missing file cannot be read.
    CAVLSet empty;
    ASSERT_EQ(ReadWriteAVLFile(empty, 1, path), 0);
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_EQ(ReadWriteAVLFile(read, 0, path), -1);
    EXPECT_TRUE(read.empty());
}

TEST_F(AVLFileTest, AListThatCannotBeWrittenIsAnError)
{
    const auto dir = mScratch.path() / "gone";
    CAVLSet set;
    set.emplace(int16_t(1), 1, "K1");
    EXPECT_EQ(ReadWriteAVLFile(set, 1, dir / "NETZ.LST"), -1);
    EXPECT_FALSE(std::filesystem::exists(dir / "NETZ.LST"));
}

TEST_F(AVLFileTest, MoreNamesThanTheCountHoldsKeepTheOldFile)
{
    OpenTraceFile();
    const auto path = mScratch.path() / "NETZ.LST";
    CAVLSet set;
    for (int i = 0; i < 32767; ++i)
        set.emplace(int16_t(1), i, std::string("K").append(std::to_string(i)));
    // The largest set the 16-bit count holds is written and read back.
    ASSERT_EQ(ReadWriteAVLFile(set, 1, path), 0);
    const std::string full = ScratchDir::read(path);
    EXPECT_EQ(full.substr(0, 2), std::string("\xFF\x7F", 2));
    CAVLSet read;
    ASSERT_EQ(ReadWriteAVLFile(read, 0, path), 0);
    EXPECT_EQ(read.size(), 32767u);
    EXPECT_EQ(read.find(std::string_view("k32766"))->RecNo, 32766);

    // One more would wrap the count: refused, the old file stays.
    set.emplace(int16_t(1), 32767, "K32767");
    EXPECT_EQ(ReadWriteAVLFile(set, 1, path), -1);
    EXPECT_EQ(ScratchDir::read(path), full);
    std::fflush(gTraceFile);
    EXPECT_NE(TraceText().find("32768 Namen"), std::string::npos);
}

} // namespace
} // namespace zlxtest
