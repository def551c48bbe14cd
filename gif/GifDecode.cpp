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

std::uint16_t ReadCode(TByteBuffer &buffer, TLzwState &state)
{
    if (state.BitsLeft == 0) {
        state.CurrentByte = buffer.ReadByte();
        state.BitsLeft = 8;
    }
    std::uint32_t code = state.CurrentByte >> (8 - state.BitsLeft);
    while (state.CodeSize > state.BitsLeft) {
        const std::uint32_t b = buffer.ReadByte();
        state.CurrentByte = b;
        code |= b << state.BitsLeft;
        state.BitsLeft += 8;
    }
    state.BitsLeft -= state.CodeSize;
    return std::uint16_t(code & CodeMask[state.CodeSize]);
}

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
        try {
            std::uint16_t code = ReadCode(FBuffer, S);
            if (code == S.EndCode)
                return;
            // A stream need not open with Clear: its first code is taken as the one after a Clear.
            if (code != S.ClearCode)
                FirstAfterClear(code);
            else
                Handle(code);
            for (;;) {
                FlushPixels();
                code = ReadCode(FBuffer, S);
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
                code = ReadCode(FBuffer, S);
            while (code == S.ClearCode);
            if (code == S.EndCode)
                raiseBadCode();
            FirstAfterClear(code);
        } else if (code < NextCode) {
            std::uint16_t first = code;
            PushString(first);
            AddEntry(first);
            OldCode = code;
        } else if (code == NextCode) {
            // The code defined by this very step: OldCode's string and its own first pixel.
            std::uint16_t first = OldCode;
            while (first > S.MaxRootCode)
                first = std::uint16_t(Prefix[first]);
            AddEntry(first);
            std::uint16_t root = code;
            PushString(root);
            OldCode = code;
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
        PixelStack[StackCount++] = std::uint8_t(code);
    }

    void AddEntry(std::uint16_t first)
    {
        Prefix[NextCode] = OldCode;
        Suffix[NextCode] = first;
        ++NextCode;
        GrowCodeSize(NextCode, CodeLimit, CodeOverflow);
    }

    // Pushes the string of code, last pixel first; code ends as its root.
    void PushString(std::uint16_t &code)
    {
        std::int32_t count = StackCount;
        while (code > S.MaxRootCode) {
            PixelStack[count++] = std::uint8_t(Suffix[code]);
            code = std::uint16_t(Prefix[code]);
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

    std::uint32_t Prefix[4096];
    std::uint32_t Suffix[4096];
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
