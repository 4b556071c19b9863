// The flat hash index of names: equal names filed once, removal that moves
// the last entry into the gap, erased slots reused and dropped when the
// table grows, and a long random run of inserts, look-ups and removals
// checked step by step against the standard map.
#include "SOURCE/base/FlatNameIndex.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <random>
#include <string>
#include <unordered_map>

namespace zlxtest {
namespace {

struct ExactHash {
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
using CExactIndex = CFlatNameIndex<int32_t, ExactHash, std::equal_to<std::string_view>>;

// Every name hashes alike: each look-up walks the whole cluster.
struct CollidingHash {
    size_t operator()(std::string_view) const { return 7; }
};
using CCollidingIndex = CFlatNameIndex<int32_t, CollidingHash, std::equal_to<std::string_view>>;

// Letter case ignored, as the identifier indexes compare.
struct NoCaseHash {
    size_t operator()(std::string_view s) const
    {
        size_t h = 0;
        for (char c : s)
            h = h * 31 + size_t(std::toupper(static_cast<unsigned char>(c)));
        return h;
    }
};
struct NoCaseEqual {
    bool operator()(std::string_view a, std::string_view b) const
    {
        if (a.size() != b.size())
            return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i])))
                return false;
        return true;
    }
};

TEST(FlatNameIndex, AnEqualNameIsFiledOnceAndKeepsItsFirstValue)
{
    CFlatNameIndex<int32_t, NoCaseHash, NoCaseEqual> index;
    EXPECT_EQ(index.Find("K1"), nullptr);
    const auto [first, filed] = index.Insert("K1", 1);
    EXPECT_TRUE(filed);
    const auto [again, filedAgain] = index.Insert("k1", 2);
    EXPECT_FALSE(filedAgain);
    EXPECT_EQ(again, first);
    EXPECT_EQ(again->value, 1);
    EXPECT_EQ(index.Find("k1")->text(), "K1"); // the stored spelling
    EXPECT_EQ(index.Count(), 1u);
    // An empty name and a long one are names like any other.
    index.Insert("", 3);
    const std::string longName(200000, 'x'); // beyond one text chunk
    index.Insert(longName, 4);
    EXPECT_EQ(index.Find("")->value, 3);
    EXPECT_EQ(index.Find(longName)->value, 4);
    EXPECT_EQ(index.Find("K1")->value, 1);
}

// Forty names filed, the first, a middle one and the last removed: the
// others stay findable, a removed one can be filed again.
template <class Index>
void CheckRemoval()
{
    Index index;
    const auto value = [&index](const std::string& n) {
        const auto* e = index.Find(n);
        return e ? e->value : 0;
    };
    for (int i = 1; i <= 40; ++i)
        index.Insert("N" + std::to_string(i), i);
    for (int gone : {1, 20, 40})
        index.Erase(index.Find("N" + std::to_string(gone)));
    for (int i = 1; i <= 40; ++i)
        EXPECT_EQ(value("N" + std::to_string(i)), (i == 1 || i == 20 || i == 40) ? 0 : i) << i;
    index.Insert("N20", 99);
    EXPECT_EQ(value("N20"), 99);
    EXPECT_EQ(index.Count(), 38u);
}

TEST(FlatNameIndex, RemovalMovesTheLastEntryAndKeepsEveryOtherFindable)
{
    {
        SCOPED_TRACE("spread names");
        CheckRemoval<CExactIndex>();
    }
    {
        SCOPED_TRACE("every name in one cluster");
        CheckRemoval<CCollidingIndex>();
    }
}

TEST(FlatNameIndex, ARandomRunAgreesWithTheStandardMap)
{
    std::mt19937 random(12345);
    CExactIndex index;
    std::unordered_map<std::string, int32_t> model;
    index.Reserve(100);
    for (int step = 0; step < 200000; ++step) {
        // Few distinct names, so that removals, erased slots and refills
        // happen all the time; growth comes from the phases that insert.
        const int range = step < 100000 ? 5000 : 500;
        const std::string name = "ID" + std::to_string(random() % range);
        const int32_t value = int32_t(step + 1);
        switch (random() % 3) {
        case 0: {
            const auto [entry, filed] = index.Insert(name, value);
            const auto [it, modelFiled] = model.emplace(name, value);
            ASSERT_EQ(filed, modelFiled) << step;
            ASSERT_EQ(entry->value, it->second) << step;
            break;
        }
        case 1: {
            const auto* entry = index.Find(name);
            const auto it = model.find(name);
            ASSERT_EQ(entry != nullptr, it != model.end()) << step;
            if (entry) {
                index.Erase(entry);
                model.erase(it);
            }
            break;
        }
        default: {
            const auto* entry = index.Find(name);
            const auto it = model.find(name);
            ASSERT_EQ(entry ? entry->value : 0, it == model.end() ? 0 : it->second) << step;
            break;
        }
        }
        ASSERT_EQ(index.Count(), model.size()) << step;
    }
    size_t seen = 0;
    index.ForEach([&](const CExactIndex::Entry& entry) {
        EXPECT_EQ(model.at(std::string(entry.text())), entry.value);
        ++seen;
        return true;
    });
    EXPECT_EQ(seen, model.size());
    index.Clear();
    EXPECT_TRUE(index.Empty());
    EXPECT_EQ(index.Find("ID1"), nullptr);
    index.Insert("ID1", 1);
    EXPECT_EQ(index.Find("ID1")->value, 1);
}

} // namespace
} // namespace zlxtest
