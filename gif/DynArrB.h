// Byte containers of the GIF reader: a flat array with a 1-based, index-testing store,
// and a matrix of rows kept one after the other in such an array.
#pragma once

#include <cstdint>
#include <memory>

#include "Heap.h"
#include "SysUtils.h"

KESTROVA_EXCEPTION(EIndexOutOfBounds, Exception)
KESTROVA_EXCEPTION(ENotEnoughMemory, Exception)

// Raises Exception itself with the message.
[[noreturn]] void RaiseError(const QString &message);
[[noreturn]] void RaiseIndexOutOfBounds();

class TBigByteArray
{
public:
    // Fails with ENotEnoughMemory for a negative size, EOutOfMemory when the heap
    // refuses the block. The bytes start as zero.
    explicit TBigByteArray(std::int32_t size);

    // Stores at the 1-based index; outside 1..Size raises EIndexOutOfBounds.
    void Put(std::int32_t index, std::uint8_t value)
    {
        // One unsigned compare covers both ends.
        if (std::uint32_t(index) - 1u >= std::uint32_t(Size))
            RaiseIndexOutOfBounds();
        Data[index - 1] = value;
    }

    // The storage, for a holder that shows it beyond the array's life (a bitmap over a
    // pixel matrix); the last of the array and such holders frees it.
    const TSharedHeapBlock &Block() const { return FBlock; }

    std::uint8_t *Data = nullptr; // Size bytes, none when Size is 0
    std::int32_t Size = 0;

private:
    TSharedHeapBlock FBlock;
};

class TByteArray2D
{
public:
    // Columns bytes per row, Rows rows; a product of 2^31 or more raises ENotEnoughMemory.
    TByteArray2D(std::int32_t columns, std::int32_t rows);

    // A new array with a copy of the 1-based row; outside 1..Rows raises EIndexOutOfBounds.
    std::unique_ptr<TBigByteArray> GetRow(std::int32_t row) const;
    // Copies Columns bytes into the 1-based row: the row number is tested first, then
    // the source length.
    void SetRow(std::int32_t row, const TBigByteArray &source);
    // The same store from `count` bytes at `source`, with the same tests in the same order.
    void SetRow(std::int32_t row, const std::uint8_t *source, std::int32_t count);

    std::unique_ptr<TBigByteArray> Storage;
    std::int32_t Columns = 0;
    std::int32_t Rows = 0;
};
