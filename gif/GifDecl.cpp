#include "GifDecl.h"

const std::uint16_t CodeMask[13] = {0x0000, 0x0001, 0x0003, 0x0007, 0x000F, 0x001F, 0x003F,
                                    0x007F, 0x00FF, 0x01FF, 0x03FF, 0x07FF, 0x0FFF};

TByteBuffer::TByteBuffer() : Blocks(std::make_unique<TStringList>()) {}

void TByteBuffer::NextBlock()
{
    ++BlockIndex;
    CurrentBlock = GetBlock(BlockIndex);
    Position = 1;
}

void TByteBuffer::Reset()
{
    BlockIndex = 1;
    CurrentBlock = GetBlock(1);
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
