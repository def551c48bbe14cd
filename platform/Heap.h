// Heap blocks of the run-time library: a request the heap cannot or will not supply
// raises EOutOfMemory "Out of memory" instead of ending the process.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

// Largest single block handed out, in bytes. Linux grants far more than it can keep
// (the kernel then kills the process), so a block bigger than this limit is refused
// up front. Default 1 GiB; tests and the fuzzer set a lower one.
std::int64_t HeapBlockLimit();
void SetHeapBlockLimit(std::int64_t bytes);

// Raises EOutOfMemory when a block of `bytes` would exceed the limit (or is negative).
void CheckHeapBlock(std::int64_t bytes);

struct FreeMemDeleter
{
    void operator()(void *p) const noexcept;
};
using THeapBlock = std::unique_ptr<std::uint8_t[], FreeMemDeleter>;

// A block of `bytes` zero bytes (none for 0), or EOutOfMemory.
THeapBlock AllocMem(std::int64_t bytes);
