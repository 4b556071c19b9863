// The zone list: names of zones, each switched on or off. Element records
// name their zone; an element whose zone is switched off is flagged
// inactive when it is read. A structure-array list of 36-byte records (a
// 32-byte name and the int32 on/off value).
#pragma once

#include "SOURCE/dialogs/StructArrDlg.h"

#include <cstdint>

inline constexpr int ZONELIST_REC_SIZE = 36;

class CDgStringList : public CStructArrDlg {
public:
    struct Entry {
        char Name[32];
        int32_t Value; // 0: switched off
    };
    static_assert(sizeof(Entry) == ZONELIST_REC_SIZE);

    // The list named Name; null: text 3227, taken when the list is first
    // read or written (the global list is made before the texts).
    explicit CDgStringList(const char* Name = nullptr);

    // The zone's name; "(name)" for a zone switched off.
    char* LineText(char* Buffer, int No) override;
    // The string-and-option dialog edits the name and the on switch
    // (label text 3203): 1 when confirmed, else 0.
    int EditEntry(int No) override;
    // A new entry is edited at once; -1 (the entry is dropped) when the
    // dialog was cancelled.
    int InitEntry(int No, const char* NewName) override;
    // OK takes the program's OK text, check box 22 (text 3203) shows the
    // selected zone's switch and is enabled only with a selection; Edit
    // and Duplicate are offered. Check box 22 switches the selected zone.
    void OnDlogEvent(WINDOW Win, EVENT* Ev, int SelNo) override;

    // Names are found by the zone's name, whatever its switch shows.
    int FindName(const char* Name, int Skip) override;
    // Index of the entry with this name, or -1: see FindListText.
    int Find(const char* name);
    // Appends an entry (the name cut to 31 characters); its index, or -1
    // when the list is full.
    int Add(const char* name, int32_t value);
    Entry& At(int i) { return *static_cast<Entry*>(Data(i)); }
    void Clear() { DeleteAll(); }

    // The stored form: the name (32 bytes, cut before its last byte) and
    // the value as a little-endian int32.
    void StoreRec(int No, std::span<unsigned char> Bytes) override;
    void LoadRec(int No, std::span<const unsigned char> Bytes) override;

    // The list in a configuration file of Version, in the list form.
    // Reading with Mode 0 replaces the entries, 1 passes over the list, 2
    // appends the entries of new names (text 2799 when some existed). 0
    // or -1.
    using CStructArrDlg::ReadWrite;
    [[nodiscard]] int ReadWrite(int Write, CBinFile& File, int32_t Version, int Mode);

private:
    void TakeDefaultName();
};

// The first entry whose name equals Text without regard to case, both
// compared as copies converted from the program's OEM form to the Windows
// code page; -1 when none does. The list is not changed.
int FindListText(CDgStringList& List, const char* Text);

extern CDgStringList gSEZoneList;
