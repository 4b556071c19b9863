// The Voronoi areas of the display styles: the diagram of the positions of
// one point-like element manager, computed once per application of a
// Voronoi style for the current view and drawn under all managers every
// time the network is drawn, as borders in one pen colour or as areas
// filled in each object's colour.
#pragma once

#include <cstdint>
#include <vector>

class VoronoiDiagramGenerator;

struct VoronoiPoint {
    double x = 0;
    double y = 0;
};

// Computes the diagram of manager managerIndex's objects for the view
// rectangle of the main graphic window, after freeing the previous one.
// Nothing is computed unless a network is open and the manager's first
// object is freely movable. The pen colour draws the borders when neither
// colour array is given; colourNos (a colour number per array number) or
// rgbColours (an RGB colour per array number) fill the areas. The arrays
// belong to the caller and must stay until FreeVoronoi or the next build.
void BuildVoronoi(int16_t managerIndex, int32_t penColour, const std::vector<uint8_t>* colourNos,
                  const std::vector<int32_t>* rgbColours);
// Draws the current diagram on the current output device; nothing without
// one.
void DrawVoronoi();
// Drops the diagram and forgets the manager and the colour arrays.
void FreeVoronoi();
// Applies the first active Voronoi style of the style list again (after
// the objects' view positions changed).
void ReapplyVoronoi();

// The current diagram, or null.
const VoronoiDiagramGenerator* VoronoiGenerator();
// The area of every object of the diagram's manager (index = array number
// - 1) as a counter-clockwise polygon in view coordinates, the corners of
// the view rectangle included where an area turns round them. An object
// that is no site, or whose area lies outside the view, has none.
std::vector<std::vector<VoronoiPoint>> VoronoiCells();
// A style whose colour arrays go away calls this: a diagram that fills its
// areas from them is dropped.
void ForgetVoronoiColours(const std::vector<uint8_t>* colourNos, const std::vector<int32_t>* rgbColours);
