// Declarations shared by the GIF reader: its exception, the image data buffer, the
// interlaced row order and the LZW code-reading state.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Classes.h"
#include "SysUtils.h"

KESTROVA_EXCEPTION(EGifException, Exception)

// The data sub-blocks of one image, read back one byte at a time across block ends.
class TByteBuffer
{
public:
    TByteBuffer();

    void AddBlock(std::string block) { Blocks->Add(std::move(block)); }
    // 1-based; outside 1..count raises the list's EStringListError with Index - 1.
    const std::string &GetBlock(std::int32_t index) const { return Blocks->Get(index - 1); }

    // Past the last block this raises EStringListError: that is how the decoder
    // learns that the data are used up.
    std::uint8_t ReadByte()
    {
        if (std::int32_t(CurrentBlock.size()) < Position)
            NextBlock();
        return std::uint8_t(CurrentBlock[std::size_t(Position++ - 1)]);
    }
    // On the first byte of block 1; raises EStringListError (0) when there is none.
    void Reset();

    std::unique_ptr<TStringList> Blocks;
    std::string CurrentBlock;
    std::int32_t BlockIndex = 0;
    std::int32_t Position = 0;

private:
    void NextBlock();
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
