// Consumers (type code 1005) that hang on a node: the node they are shown
// by when highlighted.
#pragma once

class CDrawGraficObj;

inline constexpr int CONSUMER_TYPECODE = 1005;

// The node the consumer hangs on when that node's display class is below
// 3, which is highlighted instead of the consumer; null otherwise (and for
// an object that is no consumer or hangs on nothing).
CDrawGraficObj* ConsumerHighlightNode(CDrawGraficObj* consumer);
