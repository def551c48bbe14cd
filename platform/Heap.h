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

// Raises EOutOfMemory "Out of memory".
[[noreturn]] void RaiseOutOfMemory();

// The large blocks (pixel matrices, bitmaps, streams of whole pictures) share one budget
// of live bytes, so that a small file claiming many large pictures is refused before
// their sum outgrows the machine. Default: half of the physical memory or of the
// control group's limit, whichever is lower; the other half stays for the program's
// code, its libraries and clips, and for the rest of the system. Tests set a small one.
std::int64_t HeapBudget();
void SetHeapBudget(std::int64_t bytes);
// Bytes now charged to the budget.
std::int64_t HeapBudgetInUse();

// A share of the budget, given back when it is released or destroyed.
class THeapCharge
{
public:
    THeapCharge() = default;
    // Raises EOutOfMemory when the bytes do not fit in what is left of the budget.
    explicit THeapCharge(std::int64_t bytes) { Resize(bytes); }
    THeapCharge(THeapCharge &&other) noexcept : FBytes(other.FBytes) { other.FBytes = 0; }
    THeapCharge &operator=(THeapCharge &&other) noexcept;
    THeapCharge(const THeapCharge &) = delete;
    THeapCharge &operator=(const THeapCharge &) = delete;
    ~THeapCharge() { Release(); }

    // Charges `bytes` instead of what it held; a growth that does not fit raises
    // EOutOfMemory and keeps the old charge.
    void Resize(std::int64_t bytes);
    void Release() noexcept;
    std::int64_t Bytes() const { return FBytes; }

private:
    std::int64_t FBytes = 0;
};

// The charge of one block of `bytes`: EOutOfMemory when it exceeds the block limit or
// does not fit in what is left of the budget.
THeapCharge ChargeHeapBlock(std::int64_t bytes);

struct FreeMemDeleter
{
    THeapCharge Charge;
    void operator()(void *p) noexcept;
};
using THeapBlock = std::unique_ptr<std::uint8_t[], FreeMemDeleter>;

// A block of `bytes` zero bytes (none for 0), charged to the budget while it lives;
// or EOutOfMemory.
THeapBlock AllocMem(std::int64_t bytes);

// A block that several holders keep: freed, and given back to the budget, with the last.
using TSharedHeapBlock = std::shared_ptr<std::uint8_t>;
TSharedHeapBlock ShareHeapBlock(THeapBlock block);
