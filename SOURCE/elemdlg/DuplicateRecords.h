// Records of a table import whose key the target table already holds: the
// key look-up that finds the existing record for the current source
// record, and the question (dialog 524) that chooses once per run what
// happens to such records.
#pragma once

#include "platform/kit/KitTypes.h"

#include <cstdint>

class CDbObj;

// The remembered choice, kept for the run: 0 skip a record whose key
// exists, 1 append it as a new record, 2 overwrite the existing record.
extern int gDbfImportMode;

// Resource of the question and its controls: the text (10) and the radio
// buttons 101 .. 103 of the three choices.
inline constexpr int DUPLICATE_DLG_RES = 524;

// The number (from 0) of the first of the first Count records of Target
// whose key equals the key of Source's current record; -1 for none. Keys
// are compared with OEM umlauts converted, blanks and tabs trimmed at both
// ends and letter case ignored. A blank source key (blanks, dots, tabs,
// line ends) is replaced by the source's alternative key field when both
// alternative fields are given, and then matched on the target's
// alternative key field. Field numbers count from 1.
int FindRecordByKey(CDbObj* Target, int16_t KeyFld, int16_t AltKeyFld, int Count, CDbObj* Source, int16_t SrcKeyFld,
                    int16_t SrcAltKeyFld);

// The event handler of the question; its application data is the
// question text (or null).
long DuplicateDlogEvent(WINDOW Win, EVENT* Ev);

// Asks the question with text: 1 OK (the choice is remembered), 2 Cancel.
// An unattended run takes the remembered choice.
int RunDuplicateDlog(const char* text);
