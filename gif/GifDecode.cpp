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

std::uint16_t ReadCode(TByteBuffer &buffer, TLzwState &state)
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

namespace {

[[noreturn]] void raiseBadCode() { throw EGifException(QStringLiteral("Bad code")); }

constexpr std::uint32_t TableSize = 4096;

inline std::uint64_t load64(const std::uint8_t *p)
{
    std::uint64_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

inline void store64(std::uint8_t *p, std::uint64_t v) { std::memcpy(p, &v, sizeof v); }

// Copies `length` bytes forward, eight at a time through a register, writing up to seven
// bytes past the end. Well defined whatever the distance, and right whenever the source
// string ends at or before the destination: every chunk reads only string bytes that no
// earlier chunk has written.
inline void copyString(std::uint8_t *dst, const std::uint8_t *src, std::uint32_t length)
{
    store64(dst, load64(src));
    for (std::uint32_t done = 8; done < length; done += 8) [[unlikely]]
        store64(dst + done, load64(src + done));
}

// The working state of one decode. Every pixel goes once into a history of the pixels
// decoded since the last Clear, and each table code is kept as the place and length of
// its string in that history: its string is copied whole instead of walked code by code.
// The loop keeps its state in locals and hands the rare steps what they need.
class TLzwDecoder
{
public:
    TLzwDecoder(TGifSubImage &image, TLzwState &state)
        : FImage(image), S(state), FWidth(std::uint32_t(image.ImageWidth))
    {
    }

    void Run();

private:
    struct TBits
    {
        std::uint64_t Bits;
        std::uint32_t Count;
    };
    TBits RefillAcrossBlocks(TBits bits);
    void Reserve(std::uint32_t pos);
    void CompleteRows(std::uint32_t pos);
    void CompleteRow(const std::uint8_t *line);
    std::uint32_t Rebase(std::uint32_t pos, std::uint32_t to);

    static constexpr std::uint32_t RootArea = 512;           // roots of the widest codes
    static constexpr std::size_t InitialHistory = 256 * 1024; // grows when a stream needs more
    // Room after the end of the history for the longest string and the copy's overrun.
    static constexpr std::size_t Headroom = TableSize + 16;
    // With a full table the rows behind are let go once they are this far past the end
    // of the strings the table holds.
    static constexpr std::uint32_t FrozenSlack = 64 * 1024;

    TGifSubImage &FImage;
    TLzwState &S;
    const std::uint32_t FWidth;

    // Where the code reader stands in the data sub-blocks.
    const std::uint8_t *FNext = nullptr;     // next unread byte of the current block
    const std::uint8_t *FBlockEnd = nullptr; // end of the current block
    int FBlock = 0;                          // 0-based index of the current block

    std::unique_ptr<std::uint8_t[]> History;
    std::size_t Capacity = 0;
    std::uint32_t RowStart = 0; // first pixel of the unfinished row
    std::uint32_t GrowAt = 0;   // history end past which Reserve must run
    std::uint32_t FrozenEnd = 0; // with a full table: end of the strings it refers to

    // A code's string: where it starts in the history and how long it is, side by side
    // so that one load and one store serve an entry.
    struct TEntry
    {
        std::uint32_t Offset;
        std::uint32_t Length;
    };
    TEntry Table[TableSize];
};

void TLzwDecoder::Run()
{
    const std::string_view first = FImage.ImageData->GetBlock(1);
    FNext = reinterpret_cast<const std::uint8_t *>(first.data());
    FBlockEnd = FNext + first.size();
    FBlock = 0;
    Capacity = RootArea + 2 * std::size_t(FWidth) + InitialHistory;
    // Bytes past the end are never part of a row, so the history needs no clearing.
    History = std::make_unique_for_overwrite<std::uint8_t[]>(Capacity);
    GrowAt = std::uint32_t(Capacity - Headroom);
    // A root's string is its low byte, kept in front of the history.
    for (std::uint32_t root = 0; root < S.ClearCode; ++root) {
        History[root] = std::uint8_t(root);
        Table[root] = {root, 1};
    }

    const std::uint32_t clearCode = S.ClearCode;
    const std::uint32_t endCode = S.EndCode;
    // Codes are packed least significant bit first; the unused bits of the data read so
    // far wait in `bits`, the lowest first.
    std::uint64_t bits = 0;
    std::uint32_t bitCount = 0;
    const std::uint8_t *next = FNext;
    const std::uint8_t *blockEnd = FBlockEnd;
    std::uint32_t codeSize = std::uint32_t(S.CodeSize);
    std::uint32_t nextCode = endCode + 1;
    std::uint32_t codeLimit = 1u << codeSize;
    std::uint32_t pos = RootArea;
    std::uint32_t oldStart = pos, oldLength = 0;
    RowStart = pos;
    // History end at which rows are complete or the history must grow.
    std::uint32_t checkAt = std::min(RowStart + FWidth, GrowAt);

    // Eight bytes at a time while the block has them; near its end, and across block
    // ends, byte by byte.
#define KESTROVA_READ_CODE(code)                                                                                       \
    do {                                                                                                               \
        if (bitCount < codeSize) {                                                                                     \
            if (blockEnd - next >= 8) [[likely]] {                                                                     \
                std::uint64_t word;                                                                                    \
                std::memcpy(&word, next, sizeof word);                                                                 \
                bits |= word << bitCount;                                                                              \
                next += (63 - bitCount) >> 3;                                                                          \
                bitCount |= 56;                                                                                        \
            } else {                                                                                                   \
                FNext = next;                                                                                          \
                const TBits topped = RefillAcrossBlocks({bits, bitCount});                                             \
                bits = topped.Bits;                                                                                    \
                bitCount = topped.Count;                                                                               \
                next = FNext;                                                                                          \
                blockEnd = FBlockEnd;                                                                                  \
                if (bitCount < codeSize)                                                                               \
                    goto dataExhausted;                                                                                \
            }                                                                                                          \
        }                                                                                                              \
        (code) = std::uint32_t(bits) & (codeLimit - 1);                                                                \
        bits >>= codeSize;                                                                                             \
        bitCount -= codeSize;                                                                                          \
    } while (false)

    // The previous string and one pixel more; the width grows when the table reaches a
    // power of two, up to 12 bits. `end` is where the string just placed ends.
    const auto addEntry = [&](std::uint32_t end) {
        Table[nextCode] = {oldStart, oldLength + 1};
        if (++nextCode == codeLimit) [[unlikely]] {
            if (codeSize < 12) {
                ++codeSize;
                codeLimit <<= 1;
            } else {
                // Full: the table's strings all lie before `end` until the next Clear.
                FrozenEnd = end;
            }
        }
    };

    std::uint32_t code;
    KESTROVA_READ_CODE(code);
    if (code == endCode)
        return;
    // A stream need not open with Clear: its first code is taken as the one after a Clear.
    if (code != clearCode)
        goto firstAfterClear;
    for (;;) {
        if (code - clearCode > 1u && code < nextCode) [[likely]] {
            // A root or a defined table code. The new entry is the previous string and
            // this string's first pixel: the two lie one after the other in the history.
            std::uint8_t *history = History.get();
            const TEntry entry = Table[code];
            const std::uint32_t length = entry.Length;
            copyString(history + pos, history + entry.Offset, length);
            // A full table takes no entry until the next Clear; the width stays at 12 bits.
            if (nextCode < TableSize) [[likely]]
                addEntry(pos + length);
            oldStart = pos;
            oldLength = length;
            pos += length;
        } else if (code == nextCode) {
            // The code defined by this very step: the previous string and its own first pixel.
            std::uint8_t *history = History.get();
            copyString(history + pos, history + oldStart, oldLength);
            history[pos + oldLength] = history[oldStart];
            addEntry(pos + oldLength + 1);
            oldStart = pos;
            oldLength += 1;
            pos += oldLength;
        } else if (code == clearCode) {
            codeSize = S.MinCodeSize + 1u;
            nextCode = endCode + 1;
            codeLimit = 1u << codeSize;
            do
                KESTROVA_READ_CODE(code);
            while (code == clearCode);
            if (code == endCode)
                raiseBadCode();
            // After a Clear no code refers to older pixels: only the unfinished row is kept.
            pos = Rebase(pos, RootArea);
            FrozenEnd = 0;
            checkAt = std::min(RowStart + FWidth, GrowAt);
        firstAfterClear:
            // A first code beyond the empty table is taken as pixel 0, not refused.
            if (code >= nextCode)
                code = 0;
            History[pos] = History[Table[code].Offset];
            oldStart = pos;
            oldLength = 1;
            pos += 1;
        } else if (code == endCode) {
            break;
        } else {
            raiseBadCode();
        }
        if (pos >= checkAt) [[unlikely]] {
            CompleteRows(pos);
            if (FrozenEnd != 0 && RowStart >= FrozenEnd + FrozenSlack)
                pos = Rebase(pos, FrozenEnd);
            if (pos > GrowAt)
                Reserve(pos);
            checkAt = std::min(RowStart + FWidth, GrowAt);
        }
        KESTROVA_READ_CODE(code);
    }
#undef KESTROVA_READ_CODE
    return;
dataExhausted:
    // Quiet end: the data ran out before the End code, as if it had been read.
    return;
}

// Tops up `bits` byte by byte, crossing into the following blocks as the byte-wise
// buffer reads them: an empty first block gives nothing, any later empty block one zero
// byte. The count stays short of a code when the data end.
TLzwDecoder::TBits TLzwDecoder::RefillAcrossBlocks(TBits bits)
{
    const TByteBuffer &blocks = *FImage.ImageData;
    while (bits.Count <= 56) {
        if (FNext == FBlockEnd) {
            if (FBlock + 1 >= blocks.BlockCount())
                break;
            ++FBlock;
            const std::string_view block = blocks.GetBlock(FBlock + 1);
            FNext = reinterpret_cast<const std::uint8_t *>(block.data());
            FBlockEnd = FNext + block.size();
            if (block.empty()) {
                bits.Count += 8;
                continue;
            }
        }
        bits.Bits |= std::uint64_t(*FNext++) << bits.Count;
        bits.Count += 8;
    }
    return bits;
}

// Makes room for the longest string after `pos`.
void TLzwDecoder::Reserve(std::uint32_t pos)
{
    const std::size_t capacity = std::max(2 * Capacity, pos + 2 * Headroom);
    auto grown = std::make_unique_for_overwrite<std::uint8_t[]>(capacity);
    std::memcpy(grown.get(), History.get(), pos);
    History = std::move(grown);
    Capacity = capacity;
    GrowAt = std::uint32_t(Capacity - Headroom);
}

// Moves the unfinished row to `to`; returns the new end of the history.
std::uint32_t TLzwDecoder::Rebase(std::uint32_t pos, std::uint32_t to)
{
    const std::uint32_t kept = pos - RowStart;
    std::memmove(History.get() + to, History.get() + RowStart, kept);
    RowStart = to;
    return to + kept;
}

// Every complete line of the history goes to its row.
void TLzwDecoder::CompleteRows(std::uint32_t pos)
{
    // Any pixel of an image without columns is out of bounds.
    if (FWidth == 0)
        RaiseIndexOutOfBounds();
    while (pos - RowStart >= FWidth) {
        CompleteRow(History.get() + RowStart);
        RowStart += FWidth;
    }
}

void TLzwDecoder::CompleteRow(const std::uint8_t *line)
{
    AppServices().ProcessMessages();
    FImage.Pixels->SetRow(S.Row + 1, line, std::int32_t(FWidth));
    if (!FImage.Interlaced)
        ++S.Row;
    else
        S.Row = NextInterlacedRow(S.Row, FImage.ImageHeight, S.Pass);
}

} // namespace

void TGifSubImage::Decode()
{
    TLzwState state;
    InitDecoder(MinCodeSize, state);
    ImageData->Reset();
    TLzwDecoder decoder(*this, state);
    decoder.Run();
}
