#pragma once

namespace behaviour_test {

// This test program replaces operator new, so that a test can count the allocations a piece of code
// makes: Start, run it, and Stop gives the count.
void StartCountingAllocations();
int StopCountingAllocations();

}  // namespace behaviour_test
