// What the start-up and the shutdown ask of the dialog framework: the
// variable-map dialog objects, dialogs by number and the start tips.
#pragma once

// Creates the variable-map dialog objects; FreeVarDlogs deletes them. No
// option dialog is registered yet: traced, -1.
int RegisterVarDlogs();
void FreeVarDlogs();
// Runs the dialog of that number. No dialog is registered by number yet:
// the request is traced and gives -1 (nothing is shown).
int RunDlog(int DlogNo);
// Opens the modeless start-tips dialog (resource 902) unless it is open.
// Not built yet: traced, -1.
int OpenStartTips();
// 1 when the start-tips dialog is open (it is brought to the front), else 0.
int RaiseStartTips();
