// The error texts of import and export runs, the question that lets the
// user go on after a failed transfer, the menu commands a run records in
// the user-action protocol, and the table of built-in exchanges that the
// command line names ("$EpaNet", "$ZolvexSDF", ...).
#pragma once

#include <string>

// The message of a run's error code into Out (256 bytes): text 2802 for a
// negative code, else text 2403 with the code and its text. Gives Out.
char* GetImexErrorMessage(int Code, char* Out);
// Shows the message of Code with the buttons Cancel and Continue; Continue
// sets *GoOn and gives 1, else 0. Unattended runs take the first button,
// so a failed import never goes on as a success.
int ShowImexError(int Code, int* GoOn);
// Tells the user that the export file Path could not be written, with the
// system's reason (errno); the old file stays as it was.
void ReportExportWriteError(const char* Path);

// The built-in exchange Name (ignoring case). QueryOnly: 1 when it has the
// action of the direction (an export also counts an outside-program run),
// else 0. Otherwise the action runs: a built export gives 1 whatever it
// did, an action whose format is not built 99; 0 for a name that is no
// built-in exchange, -1 for one without that action.
int BuiltinImex(const char* Name, int IsImport, int QueryOnly);

// The built-in SDF commands: the run options reset, then for an import
// the drawing objects and table types switched on, for an export the
// delimited (CSV, Delimited 1) or fixed-column form chosen; the built-in
// SDF exchange runs from the menu and the run options are back as before.
// The run's result.
int RunBuiltinSdf(int IsImport, int Delimited);

// Writes text 3412 with the text of menu command Command, without its "~"
// and "...", into the protocol of the running import or export (none: nothing).
void LogMenuAction(int Command);
// The text of menu command Command without its "~" and "...".
std::string MenuCommandName(int Command);
// The command's text as LogMenuAction writes it.
std::string MenuActionText(int Command);
