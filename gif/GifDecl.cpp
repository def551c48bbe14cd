#include "GifDecl.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "Heap.h"

const std::uint16_t CodeMask[13] = {0x0000, 0x0001, 0x0003, 0x0007, 0x000F, 0x001F, 0x003F,
                                    0x007F, 0x00FF, 0x01FF, 0x03FF, 0x07FF, 0x0FFF};

void TByteBuffer::AddBlock(std::string_view block)
{
    // Offsets are 32-bit: 4 GiB of data for one image are refused like a block the heap
    // cannot give.
    if (block.size() > std::numeric_limits<std::uint32_t>::max() - FSize)
        RaiseOutOfMemory();
    if (FSize + block.size() > FCapacity) {
        if (!Reallocate(std::max({2 * FCapacity, FSize + block.size(), std::size_t(4096)})))
            RaiseOutOfMemory();
    }
    if (!block.empty())
        std::memcpy(FData.get() + FSize, block.data(), block.size());
    FSize += block.size();
    FEnds.push_back(std::uint32_t(FSize));
}

void TByteBuffer::Reserve(std::int64_t bytes)
{
    if (bytes <= std::int64_t(FCapacity) || bytes > std::int64_t(std::numeric_limits<std::uint32_t>::max()))
        return;
    Reallocate(std::size_t(bytes));
}

void TByteBuffer::Compact()
{
    if (FSize == 0) {
        FData.reset();
        FCapacity = 0;
    } else if (FSize < FCapacity) {
        // A shrink that the heap cannot do in place keeps the block as it is.
        Reallocate(FSize);
    }
    FEnds.shrink_to_fit();
}

bool TByteBuffer::Reallocate(std::size_t capacity)
{
    char *moved = static_cast<char *>(std::realloc(FData.get(), capacity));
    if (!moved)
        return false;
    FData.release();
    FData.reset(moved);
    FCapacity = capacity;
    return true;
}

void TByteBuffer::StartBlock(std::int32_t index)
{
    FCurrentBegin = BlockBegin(index);
    FCurrentLength = FEnds[std::size_t(index - 1)] - FCurrentBegin;
}

void TByteBuffer::NextBlock()
{
    ++BlockIndex;
    StartBlock(BlockIndex);
    Position = 1;
}

void TByteBuffer::Reset()
{
    BlockIndex = 1;
    StartBlock(1);
    Position = 1;
}

std::int32_t NextInterlacedRow(std::int32_t row, std::int32_t height, std::int32_t &pass)
{
    static constexpr std::int32_t step[5] = {0, 8, 8, 4, 2};
    static constexpr std::int32_t start[5] = {0, 0, 4, 2, 1};
    const std::int32_t next = row + step[pass < 1 || pass > 4 ? 4 : pass];
    if (next < height)
        return next;
    do
        ++pass;
    while (pass <= 4 && start[pass] >= height);
    return pass <= 4 ? start[pass] : next;
}
