// TStringList as a plain container of byte strings, and TMemoryStream.
#pragma once

#include <algorithm>
#include <cstdint>
#include <new>
#include <string>
#include <vector>

#include "Heap.h"
#include "SysUtils.h"

// Items are exact byte strings; index errors raise EStringListError
// "List index out of bounds (%d)".
class TStringList
{
public:
    int Count() const { return int(FItems.size()); }
    const std::string &Get(int index) const
    {
        if (index < 0 || index >= Count())
            RaiseListIndexError(index);
        return FItems[std::size_t(index)];
    }
    const std::string &operator[](int index) const { return Get(index); }
    void Put(int index, std::string value)
    {
        if (index < 0 || index >= Count())
            RaiseListIndexError(index);
        FItems[std::size_t(index)] = std::move(value);
    }
    int Add(std::string value)
    {
        FItems.push_back(std::move(value));
        return Count() - 1;
    }
    void Insert(int index, std::string value)
    {
        if (index < 0 || index > Count())
            RaiseListIndexError(index);
        FItems.insert(FItems.begin() + index, std::move(value));
    }
    void Delete(int index)
    {
        if (index < 0 || index >= Count())
            RaiseListIndexError(index);
        FItems.erase(FItems.begin() + index);
    }
    void Clear() { FItems.clear(); }
    std::vector<std::string> &Items() { return FItems; }
    const std::vector<std::string> &Items() const { return FItems; }

private:
    std::vector<std::string> FItems;
};

// A growable byte buffer with a position, as the class library's memory stream. Its
// storage is charged to the heap budget; growing past it raises EOutOfMemory.
class TMemoryStream
{
public:
    std::int64_t Size() const { return std::int64_t(FData.size()); }
    std::int64_t Position() const { return FPosition; }
    void SetPosition(std::int64_t position) { FPosition = position; }
    void SetSize(std::int64_t size)
    {
        Reserve(std::size_t(size));
        FData.resize(std::size_t(size));
        if (FPosition > size)
            FPosition = size;
    }
    void Clear()
    {
        FData.clear();
        FPosition = 0;
    }
    // Writes at the position, growing the stream as needed.
    void Write(const void *buffer, std::int64_t count)
    {
        if (count <= 0)
            return;
        const std::size_t end = std::size_t(FPosition + count);
        if (end > FData.capacity())
            Reserve(std::max(end, 2 * FData.capacity()));
        if (end > FData.size())
            FData.resize(end);
        std::copy_n(static_cast<const unsigned char *>(buffer), std::size_t(count), FData.begin() + FPosition);
        FPosition = std::int64_t(end);
    }
    // Reads up to count bytes from the position; returns how many were read.
    std::int64_t Read(void *buffer, std::int64_t count)
    {
        const std::int64_t n = std::max<std::int64_t>(0, std::min(count, Size() - FPosition));
        std::copy_n(FData.begin() + FPosition, std::size_t(n), static_cast<unsigned char *>(buffer));
        FPosition += n;
        return n;
    }
    const unsigned char *Memory() const { return FData.data(); }
    unsigned char *Memory() { return FData.data(); }

private:
    void Reserve(std::size_t capacity)
    {
        if (capacity <= FData.capacity())
            return;
        // Past max_size() reserve would throw length_error: refused like any other block.
        if (capacity > FData.max_size())
            RaiseOutOfMemory();
        FCharge.Resize(std::int64_t(capacity));
        try {
            FData.reserve(capacity);
        } catch (const std::bad_alloc &) {
            FCharge.Resize(std::int64_t(FData.capacity()));
            RaiseOutOfMemory();
        }
    }

    std::vector<unsigned char> FData;
    std::int64_t FPosition = 0;
    THeapCharge FCharge;
};
