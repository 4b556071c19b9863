// The refresh of the views after settings changed: a snapshot of the
// view-relevant settings is taken before a settings dialog (or any change
// of settings), and afterwards exactly what the changed values require is
// refreshed. The settings compared and the refresh steps come with the
// settings dialogs; until then both calls say so in the trace file.
#pragma once

// Takes the snapshot of the view-relevant settings. 0, or -1 when no
// snapshot was taken (not built yet: the trace file says so).
int SaveViewStateBeforeDlog();
// Compares the settings with the snapshot and refreshes what changed; with
// OnlyData set the steps that concern drawing are left out. 0, or -1 when
// nothing was refreshed (not built yet: the trace file says so).
int RefreshAfterDlog(int OnlyData);
