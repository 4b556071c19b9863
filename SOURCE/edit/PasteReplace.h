// The paste with replacement: pasted objects are matched with the
// network's objects by their ZOLVEX ID; a match is overwritten, left alone
// or complemented by a new object as the options of gClipOptn say, objects
// the paste did not touch may be deleted at the end, and a preflight only
// writes the paste states and the log.
#pragma once

#include "SOURCE/edit/ClipPaste.h"

#include <cstdint>
#include <string>

class CCoreGraficObj;
class CDbObj;
class CLogFile;

// The objects' free marks the replacement uses: touched by this paste, an
// existing link replaced by a new one, a paste state before this paste.
inline constexpr uint32_t PASTEMARK_TOUCHED = 0x100;
inline constexpr uint32_t PASTEMARK_NEWLINK = 0x200;
inline constexpr uint32_t PASTEMARK_HADSTATE = 0x400;

// Before the passes: marks the objects with a paste state, empties
// PASTESTATE and clears the touched and replaced-link marks.
void ResetPasteStates();
// Writes the letter text into PASTESTATE of an identifier type's object
// (nothing for other types or a table without the field).
void SetPasteState(CCoreGraficObj* obj, const char* letter);
// 1 when a compared field (attribute 0x1000) of the pasted record, in the
// receiving structure, differs from the existing table's current record;
// numbers compared as printed with the table's format. -1 (different)
// after the assertion of a field-name mismatch; 0 when none differs.
int RecordsDiffer(const dfile* pasted, CDbObj* existing);
// The decision for one pasted record of an identifier type (converted
// into work's receiving structure): -1 stops the paste, 0 inserts nothing
// (*out the existing object used, or null), 1 counts an insert of a
// preflight, 2 inserts a new object.
int DecidePasteReplace(uint16_t x, PasteTypeData& work, CLogFile* log, CCoreGraficObj** out);
// 1 when the manager's objects take part in the replacement: a table with
// a ZOLVEXID field and a field map.
int IsPasteIdType(uint16_t x);
// Deletes (or in a preflight counts) the objects the paste did not touch,
// as the deletion options say; nodes with attached objects are kept. The
// number deleted or to be deleted; each is written to the paste log.
int DeleteMissingElements(CLogFile* log);
// The summary into the log and into text: counts of overwritten,
// inserted, deleted and changed end nodes (text 3167 for a preflight,
// else 3104), with the identifier conflicts when there were any. The log
// is then closed and shown in a text window, so that every decision can be
// read beside the summary that the caller shows in the message dialog.
void WritePasteReport(CLogFile* log, int deleted, std::string& text);
