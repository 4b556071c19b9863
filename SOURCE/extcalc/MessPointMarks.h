// The marks that the exchanges with outside calculation programs give
// measuring points: the lowest bit of each test becomes a flag of the point
// when the measuring points are collected with their targets marked.
#pragma once

class CGraficObjwDB;

// No exchange marks a measuring point yet: both give 0.
int MessPointMarkA(CGraficObjwDB* Point);
int MessPointMarkB(CGraficObjwDB* Point);
