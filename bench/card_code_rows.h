#pragma once
// The card-code rows of the engine benchmark.

namespace bench_cards {

// Per size 48 frames of our writer's card codes (24 angles x 2 scales, blur 0.5, noise 3): frames
// decoded, median and 99th-percentile microseconds with no hint and with hint 2, and allocations;
// then what the card path adds to frames without any symbol. No peer reads this symbology.
void PrintCardCodeTable();

}  // namespace bench_cards
