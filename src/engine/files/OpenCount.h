// How many files the process has opened through the engine (asset reads, caches, the command line's files): a screen
// standing still should open none, and tests and benchmarks read the count to see that it does not.
#pragma once

namespace engine::files {

// Counts one file opened (for reading or writing), whether the open succeeded or not.
void noteOpened();
// The files opened so far in this process.
long openedSoFar();

}  // namespace engine::files
