// The zone list: names of zones, each switched on or off. Element records
// name their zone; an element whose zone is switched off is flagged
// inactive when it is read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class CBinFile;

class CDgStringList {
public:
    struct Entry {
        char Name[33] = {};
        int32_t Value = 1; // 0: switched off
    };

    // Index of the entry with this name (ignoring case), or -1.
    int Find(const char* name) const;
    // Appends an entry (the name cut to 32 characters); its index.
    int Add(const char* name, int32_t value);
    int Count() const { return int(mEntries.size()); }
    Entry& At(int i) { return mEntries[size_t(i)]; }
    void Clear() { mEntries.clear(); }

    // The list in a configuration file of Version, in the list form with
    // 36-byte records (name 32 bytes, int32 on/off). Reading with Mode 0
    // replaces the entries, 1 passes over the list, 2 appends the entries
    // of new names (text 2799 when some existed). 0 or -1.
    [[nodiscard]] int ReadWrite(int Write, CBinFile& File, int32_t Version, int Mode);

private:
    std::vector<Entry> mEntries;
};

extern CDgStringList gSEZoneList;
