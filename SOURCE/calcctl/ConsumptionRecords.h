// Whether the open network holds consumption data at all.
#pragma once

// 1 when the table of the consumers, the consumption meters or the houses
// holds a record; 0 without a network.
int HasConsumptionRecords();
