// The table editor's search and replace commands: the search again after
// the last match, and the replace run over the current editor's records.
#pragma once

class CEdiWin;

// The find-next command: text 192 without a current editor window.
void EdiFindNextCmd();

// Replaces the content of the table's remembered replace field with the
// replace settings: with replaceAll in every line (or every match) with
// progress, else line by line with a question per record. The counts and
// refused writes are reported at the end.
void EdiReplace(int replaceAll, CEdiWin* win);
