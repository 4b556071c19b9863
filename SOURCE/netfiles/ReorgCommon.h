// What the passes of the reorganisation share besides its state: the
// message classes and log category of its messages, the display names of a
// type, opening a type's table of the network, and the logged answer of a
// question.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

class CDbObj;

// Message classes of actions, warnings and problems, and the log category
// of the run.
inline constexpr int kReorAction = 0x20000;
inline constexpr int kReorWarning = 0x40000;
inline constexpr int kReorProblem = 0x80000;
inline constexpr int kReorCategory = 7;

// The result of a pass whose record could not be written. A cancel (-1) of
// the free-end pass or the interpolation leaves the run going; a write
// that failed ends it as failed, so that nothing reports the tables as
// reorganised.
inline constexpr int kReorWriteFailed = -2;

// The first, second and third display name of a type ("" for an unknown
// type).
const char* ReorgCaption(int typ);
const char* ReorgTypeName(int typ);
const char* ReorgTypeStem(int typ);

// Whether typ's table file of network netName in dir exists.
bool ReorgTypeFileExists(int typ, const char* netName, const std::filesystem::path& dir);
// Opens typ's table of the network for update when its file exists: 0, or
// -1 (no message) when it is missing or does not open.
int ReorgOpenTypeTable(int typ, const char* netName, const std::filesystem::path& dir, CDbObj& table);

// Text textNo of the language library formatted with the values.
std::string ReorgText(int textNo, ...);
// The label of a button text without its mnemonic mark.
std::string ReorgLabel(int textNo);
// The question followed by " -> " and the label of the answer, into the
// status list. The text goes as a value behind "%s", so a "%" in a node
// name or an id stays a character.
void ReorgLogAnswer(int cls, const std::string& question, int labelText);
