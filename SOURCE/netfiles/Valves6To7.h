// Networks of version 6 opened with the command-line option 6To7: the
// hydrants among the pipe valves move to the hydrant type once the
// network is shown.
#pragma once

// Moves the pipe valves of kind 1 to the hydrant table after asking
// (text 2812), places the pipe valves without position on their pipes and
// resets the view when one stood at (0, 0). 0 done or not applicable,
// 1 an append to the hydrant table failed, -1 the hydrant type cannot be
// prepared or a hydrant object cannot be made.
int Migrate6To7Hydrants();
