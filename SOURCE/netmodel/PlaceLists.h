// The two small lists of the program configuration that sit with the
// network model: the place list, which ties place names to node names so
// that objects carrying a place can be attached to a node, and the
// ascending list of flow thresholds of the pipe-route dialog. Both are
// structure-array lists and are saved with the configuration like every
// such list.
#pragma once

#include "SOURCE/dialogs/StructArrDlg.h"

#include <cstdint>
#include <vector>

// Dialog of one place entry and its controls.
inline constexpr int ORTS_DLG_RES = 523;
inline constexpr int ORTS_CTL_PLACE = 11;
inline constexpr int ORTS_CTL_NODE = 12;

// One record of the place list (68 bytes, in this order).
struct OrtsEntry {
    char Ort[32];   // place name, the record's name
    char Kno[32];   // name of the node the place refers to
    int32_t KnoNo;  // node number handed on with the name; 0 from the editor
};
static_assert(sizeof(OrtsEntry) == 68);

class COrtsListe : public CStructArrDlg {
public:
    // Title null: text 2830.
    explicit COrtsListe(const char* Title = nullptr);

    // "place -> node".
    char* LineText(char* Buffer, int No) override;
    // Opens the place dialog on entry No: 1 after OK, 0 after Cancel.
    int EditEntry(int No) override;
    // Edits the new entry; non-zero (rejected) while its place is empty.
    int InitEntry(int No, const char* NewName) override;
    // Stored form: place 32, node 32, node number int32.
    void StoreRec(int No, std::span<unsigned char> Bytes) override;
    void LoadRec(int No, std::span<const unsigned char> Bytes) override;

    OrtsEntry* Entry(int No) { return static_cast<OrtsEntry*>(Data(No)); }
    // The open place dialog, NULL_WIN when none is open.
    WINDOW OrtDlgWin() const { return mOrtWin; }
    long OrtDlgEvent(WINDOW Win, EVENT* Ev);

private:
    // OK: the node must exist in the open network's node manager.
    void OrtDlgOk(WINDOW Win);
    void CloseOrtDlg(WINDOW Win, int Button);

    OrtsEntry* mOrt = nullptr;
    WINDOW mOrtWin = NULL_WIN;
};

// A list of flow values kept in ascending order.
class CFloatValsList : public CStructArrDlg {
public:
    explicit CFloatValsList(const char* Title);

    // Text 3691 with the value, the flow unit of the open network's medium
    // and the entry number from 1.
    char* LineText(char* Buffer, int No) override;
    // Asks for the value of entry No ("%f"); -1 after Cancel with the
    // value unchanged, else 1. The list is sorted ascending afterwards.
    int EditEntry(int No) override;
    // Asks for the new entry's value; a cancelled input or the value 0
    // rejects it (non-zero).
    int InitEntry(int No, const char* NewName) override;
    // All values in ascending order.
    std::vector<double>& SortedValues(std::vector<double>& Out);
    // Stored form: the value as an 8-byte IEEE double.
    void StoreRec(int No, std::span<unsigned char> Bytes) override;
    void LoadRec(int No, std::span<const unsigned char> Bytes) override;

    double Value(int No) { return *static_cast<double*>(Data(No)); }

private:
    // The input dialog for entry No: 0 after OK, -1 after Cancel.
    int InputValue(int No);
    // Writes the values back in ascending order.
    void SortEntries();
};

// The place list and the flow thresholds of the pipe-route dialog; null
// until the main initialisation creates them.
extern COrtsListe* OrtsListe;
extern CFloatValsList* gTrassenFlussGrenzen;
