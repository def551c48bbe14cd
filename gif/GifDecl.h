// Declarations shared by the GIF reader: its exception, the image data buffer, the
// interlaced row order and the LZW code-reading state.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Classes.h"
#include "SysUtils.h"

KESTROVA_EXCEPTION(EGifException, Exception)

// The data sub-blocks of one image, read back one byte at a time across block ends.
// The blocks lie one after the other in one packed block of bytes, with the end of each
// beside it: a list of small strings would cost about a quarter more than the data, and
// a long animation keeps the data of all its frames.
class TByteBuffer
{
public:
    void AddBlock(std::string_view block);
    // Room for `bytes` of data before the buffer grows; a hint, dropped when the heap
    // refuses it.
    void Reserve(std::int64_t bytes);
    // Gives back the room kept for growth once the image's data are complete.
    void Compact();
    std::int32_t BlockCount() const { return std::int32_t(FEnds.size()); }
    // 1-based; outside 1..count raises the list's EStringListError with Index - 1. The
    // view lasts until the next AddBlock or Compact.
    std::string_view GetBlock(std::int32_t index) const
    {
        const std::uint32_t begin = BlockBegin(index);
        return {FData.get() + begin, FEnds[std::size_t(index - 1)] - begin};
    }

    // Past the last block this raises EStringListError: that is how the decoder
    // learns that the data are used up.
    std::uint8_t ReadByte()
    {
        if (std::int32_t(FCurrentLength) < Position)
            NextBlock();
        // An empty block gives one zero byte, as the end of a string did when the blocks
        // were strings.
        if (std::uint32_t(Position) > FCurrentLength) [[unlikely]] {
            ++Position;
            return 0;
        }
        return std::uint8_t(FData.get()[FCurrentBegin + std::uint32_t(Position++ - 1)]);
    }
    // On the first byte of block 1; raises EStringListError (0) when there is none.
    void Reset();
    // The block being read.
    std::string_view CurrentBlock() const { return {FData.get() + FCurrentBegin, FCurrentLength}; }

    std::int32_t BlockIndex = 0;
    std::int32_t Position = 0;

private:
    // Where block `index` starts in FData; outside 1..count raises as GetBlock does.
    std::uint32_t BlockBegin(std::int32_t index) const
    {
        if (index < 1 || index > BlockCount())
            RaiseListIndexError(index - 1);
        return index == 1 ? 0 : FEnds[std::size_t(index - 2)];
    }
    void NextBlock();
    void StartBlock(std::int32_t index);
    // Moves the bytes to a block of `capacity` with realloc; false, with the block as it
    // was, when the heap refuses.
    bool Reallocate(std::size_t capacity);

    struct TFree
    {
        void operator()(char *p) const noexcept { std::free(p); }
    };
    // The blocks' bytes in file order, grown and shrunk with realloc: a large block is
    // then moved by the kernel instead of copied.
    std::unique_ptr<char[], TFree> FData;
    std::size_t FSize = 0;
    std::size_t FCapacity = 0;
    std::vector<std::uint32_t> FEnds; // offset in FData just past each block
    // The block being read, as offsets: they stay right when the bytes move.
    std::uint32_t FCurrentBegin = 0;
    std::uint32_t FCurrentLength = 0;
};

// The 0-based row after Row in the four-pass interlaced order of an image of Height
// rows; Pass (1 to 4) advances when a pass ends and is 5 when none is left.
std::int32_t NextInterlacedRow(std::int32_t row, std::int32_t height, std::int32_t &pass);

struct TLzwState
{
    std::int32_t BitsLeft = 0;      // bits of CurrentByte not yet taken, 0 to 7 between codes
    std::uint32_t CurrentByte = 0;
    std::int32_t Row = 0;           // 0-based matrix row of the next complete line
    std::int32_t Pass = 1;          // interlace pass 1 to 4, 5 when over
    std::uint8_t MinCodeSize = 0;   // 2 to 9
    std::int32_t CodeSize = 0;      // current code width in bits, up to 12
    std::uint32_t ClearCode = 0;
    std::uint32_t EndCode = 0;
    std::uint16_t MaxRootCode = 0;  // highest code that stands for one pixel
};

// Entry n is 2^n - 1.
extern const std::uint16_t CodeMask[13];
