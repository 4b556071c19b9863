// The small migration steps of an older network run while it is opened:
// heat exchangers kept as pipes moved to their own table, drawing objects
// kept only in the graphic file given their tables, and the question for
// the flow unit of networks that may show flows per second.
#pragma once

// Moves the pipe records flagged WTAUSCH of a thermal network into the
// heat-exchanger table after asking (text 2813), marking them deleted.
// Runs only while the heat-exchanger table has no file. 1 the pipe table
// was searched (the caller opens the heat-exchanger table again), 0
// nothing to do or declined, -1 the table could not be made; a failed
// append or write ends the step with 1 and what was moved stays moved.
[[nodiscard]] int MigrateHeatExchangers();
// Writes the objects of the drawing-object types 18 to 30 that are kept
// only in the graphic file into new tables (the DXF objects into the
// picture table), then writes the network; message 2856 when there were
// DXF objects. 0, or -1 when a table could not be written.
[[nodiscard]] int MigrateDrawingObjTables();
// Asks once whether the network's flows are per second (text 1984) while
// the program shows flows per second, the medium is water or "S" and
// USELPERSEC is empty; stores the answer. 1 answered and stored, 0
// nothing to do or left open by the fourth button, -1 the answer could
// not be written.
[[nodiscard]] int MigrateFlowUnit();
