#pragma once
// The test program's operator new, made to fail on the Nth allocation once armed, as a system
// out of memory would fail it, on whichever thread makes that allocation.

// From now on allocation n (1: the next) throws std::bad_alloc, or gives nullptr where asked
// not to throw; n 0 counts without failing.
void ArmAllocationFailure(long long n);
// Ends the count: the allocations made since it was armed, the failed one among them.
long long DisarmAllocationFailure();
// Whether the armed allocation has failed.
bool AllocationFailed();
