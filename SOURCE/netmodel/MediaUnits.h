// The media-dependent unit texts: words such as "StrLsm3" in field
// descriptions that stand for a unit or text depending on the medium of
// the open network, the units of consumer and meter fields that follow
// their own kW switch, and the refresh of all medium-dependent texts when
// a network is opened or its parameters change.
#pragma once

#include <cstdint>

class CDbObj;
struct GenFileParams;

// 1 when Text equals one of the ten placeholder names exactly; Text is then
// copied over Output, terminator included. Otherwise 0 and Output unchanged.
int IsUnitPlaceholder(const char* Text, char* Output);

// Sets the text that stands for a placeholder; an unknown placeholder is
// ignored. Until its text is first set a placeholder stays where it stands.
void SetUnitPlaceholderText(const char* Placeholder, const char* Text);
// The text set for a placeholder; empty when none is set.
const char* UnitPlaceholderText(const char* Placeholder);
// Replaces the first placeholder (in the list's order) that occurs in Text,
// a buffer of Size bytes, by its text: the text takes the place of the
// placeholder and of everything behind it. A text of Size characters or
// more raises an assertion and leaves Text unchanged. Gives Text.
char* ReplaceUnitPlaceholder(char* Text, int Size);

// Sets every medium-dependent text for Letter (0: no network) and the
// per-second flag: the placeholders, the default texts of new objects
// from the general parameters the network manager holds, the caption of
// command 20276 and the defaults of the hydrants.
void SetMediumUnits(char Letter, int PerSecond);
// The same with the general parameters Gen; null when there is no network
// manager.
void SetMediumUnitsFor(char Letter, int PerSecond, const GenFileParams* Gen);
// SetMediumUnits with the open network's medium and per-second flag; 'W'
// and 0 before the network manager exists.
void InitMediumUnits();
// InitMediumUnits, then, once the program is initialised, every element
// manager with a table (but the outside tables, 17) rebuilds its field
// descriptions so that units and texts follow the medium.
void ApplyNetzMedium();
// The per-second flag of the last SetMediumUnits.
int MediumUnitsPerSecond();

// 1 when field FldNo of Table (element type Typ) has no fixed unit but
// follows the consumer's or meter's kW switch: thermal networks only.
int IsUnitFollowingField(CDbObj* Table, uint16_t Typ, int16_t FldNo);
// The unit shown for field FldNo of Table (element type Typ); the text
// lives until the next call.
const char* GetFldUnitText(CDbObj* Table, uint16_t Typ, int16_t FldNo);

// The network manager's general parameters and medium, for the refresh;
// null and 0 without a network manager.
const GenFileParams* NetGenData();
char NetMedium();
