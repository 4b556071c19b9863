// The refresh of the views after settings changed: a snapshot of the
// view-relevant settings is taken before a settings dialog (or any change
// of settings), and afterwards exactly what the changed values require is
// refreshed.
#pragma once

// Takes the snapshot of the view-relevant settings: the network's medium,
// the scheme and picture-rotation options, which of the bend and house-pipe
// managers hold their objects, tag-field resolving, the grey options of
// the pictures, the offset of objects on pipes and the web-map state. 0.
int SaveViewStateBeforeDlog();
// Compares the settings with the snapshot and refreshes what changed, then
// takes a new snapshot; with OnlyData set the steps that concern drawing
// are left out. 0.
int RefreshAfterDlog(int OnlyData);
