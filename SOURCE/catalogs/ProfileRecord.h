// The record of the consumption-profile catalogue (PROFIL.DBF) as the
// profile dialogs read and write it: fields by name (a field the table
// lacks reads as 0 or blank and is not written), the hourly points, and the
// day type and temperature type of a record.
#pragma once

#include <cstdint>

class CDbObj;

// Catalogue index of the consumption profiles and its record dialog.
inline constexpr int PROFILE_TABLE = 4;
inline constexpr int PROFILE_DLG_RES = 154;
// The most points of a profile's hourly curve.
inline constexpr int PROFILE_POINTS = 99;

// The type letters, 0-terminated; a letter's place is its list index.
inline constexpr char kProfileDayTypes[] = "CYD";  // hourly points, yearly hours, hours per day
inline constexpr char kProfileTempTypes[] = "-RM"; // none, heating/cooling parts, gas function

// The field number of Name, 0 when the table has none.
int16_t ProfileFld(CDbObj& Table, const char* Name);
// The current record's field Name: 0 or "" (Buf, 256 bytes) when missing.
double ProfileNum(CDbObj& Table, const char* Name);
char* ProfileText(CDbObj& Table, const char* Name, char* Buf);
bool ProfileBool(CDbObj& Table, const char* Name);
// Field No of the current record is blank (or no field of the table).
bool ProfileFieldBlank(CDbObj& Table, int16_t No);
// Writes into field Name of the current record when the table has it.
void PutProfileNum(CDbObj& Table, const char* Name, double Value);
void PutProfileText(CDbObj& Table, const char* Name, const char* Text);

// The fields of point N (0 .. 98): for N below 24 S0 + N and T0 + N (0
// without T0); from 24 on the pairs after S24. 0, or -1 when the point has
// no fields; null out-parameters are an internal error.
int ProfilePointFlds(CDbObj& Table, int N, int16_t* ValFld, int16_t* TimeFld);
// Point N of the current record: value (fraction) and time (hh.mm). -1 when
// it has no fields or its value is blank.
int GetProfilePoint(CDbObj& Table, int N, double& Value, double& Time);

// The type letters of the current record: the field's first character, or,
// when it is blank, the letter that the load-profile reader derives from
// the record (the character 0 when it derives none).
char ProfileDayType(CDbObj& Table);
char ProfileTempType(CDbObj& Table);
// The list index of a type letter; -1 when it is none.
int ProfileTypeIndex(const char* Letters, char Letter);
