// The shared part geometry of links: the link whose polyline parts were
// last cut at its node symbols is kept so that the next question about
// the same link need not cut them again. Whatever changes the view scale
// or a link's geometry forgets it.
#pragma once

class CCoreGraficObj;

// The link whose part geometry is cached; null when none is.
struct CStrPartCache {
    const CCoreGraficObj* mStr = nullptr;
};
extern CStrPartCache gStrPartCache;

// Forgets the cached link.
void ResetStrPartCache();
