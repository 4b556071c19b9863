// The settings of each catalogue table beyond its row in the list: match
// rules, dependent fields, check-mark and record-dialog fields, built-in
// entries.
#pragma once

class CTypeTableDef;

// Registers the settings of the table at list index Index into Def.
void RegisterTypeTableRules(int Index, CTypeTableDef& Def);
