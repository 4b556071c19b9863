// The house key that identifies a building by street number, house number
// and suffix, and its update in the records of houses and meters; the
// switch of the assignment options the node merge reads and the rule-state
// bit that the transfer of control-flap data writes into fittings.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

class CDbObj;
class CGraficObjwDB;
class CHysObj;

// The assignment tool's switches. SwitchWord 0 lets a bulk merge of nodes
// run its thorough test of the links between them.
struct AssignOptions {
    int32_t SwitchWord = 0;
};
extern AssignOptions gAssignOptions;

// The warnings of a distribution run, each shown once per run: bit 0 a key
// part that is not numeric, bit 1 a suffix that contradicts the house
// number. A run clears the word at its start and sets it to 1 at its end.
inline constexpr uint32_t HKWARN_NUMERIC = 1u;
inline constexpr uint32_t HKWARN_SUFFIX = 2u;
// Bit 2: a numeric key of a house number of 10000 or more, which runs into
// the street part of the key, was reported.
inline constexpr uint32_t HKWARN_BIGHOUSENO = 4u;
extern uint32_t gHouseKeyWarnings;

// Splits a house number such as 12a at its first letter: 0 without a
// letter. With one, an empty suffix or one equal to the letter tail (case
// ignored) takes the tail, which is cut from houseNo; another suffix
// leaves houseNo as it is and warns once (text 3118). 1; -1 without a
// suffix buffer. suffix holds suffixSize bytes.
int TeilHaus(int type, int32_t recNo, char* houseNo, char* suffix, size_t suffixSize);
// Nonzero when text is numeric; otherwise warns once (text 2984) and gives
// 0. Gives 0 at once while the warning is off.
int CheckNumericKeyPart(int type, int32_t recNo, const char* text);
// The house key of the parts into out (outSize bytes). houseNo and suffix
// are changed by TeilHaus; the suffix is upper-cased and appended. check
// turns on the numeric checks of the options' numeric parts.
void BuildHouseKey(int type, int32_t recNo, char* out, size_t outSize, const char* streetNo, char* houseNo,
                   char* suffix, size_t suffixSize, int check);
// Builds the key of the current record of a house (8) or meter (36) table
// and writes it into HAUSID: 0, or -1 for another type, an empty STRANUM
// or a failed write. A key that is set is kept with KeepExistingHausIDs.
int UpdateHouseKeyOfRec(int type, CDbObj* table);
// The same on record recNo (0-based) of the type's table.
int UpdateHouseKeyOfRecNo(int type, int32_t recNo);
// The same for an object's record; a failure is reported with text 2774
// and the object's name unless quiet. Gives that result.
int UpdateHouseKeyOfObj(CGraficObjwDB* obj, int quiet);

// The key of every house rebuilt (progress text 2776; cancel: -1); each
// built key goes with its 0-based record number into Index. The failures
// are counted: AskAfterFailures' answer.
int UpdateAllHouseKeys(std::multimap<std::string, int32_t>& Index);
// 0 without failures; else asks with text 2775 (count, plural name of the
// type) and gives 1 when the second button is chosen.
int AskAfterFailures(int type, int count);

// Sets (shut nonzero) or clears bit 0 of the fitting's rule state: the
// fitting is shut by the position of its control-flap type.
void WriteFlapRuleState(CHysObj* hys, int shut);
