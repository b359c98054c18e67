#pragma once
// Heap allocations made so far by this test program (its operator new counts them).
long AllocationCount();
