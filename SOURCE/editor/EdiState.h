// The table editor's run-time print layout and the table cell last picked
// in an editor.
#pragma once

#include <cstdint>

// Alignment codes of the head and foot line: 1 right, 2 left, any other
// value centred.
inline constexpr int32_t EDI_ALIGN_RIGHT = 1;
inline constexpr int32_t EDI_ALIGN_LEFT = 2;

struct EdiState {
    // Every field zero, then the print defaults and no picked record.
    EdiState();

    int32_t PickRecNo;      // record index of the cell last picked; -1 none
    int32_t PickCol;        // column of the picked cell
    int32_t PickFldNo;      // field number of the picked cell
    char PickText[256];     // text of the picked cell
    int32_t HeadBlockLines; // lines of the head block on the first page
    int32_t FootLineAlign;
    int32_t HeadLineAlign;
    int32_t HeadLineLines;  // lines of the head line on the later pages
    int32_t FootLineLines;  // lines of the foot line
    char HeadLineText[256];
    char FootLineText[256];
};

extern EdiState gEdiState;

// Set while an editor print run goes on: the graphic is not re-marked
// after the filter then.
extern int gEdiPrintRunning;
inline int EdiPrintRunning()
{
    return gEdiPrintRunning;
}
