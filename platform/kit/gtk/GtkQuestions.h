// Notes and questions as modal GTK message dialogs while a user is at the
// screen.
#pragma once

namespace kit {

// Makes every note and question of the question seam a modal GTK dialog
// (the seam still logs them) and marks the run as attended. Call after
// UseGtkBackend succeeded.
void UseGtkQuestions();

} // namespace kit
