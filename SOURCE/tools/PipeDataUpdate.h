// The pipe-data update: brings pipes and house-connection pipes (and, for
// street names, meters, houses and consumers) into line with the flow
// directions or slopes, the drawn lengths and the catalogues of pipe types,
// cables, transformers, generators and streets, with the options of
// gOptnTool. The run ends with one message and the record "ABGLEICH" in
// the network's log table.
#pragma once

class CStrObj;

// The run with the current options: 0; -1 when a record could not be
// written (the run stops there, after the message naming the table).
int UpdatePipeData();

// Turns the link round when it points against its flow: in electric
// networks when its P12 is negative, in sewer networks when it rises, in
// the other networks when it is no heat exchanger and its flow is
// negative. 1 when it was turned round, else 0.
int ReverseIfAgainstFlow(CStrObj* link);
