#pragma once
// The largest number of heap bytes held at once, counted from the start of a watch. The test
// program's operator new and delete feed it.
#include <cstddef>

class AllocationWatch {
public:
    AllocationWatch();
    ~AllocationWatch();
    AllocationWatch(const AllocationWatch&) = delete;
    AllocationWatch& operator=(const AllocationWatch&) = delete;

    // Bytes above the level at the start of the watch, at their highest.
    long long Peak() const;
};
