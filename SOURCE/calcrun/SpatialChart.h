// The profile chart along the current profile path: the x axis is the
// distance in kilometres along the chain of nodes and links the user
// picked, and every chart line plots one field of one element type at the
// positions of the path's objects. Building it also writes the sole, the
// slope and the distance within the section into the profile points on
// the path. Opening the window, the default definition and the reversed
// path live here too.
#pragma once

class CChartWin;
class CCoreChart;
class CGraficObjwDB;

// The heights of the pipe ends at a path node: toward the next path entry
// and toward the previous one, each the end's height z and the height of
// the pipe's cross-section h in millimetres; zero where no pipe joins.
struct NeighbourPipeHeights {
    struct End {
        double z = 0;
        double h = 0;
    };
    End toNext;
    End toPrev;
};

// The chart command: the default definition when there is none, the chart
// window found (an iconised one restored) or made, then the chart built
// with warnings. 0, or -1 when the window cannot be had or the build
// failed.
int OpenSpatialChart();
// Builds the profile chart into the window anew: 0, or -1 after an
// assertion (the window keeps the chart built so far). warn: a path
// without profile points is reported to the user.
int BuildSpatialChart(CChartWin* win, int warn);
// Replaces the current definition by the default lines for the network's
// medium: 0, or -1 when the entry or its lines cannot be made.
int SetSpatialChartDefaults();
// Adds the points of one path object at x to every chart line of its
// element type. A profile point first gets its sole, slope and section
// distance written; lastPointX and lastPointSole follow it. heights:
// the node's pipe ends (null: none). 0, or -1 when the profile point's
// record cannot be written.
int AddAllPointsOfObj(CCoreChart* chart, double x, double sectionStart, CGraficObjwDB* obj, double* lastPointX,
                      double* lastPointSole, int gap, int isNode, const NeighbourPipeHeights* heights,
                      int pathIndex);
// The pipe ends at path entry index toward its neighbouring path nodes,
// read through the network's connection list. 0, or -1 after an
// assertion (the record stays zero).
int GetNeighbourPipeHeights(int index, NeighbourPipeHeights* heights);
// Reverses the order of the profile path's entries.
void ReverseProfilePath();
