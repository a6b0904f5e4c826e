// A replaced global operator new that counts, for the tests that prove a path allocates nothing.
// Linking this object into a test binary replaces the allocator of the whole binary.
#pragma once

namespace counting_allocator {

// Counts every operator new (all forms) from now on, starting from 0.
void start();
// Stops counting and returns how many allocations were counted since start().
long stop();

}  // namespace counting_allocator
