// The LZW decoder of an image: variable-width codes, least significant bit first, from
// the image's data sub-blocks into its pixel matrix, row by row.
#include "GifUnit.h"

#include <algorithm>
#include <cstring>

#include "AppServices.h"

void InitDecoder(std::uint8_t minCodeSize, TLzwState &state)
{
    state.MinCodeSize = minCodeSize;
    if (minCodeSize < 2 || minCodeSize > 9)
        throw EGifException(QStringLiteral("Bad code Size"));
    state.CodeSize = minCodeSize + 1;
    state.ClearCode = 1u << minCodeSize;
    state.EndCode = state.ClearCode + 1;
    state.MaxRootCode = std::uint16_t(state.ClearCode - 1);
    state.BitsLeft = 0;
    state.Row = 0;
    state.Pass = 1;
}

namespace {

inline std::uint16_t readCode(TByteBuffer &buffer, TLzwState &state)
{
    // Locals, stored back once: the compiler cannot keep the state's fields in
    // registers across the buffer's byte reads.
    std::int32_t bitsLeft = state.BitsLeft;
    std::uint32_t current = state.CurrentByte;
    const std::int32_t codeSize = state.CodeSize;
    if (bitsLeft == 0) {
        current = buffer.ReadByte();
        bitsLeft = 8;
    }
    std::uint32_t code = current >> (8 - bitsLeft);
    while (codeSize > bitsLeft) {
        const std::uint32_t b = buffer.ReadByte();
        current = b;
        code |= b << bitsLeft;
        bitsLeft += 8;
    }
    state.BitsLeft = bitsLeft - codeSize;
    state.CurrentByte = current;
    return std::uint16_t(code & CodeMask[codeSize]);
}

} // namespace

std::uint16_t ReadCode(TByteBuffer &buffer, TLzwState &state) { return readCode(buffer, state); }

namespace {

[[noreturn]] void raiseBadCode() { throw EGifException(QStringLiteral("Bad code")); }

// Thrown when a code needs bits past the end of the data; ends the decode quietly.
struct TDataExhausted {
};

// The working state of one decode. Every pixel goes once into a history of the pixels
// decoded since the last Clear, and each table code is kept as the place and length of
// its string in that history: its string is copied whole instead of walked code by code.
class TLzwDecoder
{
public:
    TLzwDecoder(TGifSubImage &image, TLzwState &state)
        : FImage(image), S(state), FWidth(image.ImageWidth)
    {
    }

    void Run()
    {
        GatherData();
        Capacity = RootArea + 2 * std::size_t(FWidth) + InitialHistory;
        // Bytes past Pos are never part of a row, so the history needs no clearing.
        History = std::make_unique_for_overwrite<std::uint8_t[]>(Capacity);
        // A root's string is its low byte, kept in front of the history.
        for (std::uint32_t root = 0; root < S.ClearCode; ++root) {
            History[root] = std::uint8_t(root);
            Offset[root] = root;
            Length[root] = 1;
        }
        Pos = RowStart = RootArea;
        OldStart = Pos;
        OldCode = 0;
        CodeOverflow = false;
        NextCode = std::uint16_t(S.EndCode + 1);
        CodeLimit = std::uint16_t(1u << S.CodeSize);
        try {
            std::uint16_t code = readCode();
            if (code == S.EndCode)
                return;
            // A stream need not open with Clear: its first code is taken as the one after a Clear.
            if (code != S.ClearCode)
                FirstAfterClear(code);
            else
                Handle(code);
            for (;;) {
                code = readCode();
                // At 12 bits with a full table only Clear may follow; Clear is deferred
                // until then, so the table stays usable up to that point.
                if (CodeOverflow && code != S.ClearCode)
                    throw EGifException(QStringLiteral("Code size overflow"));
                CodeOverflow = false;
                if (code == S.EndCode)
                    break;
                Handle(code);
            }
        } catch (const TDataExhausted &) {
            // Quiet end: the data ran out before the End code, as if it had been read.
        }
    }

private:
    // The sub-blocks as one run of bytes, read as the byte-wise buffer reads them: an
    // empty first block gives nothing, any later empty block one zero byte.
    void GatherData()
    {
        const TStringList &blocks = *FImage.ImageData->Blocks;
        std::size_t total = 0;
        for (int i = 0; i < blocks.Count(); ++i)
            total += std::max<std::size_t>(blocks.Get(i).size(), i == 0 ? 0 : 1);
        // Four spare zero bytes let a code be taken with one 32-bit load.
        Data = std::make_unique_for_overwrite<std::uint8_t[]>(total + 4);
        std::size_t at = 0;
        for (int i = 0; i < blocks.Count(); ++i) {
            const std::string &block = blocks.Get(i);
            if (block.empty() && i != 0)
                Data[at++] = 0;
            std::memcpy(Data.get() + at, block.data(), block.size());
            at += block.size();
        }
        std::memset(Data.get() + at, 0, 4);
        TotalBits = std::uint64_t(total) * 8;
        BitPos = 0;
    }

    // Codes are packed least significant bit first across the whole data.
    std::uint16_t readCode()
    {
        const std::uint32_t size = std::uint32_t(S.CodeSize);
        if (BitPos + size > TotalBits)
            throw TDataExhausted();
        std::uint32_t word;
        std::memcpy(&word, Data.get() + (BitPos >> 3), sizeof word);
        BitPos += size;
        return std::uint16_t((word >> ((BitPos - size) & 7)) & CodeMask[size]);
    }

