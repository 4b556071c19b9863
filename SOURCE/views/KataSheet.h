// Cadastral map sheets on the sheet grid of the open network's general
// parameters.
#pragma once

// The world corners x1, y1, x2, y2 of the sheet name: its number, counted
// from 1 row by row from the grid origin with the grid's sheets per row.
// -1 when the name is empty, is no sheet number or the grid is unset or
// turned (text 2923 unless mode is 0; mode 0 also checks no grid); else 0.
int KataSheetRect(const char* name, double out[4], int mode);
