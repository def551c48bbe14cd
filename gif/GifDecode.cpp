// The LZW decoder of an image: variable-width codes, least significant bit first, from
// the image's data sub-blocks into its pixel matrix, row by row.
#include "GifUnit.h"

#include "Forms.h"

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

// The working state of one decode; about 36 KB, so it lives on the caller's stack.
class TLzwDecoder
{
public:
    TLzwDecoder(TGifSubImage &image, TLzwState &state)
        : FImage(image), S(state), FBuffer(*image.ImageData), FWidth(image.ImageWidth)
    {
    }

    void Run()
    {
        LineBuffer = std::make_unique<TBigByteArray>(FImage.ImageWidth);
        StackCount = 0;
        Column = 1;
        OldCode = 0;
        CodeOverflow = false;
        NextCode = std::uint16_t(S.EndCode + 1);
        CodeLimit = std::uint16_t(1u << S.CodeSize);
        for (std::uint32_t root = 0; root < S.ClearCode; ++root)
            Table[root] = entry(0, root, 1);
        try {
            std::uint16_t code = readCode(FBuffer, S);
            if (code == S.EndCode)
                return;
            // A stream need not open with Clear: its first code is taken as the one after a Clear.
            if (code != S.ClearCode)
                FirstAfterClear(code);
            else
                Handle(code);
            for (;;) {
                FlushPixels();
                code = readCode(FBuffer, S);
                // At 12 bits with a full table only Clear may follow; Clear is deferred
                // until then, so the table stays usable up to that point.
                if (CodeOverflow && code != S.ClearCode)
                    throw EGifException(QStringLiteral("Code size overflow"));
                CodeOverflow = false;
                if (code == S.EndCode)
                    break;
                Handle(code);
            }
        } catch (const EStringListError &) {
            // Quiet end: the data ran out before the End code, as if it had been read.
        } catch (const EListError &) {
        }
    }

private:
    void Handle(std::uint16_t code)
    {
        if (code == S.ClearCode) {
            S.CodeSize = S.MinCodeSize + 1;
            NextCode = std::uint16_t(S.EndCode + 1);
            CodeLimit = std::uint16_t(1u << S.CodeSize);
            do
                code = readCode(FBuffer, S);
            while (code == S.ClearCode);
            if (code == S.EndCode)
                raiseBadCode();
            FirstAfterClear(code);
        } else if (code < NextCode) {
            std::uint16_t first = code;
            if (!WriteString(code, first))
                PushString(first);
            AddEntry(first);
            OldCode = code;
        } else if (code == NextCode) {
            // The code defined by this very step: OldCode's string and its own first pixel.
            std::uint16_t first = OldCode;
            if (!WriteStringPlusFirst(OldCode, first)) {
                while (first > S.MaxRootCode)
                    first = Prefix(first);
                AddEntry(first);
                std::uint16_t root = code;
                PushString(root);
            } else {
                AddEntry(first);
            }
            OldCode = code;
        } else {
            raiseBadCode();
        }
    }

    // Most strings fit in what is left of the row: written straight into the line,
    // one range test for the whole string. False leaves the work to the pixel stack.
    bool WriteString(std::uint16_t code, std::uint16_t &first)
    {
        const std::int32_t length = Length(code);
        if (StackCount != 0 || length > FWidth - Column + 1)
            return false;
        std::uint8_t *out = LineBuffer->Data + (Column - 1) + length;
        code = walk(code, out);
        first = code;
        Advance(length);
        return true;
    }

    // OldCode's string followed by its own first pixel, straight into the line.
    bool WriteStringPlusFirst(std::uint16_t code, std::uint16_t &first)
    {
        const std::int32_t length = Length(code) + 1;
        if (StackCount != 0 || length > FWidth - Column + 1)
            return false;
        std::uint8_t *end = LineBuffer->Data + (Column - 1) + length - 1;
        code = walk(code, end);
        *end = std::uint8_t(code);
        first = code;
        Advance(length);
        return true;
    }

    // Writes the string of code backwards, ending just before `out`; returns its root.
    std::uint16_t walk(std::uint16_t code, std::uint8_t *out) const
    {
        const std::uint32_t maxRoot = S.MaxRootCode;
        const std::uint32_t *table = Table;
        std::uint32_t c = code;
        while (c > maxRoot) {
            const std::uint32_t e = table[c];
            *--out = std::uint8_t(e >> 12);
            c = e & 0xFFF;
        }
        *--out = std::uint8_t(c);
        return std::uint16_t(c);
    }

    void Advance(std::int32_t length)
    {
        Column += length;
        if (Column > FWidth)
            CompleteRow();
    }

    void FirstAfterClear(std::uint16_t code)
    {
        // A first code beyond the empty table is taken as pixel 0, not refused.
        if (code >= NextCode)
            code = 0;
        OldCode = code;
        std::uint16_t first = code;
        if (!WriteString(code, first))
            PixelStack[StackCount++] = std::uint8_t(code);
    }

    void AddEntry(std::uint16_t first)
    {
        Table[NextCode] = entry(OldCode, first, Length(OldCode) + 1u);
        ++NextCode;
        GrowCodeSize(NextCode, CodeLimit, CodeOverflow);
    }

    // Pushes the string of code, last pixel first; code ends as its root.
    void PushString(std::uint16_t &code)
    {
        std::int32_t count = StackCount;
        while (code > S.MaxRootCode) {
            PixelStack[count++] = Suffix(code);
            code = Prefix(code);
        }
        PixelStack[count++] = std::uint8_t(code);
        StackCount = count;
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

    // Moves the stacked pixels into the line; every complete line goes to its row.
    void FlushPixels()
    {
        TBigByteArray &line = *LineBuffer;
        std::int32_t count = StackCount;
        std::int32_t column = Column;
        while (count > 0) {
            --count;
            line.Put(column, PixelStack[count]);
            ++column;
            if (column > FWidth) {
                Column = column;
                CompleteRow();
                column = 1;
            }
        }
        StackCount = 0;
        Column = column;
    }

    void CompleteRow()
    {
        if (Application)
            Application->ProcessMessages();
        FImage.Pixels->SetRow(S.Row + 1, *LineBuffer);
        if (!FImage.Interlaced)
            ++S.Row;
        else
            S.Row = NextInterlacedRow(S.Row, FImage.ImageHeight, S.Pass);
        Column = 1;
    }

    TGifSubImage &FImage;
    TLzwState &S;
    TByteBuffer &FBuffer;
    const std::int32_t FWidth;

    // One word per code: its prefix code (bits 0-11), its suffix pixel (bits 12-19) and
    // the length of its string (bits 20-31, at most 4091). One table of 16 KB stays in
    // the first-level cache, and a step along a string is one load.
    static std::uint32_t entry(std::uint32_t prefix, std::uint32_t suffix, std::uint32_t length)
    {
        return prefix | (suffix & 0xFF) << 12 | length << 20;
    }
    std::uint16_t Prefix(std::uint32_t code) const { return std::uint16_t(Table[code] & 0xFFF); }
    std::uint8_t Suffix(std::uint32_t code) const { return std::uint8_t(Table[code] >> 12); }
    std::uint32_t Length(std::uint32_t code) const { return Table[code] >> 20; }

    std::uint32_t Table[4096];
    std::uint8_t PixelStack[4096];
    std::int32_t StackCount = 0;
    std::unique_ptr<TBigByteArray> LineBuffer;
    std::int32_t Column = 1;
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
