// The consumption profile of a consumer or meter as a chart line.
#pragma once

class CChartLine;
class CGraficObjwDB;

// Fills line with the consumption profile of obj (a consumer or meter;
// form 1: the profile form of data letter "R"). 0, or -1 with a trace line
// while chart lines cannot be made.
int FillProfileChartLine(CGraficObjwDB* obj, CChartLine* line, int form);
