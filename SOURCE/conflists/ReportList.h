// What the report list offers the rest of the program: its menu command
// and the name of the report being printed.
#pragma once

// The name of the report being printed (the document title, text 773,
// and the summary page).
extern char gReportTitle[32];

// Menu command 20213: the catalogue tables closed, the tables of the
// element types flagged for reports opened for the time of the list, the
// report list modal, the tables released again.
void EditReportList();
