// The catalogue dialog over one catalogue table: so far its construction
// over the table definition and its attributes. Opening the dialog (the
// table, its chart and sorted view) comes with the catalogue dialogs.
#pragma once

#include <cstdint>

// Attribute of a catalogue dialog: it creates its chart when it opens.
inline constexpr uint32_t DBFDLG_CHART = 8;

class CDbfDlog {
public:
    // The dialog over catalogue table TypeTableIndex (0 .. 18; another
    // index is an internal error and leaves the dialog without table);
    // Attribs are combined with the table's own.
    CDbfDlog(int TypeTableIndex, uint32_t Attribs, int Third);
    virtual ~CDbfDlog();
    CDbfDlog(const CDbfDlog&) = delete;
    CDbfDlog& operator=(const CDbfDlog&) = delete;

    int32_t mTypeTableIndex = -1;
    uint32_t mAttribs = 0;
    int32_t mThird = 0;
};
