// The protocol of the running import or export. The import and export
// driver sets it when a run starts and back to null when the run ends; the
// message and question dialogs only test it and copy their texts into it.
#pragma once

class CLogFile;

// Null whenever no import or export runs. Not owned.
extern CLogFile* gRunProtocol;
