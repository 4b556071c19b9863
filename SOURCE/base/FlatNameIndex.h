// A hash index of names for tables of up to millions of records. The
// entries stand in one vector and a table of entry numbers is probed
// linearly (open addressing); the names' texts are copied, each with its
// zero byte, into large chunks of the index's own that never move, so an
// entry's text stays valid until the index is emptied. Filling the index
// allocates nothing per name, and emptying it gives back a few blocks; the
// two arrays of a large index are made of huge pages where the system
// offers them.
//
// Hash gives a name's hash and Equal compares two names; Equal must hold
// only for names of the same hash. One thread writes at a time; readers
// must not run beside a writer.
#pragma once

#include "SOURCE/base/LargePageAllocator.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

template <class Value, class Hash, class Equal>
class CFlatNameIndex {
public:
    struct Entry {
        const char* name; // ends with a zero byte
        uint32_t hash;
        Value value;
        std::string_view text() const { return name; }
    };

    // The entry of text, or null.
    const Entry* Find(std::string_view text) const
    {
        const size_t slot = FindSlot(text, Hash32(text));
        return slot == kNone ? nullptr : &mEntries[mSlots[slot] - 1];
    }
    Entry* Find(std::string_view text)
    {
        return const_cast<Entry*>(std::as_const(*this).Find(text));
    }
    // Files text with value unless an equal name is filed already: the
    // entry of the name, and whether it was filed now.
    std::pair<Entry*, bool> Insert(std::string_view text, const Value& value)
    {
        const uint32_t hash = Hash32(text);
        if (const size_t slot = FindSlot(text, hash); slot != kNone)
            return {&mEntries[mSlots[slot] - 1], false};
        if ((mUsed + 1) * 4 > mSlots.size() * 3)
            Rehash(std::max(mEntries.size() + 1, mEntries.size() * 2));
        mEntries.push_back(Entry{CopyText(text), hash, value});
        size_t slot = Home(hash);
        while (mSlots[slot] != kEmpty && mSlots[slot] != kErased)
            slot = (slot + 1) & (mSlots.size() - 1);
        if (mSlots[slot] == kEmpty)
            ++mUsed;
        mSlots[slot] = uint32_t(mEntries.size());
        return {&mEntries.back(), true};
    }
    // Removes an entry that Find or Insert gave. The last entry takes its
    // place in the vector; its text stays in the chunks until the index is
    // emptied.
    void Erase(const Entry* entry)
    {
        const uint32_t number = uint32_t(entry - mEntries.data()) + 1;
        mSlots[SlotOf(number, entry->hash)] = kErased;
        const uint32_t last = uint32_t(mEntries.size());
        if (number != last) {
            mSlots[SlotOf(last, mEntries.back().hash)] = number;
            mEntries[number - 1] = mEntries.back();
        }
        mEntries.pop_back();
    }
    // Makes room for n names without growing the table on the way.
    void Reserve(size_t n)
    {
        mEntries.reserve(n);
        if (n * 4 > mSlots.size() * 3)
            Rehash(n);
    }
    size_t Count() const { return mEntries.size(); }
    bool Empty() const { return mEntries.empty(); }
    // Calls fn(entry) for every entry, in the order filed (an erased
    // entry's place taken by the last one), until fn gives false.
    template <class Fn>
    void ForEach(Fn&& fn) const
    {
        for (const Entry& entry : mEntries)
            if (!fn(entry))
                break;
    }
    // Drops every entry and gives the memory back.
    void Clear()
    {
        decltype(mEntries)().swap(mEntries);
        decltype(mSlots)().swap(mSlots);
        mChunks.clear();
        mFree = nullptr;
        mLeft = 0;
        mUsed = 0;
    }

private:
    static constexpr uint32_t kEmpty = 0;
    static constexpr uint32_t kErased = UINT32_MAX;
    static constexpr size_t kNone = SIZE_MAX;
    static constexpr size_t kChunkBytes = size_t(1) << 16;

    static uint32_t Hash32(std::string_view text) { return uint32_t(Hash{}(text)); }

    // The home slot: Fibonacci hashing spreads hashes whose low bits are
    // alike over the whole table.
    size_t Home(uint32_t hash) const
    {
        return size_t((uint64_t(hash) * 0x9E3779B97F4A7C15ull) >> (64 - mBits));
    }
    size_t FindSlot(std::string_view text, uint32_t hash) const
    {
        if (mSlots.empty())
            return kNone;
        for (size_t slot = Home(hash);; slot = (slot + 1) & (mSlots.size() - 1)) {
            const uint32_t number = mSlots[slot];
            if (number == kEmpty)
                return kNone;
            if (number == kErased)
                continue;
            const Entry& entry = mEntries[number - 1];
            if (entry.hash == hash && Equal{}(entry.text(), text))
                return slot;
        }
    }
    // The slot that holds entry number.
    size_t SlotOf(uint32_t number, uint32_t hash) const
    {
        size_t slot = Home(hash);
        while (mSlots[slot] != number)
            slot = (slot + 1) & (mSlots.size() - 1);
        return slot;
    }
    // A table for n entries at most three quarters full; the erased slots
    // are dropped on the way.
    void Rehash(size_t n)
    {
        unsigned bits = 4;
        while ((size_t(1) << bits) * 3 < n * 4)
            ++bits;
        mBits = bits;
        mSlots.assign(size_t(1) << bits, kEmpty);
        for (size_t i = 0; i < mEntries.size(); ++i) {
            size_t slot = Home(mEntries[i].hash);
            while (mSlots[slot] != kEmpty)
                slot = (slot + 1) & (mSlots.size() - 1);
            mSlots[slot] = uint32_t(i + 1);
        }
        mUsed = mEntries.size();
    }
    const char* CopyText(std::string_view text)
    {
        const size_t bytes = text.size() + 1;
        if (bytes > mLeft) {
            const size_t size = std::max(bytes, kChunkBytes);
            mChunks.push_back(std::make_unique_for_overwrite<char[]>(size));
            mFree = mChunks.back().get();
            mLeft = size;
        }
        char* copy = mFree;
        if (!text.empty())
            std::memcpy(copy, text.data(), text.size());
        copy[text.size()] = '\0';
        mFree += bytes;
        mLeft -= bytes;
        return copy;
    }

    std::vector<Entry, CLargePageAllocator<Entry>> mEntries;
    std::vector<uint32_t, CLargePageAllocator<uint32_t>> mSlots;
    unsigned mBits = 0;
    // Entries plus erased slots: what fills the table.
    size_t mUsed = 0;
    std::vector<std::unique_ptr<char[]>> mChunks;
    char* mFree = nullptr;
    size_t mLeft = 0;
};
