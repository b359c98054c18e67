#pragma once
// Threads kept from one run to the next. Starting a thread, and the first use of the memory it
// allocates, cost this machine class more than a plume point; a thread that stays keeps both.
#include <cstddef>
#include <functional>

// Runs task on a kept thread that is idle, or on a new one; at once, never on the caller. The
// task must not throw, and whoever submits it waits for it to end.
void RunOnWorkerThread(std::function<void()> task);
// The threads kept so far.
size_t KeptWorkerThreads();
