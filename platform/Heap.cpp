#include "Heap.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <fstream>
#include <string>

#include <unistd.h>

#include "SysUtils.h"

namespace {

std::atomic<std::int64_t> blockLimit{std::int64_t(1) << 30};
std::atomic<std::int64_t> inUse{0};

// A number from a control group file; none for "max" or a missing file.
std::int64_t readLimit(const std::string &file)
{
    std::ifstream in(file);
    std::string text;
    if (!(in >> text) || text == "max")
        return -1;
    try {
        return std::stoll(text);
    } catch (...) {
        return -1;
    }
}

// The lowest memory limit of this process's control group and of the groups above it,
// whose limits hold for it too; -1 for none.
std::int64_t cgroupLimit()
{
    std::int64_t lowest = -1;
    // The group's path below `root`, then each parent up to the root.
    const auto walk = [&](const std::string &root, std::string path, const std::string &file) {
        for (;;) {
            const std::int64_t limit = readLimit(root + path + "/" + file);
            if (limit > 0 && (lowest < 0 || limit < lowest))
                lowest = limit;
            const std::size_t slash = path.find_last_of('/');
            if (path.empty() || slash == std::string::npos)
                break;
            path.erase(slash);
        }
    };
    std::ifstream groups("/proc/self/cgroup");
    std::string line;
    while (std::getline(groups, line)) {
        if (line.rfind("0::", 0) == 0) // unified hierarchy
            walk("/sys/fs/cgroup", line.substr(3), "memory.max");
        else if (const std::size_t at = line.find(":memory:"); at != std::string::npos)
            walk("/sys/fs/cgroup/memory", line.substr(at + 8), "memory.limit_in_bytes");
    }
    return lowest;
}

std::int64_t defaultBudget()
{
    std::int64_t memory = std::int64_t(::sysconf(_SC_PHYS_PAGES)) * std::int64_t(::sysconf(_SC_PAGESIZE));
    const std::int64_t group = cgroupLimit();
    if (group > 0 && (memory <= 0 || group < memory))
        memory = group;
    return memory > 0 ? memory / 2 : std::int64_t(1) << 30;
}

std::atomic<std::int64_t> &budget()
{
    static std::atomic<std::int64_t> value{defaultBudget()};
    return value;
}

} // namespace

void RaiseOutOfMemory() { throw EOutOfMemory(QStringLiteral("Out of memory")); }

std::int64_t HeapBlockLimit() { return blockLimit; }
void SetHeapBlockLimit(std::int64_t bytes) { blockLimit = bytes; }

void CheckHeapBlock(std::int64_t bytes)
{
    if (bytes < 0 || bytes > blockLimit)
        RaiseOutOfMemory();
}

std::int64_t HeapBudget() { return budget(); }
void SetHeapBudget(std::int64_t bytes) { budget() = bytes; }
std::int64_t HeapBudgetInUse() { return inUse; }

THeapCharge &THeapCharge::operator=(THeapCharge &&other) noexcept
{
    if (this != &other) {
        Release();
        FBytes = other.FBytes;
        other.FBytes = 0;
    }
    return *this;
}

void THeapCharge::Resize(std::int64_t bytes)
{
    if (bytes < 0)
        RaiseOutOfMemory();
    const std::int64_t growth = bytes - FBytes;
    if (growth > 0) {
        std::int64_t used = inUse.load();
        do
            if (used + growth > budget())
                RaiseOutOfMemory();
        while (!inUse.compare_exchange_weak(used, used + growth));
    } else {
        inUse -= -growth;
    }
    FBytes = bytes;
}

void THeapCharge::Release() noexcept
{
    inUse -= FBytes;
    FBytes = 0;
}

void FreeMemDeleter::operator()(void *p) noexcept
{
    std::free(p);
    Charge.Release();
}

THeapCharge ChargeHeapBlock(std::int64_t bytes)
{
    CheckHeapBlock(bytes);
    return THeapCharge(bytes);
}

THeapBlock AllocMem(std::int64_t bytes)
{
    THeapCharge charge = ChargeHeapBlock(bytes);
    if (bytes == 0)
        return nullptr;
    // calloc: pages the caller never writes cost nothing and read as zero.
    void *p = std::calloc(std::size_t(bytes), 1);
    if (!p)
        RaiseOutOfMemory();
    return THeapBlock(static_cast<std::uint8_t *>(p), FreeMemDeleter{std::move(charge)});
}

TSharedHeapBlock ShareHeapBlock(THeapBlock block)
{
    if (!block)
        return nullptr;
    auto owner = std::make_shared<THeapBlock>(std::move(block));
    return TSharedHeapBlock(owner, owner->get());
}
