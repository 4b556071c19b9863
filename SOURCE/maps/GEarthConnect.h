// The connection to the globe viewer's application object. The viewer is a
// COM local server of a Windows-only application; this system has no such
// server, so a connection can never be made: the constructor takes the
// viewer's "cannot be created" path (no application) and leaves the
// online-map switch as it is. Message 3646 tells the user so when the
// connection was asked for the globe view; a silent one only probes.
#pragma once

class CGEarthConnect {
public:
    explicit CGEarthConnect(bool tellUser = true);
    CGEarthConnect(const CGEarthConnect&) = delete;
    CGEarthConnect& operator=(const CGEarthConnect&) = delete;

    // The viewer's application interface; null: no connection.
    void* mApp = nullptr;
};
