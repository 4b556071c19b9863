// The media-dependent unit placeholders of field descriptions: words such
// as "StrLsm3" that stand for a unit or text which depends on the medium of
// the open network.
#pragma once

// 1 when Text equals one of the ten placeholder names exactly; Text is then
// copied over Output, terminator included. Otherwise 0 and Output unchanged.
int IsUnitPlaceholder(const char* Text, char* Output);

// Sets the text of the open network's medium that stands for a placeholder
// (what SetMediumUnits chooses per medium); an unknown placeholder is
// ignored. A placeholder without a text is left where it stands.
void SetUnitPlaceholderText(const char* Placeholder, const char* Text);
// Replaces the first placeholder (in the list's order) that occurs in Text,
// a buffer of Size bytes, by its text: the text takes the place of the
// placeholder and of everything behind it. A text of Size characters or
// more raises an assertion and leaves Text unchanged. Gives Text.
char* ReplaceUnitPlaceholder(char* Text, int Size);
