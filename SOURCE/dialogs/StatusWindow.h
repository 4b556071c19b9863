// The modeless progress window: a text line, a progress bar and a cancel
// button. Headless it keeps what it shows; the user's cancel is a call.
#pragma once

#include <string>

class CStatusWindow {
public:
    // Shows the text and the bar at `position` of `total`; `every` > 0 shows
    // only every n-th step from 2 on, `showCounts` appends " (%ld/%ld)".
    // Gives not 0 once the user has pressed cancel.
    int ShowProgress(long every, int showCounts, long position, long total, const char* text);
    // The cancel button.
    void PressCancel() { mCancelled = 1; }

    const std::string& Text() const { return mText; }
    long Position() const { return mPosition; }
    long Total() const { return mTotal; }

private:
    std::string mText;
    long mPosition = 0;
    long mTotal = 0;
    int mCancelled = 0;
};
