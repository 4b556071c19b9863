// A picture on the clipboard pasted as a new background picture.
#pragma once

// When picture objects may be created (the editing permission reports a
// refusal), the picture on the clipboard would become a new picture
// object. Pictures cannot be taken from the clipboard on this system yet:
// the call says so in the trace file, pastes nothing and gives -1.
int PasteClipboardPicture();
