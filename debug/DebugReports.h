// The inspect rows of the developer actions: read-only reports of what the
// game holds, as text of one entry per line.
//
//   std::fputs(StoreReport().c_str(), stdout);
#pragma once

#include <string>

// Every settings-store key with its value (texts in quotes), in key order.
std::string StoreReport();
// The court counters (CoinCtrl) beside the pieces on the board, per coin ID
// 1..9 and reward ID 1..18 where either is non-zero; a line that differs
// ends in " <- differs".
std::string CourtReport();
// The physics world: bodies, awake bodies, contacts (touching pairs and
// their points), overlapping pairs, steps and the last step's wall time.
std::string PhysicsReport();
