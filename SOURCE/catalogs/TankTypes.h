// The tank types of catalogue table 10 (BEHTABLE.DBF): the volume at a
// level or the level of a volume, by the type's shape.
#pragma once

// Field 1 the name, 2 the maximum level, 3 the shape ("K" sphere, "B"
// table, any other a cylinder), 4 the area (the diameter of a sphere),
// 5 .. 44 twenty points (level, volume) of a table.
// The volume of level x (toLevel 0) or the level of volume x (toLevel 1)
// for the tank type named tankType (found without regard to case); the
// shape letter into shapeOut when given. 0 when the table cannot be opened
// or the type is unknown.
double ConvertTankLevelVolume(const char* tankType, double x, int toLevel, char* shapeOut);
// 1 when tankType is a type of the tank catalogue (found without regard
// to case). Otherwise 0, and when the catalogue could be searched, text
// 3641 naming the type goes into message (at least 256 characters) when
// given; a catalogue that cannot be opened leaves message empty.
int TankTypeExists(const char* tankType, char* message, int flags);
// The level of a sphere of radius r that holds volume v (bisection).
double LevelOfSphereVolume(double r, double v);
// The volume of a sphere of radius r filled to level h.
double TankSphereVolume(double r, double h);