    void Handle(std::uint16_t code)
    {
        if (code == S.ClearCode) {
            S.CodeSize = S.MinCodeSize + 1;
            NextCode = std::uint16_t(S.EndCode + 1);
            CodeLimit = std::uint16_t(1u << S.CodeSize);
            do
                code = readCode();
            while (code == S.ClearCode);
            if (code == S.EndCode)
                raiseBadCode();
            Rebase();
            FirstAfterClear(code);
        } else if (code < NextCode) {
            // The new entry is the previous string and this string's first pixel: the
            // two lie one after the other in the history.
            const std::uint32_t entryStart = OldStart;
            const std::uint32_t entryLength = Length[OldCode] + 1u;
            Emit(Offset[code], Length[code]);
            AddEntry(entryStart, entryLength);
            OldCode = code;
            CompleteRows();
        } else if (code == NextCode) {
            // The code defined by this very step: OldCode's string and its own first pixel.
            const std::uint32_t length = Length[OldCode];
            const std::uint32_t start = Pos;
            Emit(Offset[OldCode], length, 1);
            History[Pos++] = History[Offset[OldCode]];
            AddEntry(start, length + 1);
            OldCode = code;
            CompleteRows();
        } else {
            raiseBadCode();
        }
    }

    void FirstAfterClear(std::uint16_t code)
    {
        // A first code beyond the empty table is taken as pixel 0, not refused.
        if (code >= NextCode)
            code = 0;
        OldCode = code;
        Emit(Offset[code], 1);
        CompleteRows();
    }

    // Copies a string of the history to its end; `extra` more bytes are reserved.
    void Emit(std::uint32_t from, std::uint32_t length, std::uint32_t extra = 0)
    {
        Reserve(length + extra);
        std::uint8_t *history = History.get();
        const std::uint8_t *src = history + from;
        std::uint8_t *dst = history + Pos;
        // The source ends at or before the destination, so copying eight bytes at a
        // time forward never reads a byte of the string after overwriting it; the few
        // bytes written past the string lie beyond Pos and are overwritten later.
        for (std::uint32_t done = 0; done < length; done += 8)
            std::memcpy(dst + done, src + done, 8);
        OldStart = Pos;
        Pos += length;
    }

    void Reserve(std::uint32_t length)
    {
        if (Pos + std::size_t(length) + CopySlack <= Capacity)
            return;
        const std::size_t capacity = std::max(2 * Capacity, Pos + std::size_t(length) + CopySlack);
        auto grown = std::make_unique_for_overwrite<std::uint8_t[]>(capacity);
        std::memcpy(grown.get(), History.get(), Pos);
        History = std::move(grown);
        Capacity = capacity;
    }

    // After a Clear no code refers to older pixels: only the unfinished row is kept.
    void Rebase()
    {
        const std::uint32_t kept = Pos - RowStart;
        std::memmove(History.get() + RootArea, History.get() + RowStart, kept);
        RowStart = RootArea;
        Pos = RootArea + kept;
    }

    void AddEntry(std::uint32_t start, std::uint32_t length)
    {
        Offset[NextCode] = start;
        Length[NextCode] = std::uint16_t(length);
        ++NextCode;
        GrowCodeSize(NextCode, CodeLimit, CodeOverflow);
    }

    void GrowCodeSize(std::uint16_t &nextCode, std::uint16_t &codeLimit, bool &codeOverflow)
    {
        if (nextCode < codeLimit)
            return;
        if (S.CodeSize >= 12) {
            codeOverflow = true;
        } else {
            codeLimit = std::uint16_t(codeLimit * 2);
            ++S.CodeSize;
        }
    }

    // Every complete line of the history goes to its row.
    void CompleteRows()
    {
        // Any pixel of an image without columns is out of bounds.
        if (FWidth == 0)
            RaiseIndexOutOfBounds();
        while (Pos - RowStart >= std::uint32_t(FWidth)) {
            CompleteRow(History.get() + RowStart);
            RowStart += std::uint32_t(FWidth);
        }
    }

    void CompleteRow(const std::uint8_t *line)
    {
        AppServices().ProcessMessages();
        FImage.Pixels->SetRow(S.Row + 1, line, FWidth);
        if (!FImage.Interlaced)
            ++S.Row;
        else
            S.Row = NextInterlacedRow(S.Row, FImage.ImageHeight, S.Pass);
    }

    static constexpr std::uint32_t RootArea = 512;           // roots of the widest codes
    static constexpr std::size_t InitialHistory = 256 * 1024; // grows when a stream needs more
    static constexpr std::size_t CopySlack = 8;               // room for the last 8-byte copy

    TGifSubImage &FImage;
    TLzwState &S;
    const std::int32_t FWidth;

    std::unique_ptr<std::uint8_t[]> Data;
    std::uint64_t BitPos = 0;
    std::uint64_t TotalBits = 0;

    std::unique_ptr<std::uint8_t[]> History;
    std::size_t Capacity = 0;
    std::uint32_t Pos = 0;      // end of the history
    std::uint32_t RowStart = 0; // first pixel of the unfinished row
    std::uint32_t OldStart = 0; // where OldCode's string was written

    std::uint32_t Offset[4096];
    std::uint16_t Length[4096];
    std::uint16_t OldCode = 0;
    std::uint16_t NextCode = 0;
    std::uint16_t CodeLimit = 0;
    bool CodeOverflow = false;
};

} // namespace

void TGifSubImage::Decode()
{
    TLzwState state;
    InitDecoder(MinCodeSize, state);
    ImageData->Reset();
    TLzwDecoder decoder(*this, state);
    decoder.Run();
}
