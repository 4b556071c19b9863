// CKonfigDynList: the dynamic configurations. Each entry names a
// configuration file and optionally a range of scale denominators and a
// medium; after every zoom the first entry that fits the current scale and
// the open network's medium is loaded with the list's own part selection
// (by default styles, field selections and display options only).
//
// The records are kept in their stored form (284 bytes, little-endian):
// the path (256 bytes, zero-terminated), int16 UseScale, int32 ScaleFrom,
// int32 ScaleTo, int16 UseMedium, the medium letter and 15 zero bytes.
#pragma once

#include "SOURCE/dialogs/StructListAndEditDlg.h"
#include "SOURCE/shell/KonfigFile.h"

#include <cstdint>
#include <string>

class CBinFile;

// One entry in its memory form.
struct KonfigDynEntry {
    std::string KnfPath;    // at most 255 bytes are stored
    int16_t UseScale = 0;   // the entry applies only in [ScaleFrom, ScaleTo)
    int32_t ScaleFrom = 0;
    int32_t ScaleTo = 0;
    int16_t UseMedium = 0;  // the entry applies only to Medium
    char Medium = 0;
};

inline constexpr int KONFIGDYN_REC_SIZE = 284;
inline constexpr int KONFIGDYN_PATH_SIZE = 256;
inline constexpr int KONFIGDYN_LIST_VERSION = 100;

class CKonfigDynList : public CStructListAndEditDlg {
public:
    CKonfigDynList();
    // The entries have no names: asking for one is an assertion, "".
    const char* Name(int No) override;
    // "1:from - 1:to", "; " and the medium's name, ":" and the file name;
    // an entry without restrictions shows text 100 before the file name.
    char* LineText(char* Buffer, int No) override;

    // The edit dialog (193): the scale range (1001 to 1003 with the spin
    // buttons 3002 and 3003 in steps of 100), the medium (1004, 1005), the
    // file (1006, chosen with 2006), help (51) and the list's part
    // selection (148).
    long EventHandler(WINDOW Win, EVENT* Ev) override;
    int DlogToEntry(WINDOW Win, int No, char* Message) override;
    int EntryToDlog(WINDOW Win, int No) override;

    KonfigDynEntry Entry(int No);
    void SetEntry(int No, const KonfigDynEntry& E);
    // Appends E; 0, or -1 when the list is full.
    int AppendEntry(const KonfigDynEntry& E);

    // The part-selection record (a string field of 18 bytes named
    // "CKonfigDynList"), then the list block of version 100 (count and
    // records). A read takes nothing unless the whole block is sound: a
    // path without its terminating zero is damage (text 223). 0 or -1.
    [[nodiscard]] int ReadWriteWithParts(int Write, CBinFile& File, int32_t Version);

    // Chooses and loads the configuration for a scale denominator (0: the
    // current view's): only with an open network and dynamic
    // configurations switched on; the first entry whose medium, scale
    // range and existing file fit. 1 when its file was loaded now, 0 when
    // none fits or it is the file loaded last.
    int SelectForScale(int Scale);
    // The index of the entry SelectForScale takes for Scale and Medium,
    // -1 when none fits.
    int FitFor(int Scale, char Medium);

    // What a load through the list takes of a configuration file.
    KnfPartFlags mParts;
};

extern CKonfigDynList* gKonfigDynList;

// Reads (Write 0) or writes (1) AUTOKONF.INI of the current configuration
// directory. Reading a missing file gives 0 and keeps the list; a file that
// cannot be opened -1 (writing: with the file error); another header text
// 2492, a newer version text 3129, both -1. Written through a temporary
// file that replaces the old one only when complete. 0 or -1.
int ReadWriteDynKonfigs(int Write);
// The edit dialog of the dynamic configurations; confirmed, AUTOKONF.INI
// is written.
void EditDynKonfigs();
