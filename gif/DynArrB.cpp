#include "DynArrB.h"

#include <cstring>

void RaiseError(const QString &message) { throw Exception(message); }

void RaiseIndexOutOfBounds()
{
    throw EIndexOutOfBounds(QStringLiteral("Dynamic array index out of bounds"));
}

namespace {
[[noreturn]] void raiseNotEnoughMemory(long long requested)
{
    throw ENotEnoughMemory(QStringLiteral("error in TBigByteArray.create: Not enough contiguous memory available"
                                          "\r\n requested memory block: %1 bytes")
                               .arg(requested));
}
} // namespace

TBigByteArray::TBigByteArray(std::int32_t size)
{
    if (size < 0)
        raiseNotEnoughMemory(size);
    FBlock = ShareHeapBlock(AllocMem(size));
    Data = FBlock.get();
    Size = size;
}

TByteArray2D::TByteArray2D(std::int32_t columns, std::int32_t rows)
{
    const long long count = (long long)columns * rows;
    if (count >= (1LL << 31))
        raiseNotEnoughMemory(count);
    Storage = std::make_unique<TBigByteArray>(std::int32_t(count));
    Columns = columns;
    Rows = rows;
}

std::unique_ptr<TBigByteArray> TByteArray2D::GetRow(std::int32_t row) const
{
    if (row < 1 || row > Rows)
        RaiseIndexOutOfBounds();
    auto result = std::make_unique<TBigByteArray>(Columns);
    if (Columns > 0)
        std::memcpy(result->Data, Storage->Data + std::size_t(row - 1) * std::size_t(Columns), std::size_t(Columns));
    return result;
}

void TByteArray2D::SetRow(std::int32_t row, const TBigByteArray &source)
{
    SetRow(row, source.Data, source.Size);
}

void TByteArray2D::SetRow(std::int32_t row, const std::uint8_t *source, std::int32_t count)
{
    if (row < 1 || row > Rows)
        RaiseIndexOutOfBounds();
    if (count != Columns)
        RaiseError(QStringLiteral("Row doesn't have equal number of elements as Matrix row"));
    if (Columns > 0)
        std::memcpy(Storage->Data + std::size_t(row - 1) * std::size_t(Columns), source, std::size_t(Columns));
}
