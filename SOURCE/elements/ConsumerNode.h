// Consumers (type code 1005) that hang on a node: the node they are shown
// by when highlighted. The consumers' node links and the nodes' kinds
// (CKnoObj::NodeKind, bits 16-18 of the node's flag word) come with the
// element classes.
#pragma once

class CDrawGraficObj;

inline constexpr int CONSUMER_TYPECODE = 1005;

// The node the consumer hangs on when that node's kind is below 3, which
// is highlighted instead of the consumer; null otherwise. Consumer node
// links are not built yet: null with a trace line (the consumer is then
// highlighted itself).
CDrawGraficObj* ConsumerHighlightNode(CDrawGraficObj* consumer);
