// The media list: the program-wide table of the media a network can be
// calculated for. Each entry gives a medium letter its display name, the
// key word of its subdirectory of master tables, the extension of those
// tables and, for media calculated by an outside program, the hooks that
// write the input, run the program and read and show the results. The
// list is also a list dialog in which the user chooses one medium or
// ticks several. Beside the list: the medium definition in force during a
// calculation (an override, the transient gas simulation, the
// water-quality run or the open network's medium).
#pragma once

#include "SOURCE/dialogs/StructArrDlg.h"

#include <cstdint>
#include <string>

using MediumHook = int32_t (*)();

// Bits of MediumDef::Flags; the first two are read by the end of a
// calculation.
inline constexpr int32_t MEDIUMFLAG_SKIPNODEPASS = 0x1;  // after an outside calculation
inline constexpr int32_t MEDIUMFLAG_SKIPCLOSESTEP = 0x2; // after an internal calculation
// The layer properties show no calculation balance for the medium. No
// medium of the built-in table sets it.
inline constexpr int32_t MEDIUMFLAG_NOLAYERBALANCE = 0x4;

// One medium. Kept by value in the list's records.
struct MediumDef {
    // At construction the number of the name text; in the list the
    // entry's mark in the choice dialog (non-zero: marked).
    int16_t TextNo = 0;
    char Name[32] = {};
    char Medium = 0;
    char Key[32] = {};
    char Ext[16] = {};
    // Non-zero from WriteInput stops the calculation before it starts;
    // a medium with Run is calculated outside; non-zero from ReadResults
    // is reported with text 1309.
    MediumHook WriteInput = nullptr;
    MediumHook Run = nullptr;
    MediumHook ReadResults = nullptr;
    MediumHook ShowResults = nullptr;
    int32_t Flags = 0;
};

// The list's own letters in list order, and the length of a letter string
// of a multiple choice (terminator included).
inline constexpr const char* MEDIA_LETTERS = "GWFDCSEARTHKPOV";
inline constexpr int MEDIA_CHOICE_LEN = 256;

class CMediaList : public CStructArrDlg {
public:
    // Filter null: all fifteen media; otherwise those whose letter occurs
    // in Filter, and the all-media entry '*' last when Filter holds '*'.
    // Title null: text 2828.
    CMediaList(const char* Filter, const char* Title);

    // The entry of Letter searched from the first, or null (text 3123
    // first unless Quiet).
    MediumDef* Get(char Letter, int Quiet);
    // Entry No; null for a bad number (reported).
    MediumDef* Def(int No) { return static_cast<MediumDef*>(Data(No)); }

    // Choosing. OpenDlog with null runs the single choice; ChosenMedium
    // then gives the letter confirmed (0 after Cancel). OpenDlog with a
    // letter string of MEDIA_CHOICE_LEN bytes runs the multiple choice: an
    // empty string ticks every medium, and OK writes back the ticked
    // letters in list order.
    char ChosenMedium() const;
    int InMultipleChoice() const { return mMultiple; }

    long EventHandler(WINDOW Win, EVENT* Ev) override;
    char* LineText(char* Buffer, int No) override;
    const char* Name(int No) override;
    int RefuseSelection(int No) override;
    void OnDlogEvent(WINDOW Win, EVENT* Ev, int SelNo) override;

private:
    void OpenChoice(WINDOW Win);
    int mMultiple = 0;
};

// The media list; null until the main initialisation creates it.
extern CMediaList* gMediaList;
// The value of check box 23 at the last single choice, read by the
// creation of a network.
extern int gMediaKeepNetData;

// The entry's name ("???" for a letter not in the list).
const char* GetMediumName(char Letter);

// The medium definition in force during a calculation: the override when
// set; the transient gas simulation's entry while the calculation kind is
// 4, the water-quality run's while it is 7; else the open network's entry
// from the media list (null without one).
const MediumDef* GetCurMediumDef();
// Sets the override; null clears it.
void SetMediumOverride(const MediumDef* Def);
// Sets the override to the transient gas simulation's entry 'I'.
void UseTransientGasMedium();
// The short name under which the configuration of a medium is kept
// ("ZOLVEX_%s.INI"): the key word of the medium's entry in the media list;
// empty without the list or for an unknown medium.
std::string MediumIniTag(char Medium);
