// The connection to the globe viewer's application object. The viewer is a
// COM local server of a Windows-only application; this system has no such
// server, so a connection can never be made: the constructor takes the
// viewer's "cannot be created" path (message 3646, no application) and
// leaves the online-map switch as it is.
#pragma once

class CGEarthConnect {
public:
    CGEarthConnect();
    CGEarthConnect(const CGEarthConnect&) = delete;
    CGEarthConnect& operator=(const CGEarthConnect&) = delete;

    // The viewer's application interface; null: no connection.
    void* mApp = nullptr;
};
