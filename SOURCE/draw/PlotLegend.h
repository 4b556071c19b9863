// The decorations of a printed, previewed or exported plan: the sheet
// frame, fold marks, the version stamp and the legend column at the right
// edge of the sheet (network information, general parameters, logos, scale
// bar, value-text sample, overview map, project list, symbol legend and
// colour legend), the cadastre sheet frame with its rulers, the DIN title
// block and the legend picture. Everything is drawn after the network in
// device coordinates with y growing upwards; the column's cursor gLegendY
// moves down block by block.
#pragma once

class CDbObj;

// All decorations in their order.
void DrawPlotLegend();
// The frame of the plot area and the line left of the legend column.
void DrawSheetFrame();
// Fold marks at the edges of the paper (A0 to A3 only; never on the
// screen nor on A4).
void DrawFoldMarks();
// The network information block below the cursor; with measureOnly only
// the cursor moves.
void DrawNetInfoBlock(int measureOnly);
// The values of the general parameters' plot fields, one per line.
void DrawGenParamsBlock();
// The heading and one line per entry of the network's project map.
void DrawProjectList();
// A cadastre sheet's title, frame and coordinate rulers.
void DrawCadastreFrame();
// The samples of the node and pipe value texts, side by side.
void DrawValueTextSample();
// The node and pipe samples from the cursor y; each gives the y below it.
int PlotNodeFldLegend(int y);
int PlotPipeFldLegend(int y);
// The title and unit of every plot field of the table, centred, one per
// line at the plot-text state. 0; -1 after the assertion when the table
// or its file is missing.
int PlotFldTitles(CDbObj* table);
