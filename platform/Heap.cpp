#include "Heap.h"

#include <atomic>
#include <cstdlib>

#include "SysUtils.h"

namespace {
std::atomic<std::int64_t> blockLimit{std::int64_t(1) << 30};
}

std::int64_t HeapBlockLimit() { return blockLimit; }
void SetHeapBlockLimit(std::int64_t bytes) { blockLimit = bytes; }

void CheckHeapBlock(std::int64_t bytes)
{
    if (bytes < 0 || bytes > blockLimit)
        throw EOutOfMemory(QStringLiteral("Out of memory"));
}

void FreeMemDeleter::operator()(void *p) const noexcept { std::free(p); }

THeapBlock AllocMem(std::int64_t bytes)
{
    CheckHeapBlock(bytes);
    if (bytes == 0)
        return nullptr;
    // calloc: pages the caller never writes cost nothing and read as zero.
    void *p = std::calloc(std::size_t(bytes), 1);
    if (!p)
        throw EOutOfMemory(QStringLiteral("Out of memory"));
    return THeapBlock(static_cast<std::uint8_t *>(p));
}
