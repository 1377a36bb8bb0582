// How the process's heap is set up at start-up, before any work: see PrepareHeap.
#pragma once

// The analysis of a large model and its results make and drop some megabytes at a time, and
// every fresh page of memory the process touches costs a fault that the system clears and maps.
// Kept in the process (no block below 32 MiB mapped on its own, freed memory not handed back),
// memory is used again instead of being cleared anew; grown 16 MiB at a time, the report
// document's threads wait less on each other's changes of the mappings. And the heap's room for
// the next tens of megabytes is laid out at once and marked for large pages, where the system
// offers them: a large page is one fault for 2 MiB instead of 512.
//
// Call once, first thing in main. Does nothing where the allocator is not the C library's own
// (a build with AddressSanitizer).
void PrepareHeap();
