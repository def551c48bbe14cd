#include "GifUnit.h"

#include <algorithm>
#include <cstring>

#include "AppServices.h"
#include "Classes.h"
#include "FileRead.h"
#include "Graphics.h"

namespace {

constexpr std::uint8_t ExtensionIntroducer = 0x21; // "!"
constexpr std::uint8_t ImageIntroducer = 0x2C;     // ","
constexpr std::uint8_t Trailer = 0x3B;             // ";"

QString hexByte(std::uint8_t value)
{
    return QStringLiteral("%1").arg(value, 2, 16, QLatin1Char('0')).toUpper();
}

// The screen shows the busy cursor while a file is read, and the default one after,
// however the read ends.
class TBusyCursor
{
public:
    TBusyCursor() { AppServices().SetCursor(crHourGlass); }
    ~TBusyCursor() { AppServices().SetCursor(crDefault); }
};

void readColorTable(TFileRead &file, TColorTable &table)
{
    file.Read(table.Entries, 3 * std::size_t(table.EntryCount));
}

} // namespace

// ---------------------------------------------------------------- extensions

void ReadSubBlocks(TFileRead &file, std::unique_ptr<TStringList> &blocks)
{
    blocks = std::make_unique<TStringList>();
    for (;;) {
        const std::uint8_t length = file.ReadByte();
        if (length == 0)
            break;
        blocks->Add(file.ReadString(length));
    }
}

void ReadExtensions(TFileRead &file, std::uint8_t &introducer, TExtensionList &extensions)
{
    extensions.clear();
    while (introducer == ExtensionIntroducer) {
        extensions.push_back(std::make_unique<TExtension>());
        TExtension &extension = *extensions.back();
        const std::uint8_t label = file.ReadByte();
        // The header is read with its fixed length whatever its block-size byte says.
        switch (label) {
        case 0xF9:
            extension.ExtensionKind = ekGraphicControl;
            extension.HeaderBytes = file.ReadString(6);
            break;
        case 0x01:
            extension.ExtensionKind = ekPlainText;
            extension.HeaderBytes = file.ReadString(13);
            ReadSubBlocks(file, extension.SubBlocks);
            break;
        case 0xFF:
            extension.ExtensionKind = ekApplication;
            extension.HeaderBytes = file.ReadString(12);
            ReadSubBlocks(file, extension.SubBlocks);
            break;
        case 0xFE:
            extension.ExtensionKind = ekComment;
            ReadSubBlocks(file, extension.SubBlocks);
            break;
        default:
            throw EGifException(QStringLiteral("Unrecognized extension block.\r\nCode = $") + hexByte(label));
        }
        introducer = file.ReadByte();
    }
}

// ---------------------------------------------------------------- TGifSubImage

TGifSubImage::TGifSubImage(std::uint16_t colorCount, TGifFile *ownerFile)
    : OwnerFile(ownerFile), ImageData(std::make_unique<TByteBuffer>()),
      Pixels(std::make_unique<TByteArray2D>(0, 0))
{
    InitColorTable(LocalColorTable, colorCount);
}

TGifSubImage::~TGifSubImage() = default;

std::uint16_t TGifSubImage::DelayTime() const
{
    std::uint16_t result = 0;
    for (const auto &extension : Extensions)
        if (extension->ExtensionKind == ekGraphicControl && extension->HeaderBytes.size() >= 4)
            result = std::uint16_t(std::uint8_t(extension->HeaderBytes[2]) |
                                   std::uint8_t(extension->HeaderBytes[3]) << 8);
    return result;
}

void TGifSubImage::ReadImage(TFileRead &file)
{
    ReadDescriptor(file);
    ReadLocalColorTable(file);
    Pixels = std::make_unique<TByteArray2D>(ImageWidth, ImageHeight);
    ReadImageData(file);
    Decode();
}

void TGifSubImage::ReadDescriptor(TFileRead &file)
{
    ImageLeft = file.ReadWord();
    ImageTop = file.ReadWord();
    ImageWidth = file.ReadWord();
    ImageHeight = file.ReadWord();
    ImageFlags = file.ReadByte();
    DecodeFlags();
}

void TGifSubImage::DecodeFlags()
{
    HasLocalColorTable = (ImageFlags & 0x80) != 0;
    Interlaced = (ImageFlags & 0x40) != 0;
    LocalColorTable.EntryCount = 2u << (ImageFlags & 0x07);
}

void TGifSubImage::ReadLocalColorTable(TFileRead &file)
{
    if (HasLocalColorTable)
        readColorTable(file, LocalColorTable);
}

void TGifSubImage::ReadImageData(TFileRead &file)
{
    MinCodeSize = file.ReadByte();
    // Room for all the data at once, so that they are not copied as they grow: no more
    // than the rest of the file holds, nor than an LZW stream of the image's pixels
    // needs (a code of up to 12 bits per pixel, and the Clear codes).
    ImageData->Reserve(std::min(file.Remaining(), std::int64_t(ImageWidth) * ImageHeight * 3 / 2 + 4096));
    char block[255];
    for (;;) {
        const std::uint8_t length = file.ReadByte();
        if (length == 0)
            break;
        file.Read(block, length);
        ImageData->AddBlock({block, length});
    }
    // The data are kept as long as the image: without the room for more.
    ImageData->Compact();
}

// ---------------------------------------------------------------- TGifFile

TGifFile::TGifFile() { InitColorTable(GlobalColorTable, 2); }

TGifFile::~TGifFile() = default;

void TGifFile::LoadFromFile(const QString &fileName)
{
    TBusyCursor busy;
    TFileRead file;
    file.Open(fileName);
    ReadHeader(file);
    ReadScreenDescriptor(file);
    ReadGlobalColorTable(file);
    std::uint8_t introducer = file.ReadByte();
    while (introducer != Trailer) {
        TExtensionList extensions;
        ReadExtensions(file, introducer, extensions);
        if (introducer == ImageIntroducer) {
            auto image = std::make_unique<TGifSubImage>(std::uint16_t(GlobalColorTable.EntryCount), this);
            image->Extensions = std::move(extensions);
            image->ReadImage(file);
            Images.push_back(std::move(image));
            introducer = file.ReadByte();
        } else if (introducer != Trailer) {
            // Neither block nor trailer: without this the reader would stand still on it.
            throw EGifException(QStringLiteral("Unrecognized block introducer.\r\nCode = $") + hexByte(introducer));
        }
        // Extensions after the last image belong to none and go with `extensions`.
    }
}

void TGifFile::ReadHeader(TFileRead &file)
{
    file.Read(Signature, 3);
    file.Read(Version, 3);
    static constexpr const char *accepted[] = {"87a", "89a", "87A", "89A"};
    for (const char *version : accepted)
        if (std::memcmp(Version, version, 3) == 0)
            return;
    throw EGifException(QStringLiteral("Gif Version must be 87a or 89a"));
}

void TGifFile::ReadScreenDescriptor(TFileRead &file)
{
    ScreenWidth = file.ReadWord();
    ScreenHeight = file.ReadWord();
    ScreenFlags = file.ReadByte();
    BackgroundColorIndex = file.ReadByte();
    PixelAspectRatio = file.ReadByte();
    DecodeScreenFlags();
}

void TGifFile::DecodeScreenFlags()
{
    HasGlobalColorTable = (ScreenFlags & 0x80) != 0;
    GlobalColorTable.EntryCount = 2u << (ScreenFlags & 0x07);
}

void TGifFile::ReadGlobalColorTable(TFileRead &file)
{
    if (HasGlobalColorTable)
        readColorTable(file, GlobalColorTable);
}

TGifSubImage *TGifFile::SubImage(std::int32_t i) const
{
    if (i < 1 || i > ImageCount())
        throw EListError(QStringLiteral("List index out of bounds (%1)").arg(i - 1));
    return Images[std::size_t(i - 1)].get();
}

std::uint16_t TGifFile::AnimationInterval() const
{
    if (ImageCount() < 2)
        return 0;
    std::uint16_t result = 0;
    for (const auto &image : Images) {
        const std::uint16_t delay = image->DelayTime();
        if (delay == 0)
            AppServices().ShowMessage(QStringLiteral("Multiple subimages; no animation time interval found"));
        if (result != 0 && delay != result)
            AppServices().ShowMessage(QStringLiteral("Multiple subimages; animation time intervals not equal"));
        if (delay != 0)
            result = delay;
    }
    return result;
}

// ---------------------------------------------------------------- bitmap conversion

namespace {

void writeByte(TMemoryStream &stream, std::uint8_t b) { stream.Write(&b, 1); }
void writeLe(TMemoryStream &stream, std::uint32_t value, int bytes)
{
    std::uint8_t b[4] = {std::uint8_t(value), std::uint8_t(value >> 8), std::uint8_t(value >> 16),
                         std::uint8_t(value >> 24)};
    stream.Write(b, bytes);
}

constexpr std::uint32_t BmpHeadersAndPalette = 14 + 40 + 256 * 4; // 1078

std::int64_t storedRowLength(const TGifSubImage &image) { return (std::int64_t(image.ImageWidth) + 3) / 4 * 4; }

// The local table when the image has one, else the file's global table.
const TColorTable &paletteOf(const TGifSubImage &image)
{
    return image.HasLocalColorTable ? image.LocalColorTable : image.OwnerFile->GlobalColorTable;
}

} // namespace

void FillInfoHeader(const TGifSubImage &image, TBitmapInfoHeader &header)
{
    header.biSize = 40;
    header.biWidth = image.ImageWidth;
    header.biHeight = image.ImageHeight;
    header.biPlanes = 1;
    header.biBitCount = 8;
    header.biCompression = 0;
    header.biSizeImage = 0;
    header.biXPelsPerMeter = 143;
    header.biYPelsPerMeter = 143;
    header.biClrUsed = 0;
    header.biClrImportant = 0;
}

void WriteBmpStream(const TGifSubImage &image, TMemoryStream &stream)
{
    const std::int64_t total = BmpHeadersAndPalette + storedRowLength(image) * image.ImageHeight;
    TBitmapInfoHeader info;
    FillInfoHeader(image, info);

    // Reserve the whole stream at once: the size is known and may be large.
    CheckHeapBlock(total);
    if (stream.Size() < total)
        stream.SetSize(total);
    stream.SetPosition(0);
    writeByte(stream, 'B');
    writeByte(stream, 'M');
    writeLe(stream, std::uint32_t(total), 4);
    writeLe(stream, 0, 2);
    writeLe(stream, 0, 2);
    writeLe(stream, BmpHeadersAndPalette, 4);
    stream.Write(&info, sizeof info);

    for (const TColorItem &entry : paletteOf(image).Entries) {
        writeByte(stream, entry.Blue);
        writeByte(stream, entry.Green);
        writeByte(stream, entry.Red);
        writeByte(stream, 0);
    }

    // Bottom row first; each row padded with zero bytes to a multiple of 4.
    for (std::int32_t r = image.ImageHeight; r >= 1; --r) {
        const std::unique_ptr<TBigByteArray> row = image.Pixels->GetRow(r);
        stream.Write(row->Data, row->Size);
        for (std::int32_t written = row->Size; written % 4 != 0; ++written)
            writeByte(stream, 0);
    }
    stream.SetPosition(0);
}

TBitmap *TGifSubImage::GetBitmap()
{
    if (CachedBitmap)
        return CachedBitmap.get();
    if (Pixels->Columns == ImageWidth && Pixels->Rows == ImageHeight) {
        // The bitmap the BMP stream would give, rows and all 256 colours, made over the
        // pixel matrix itself: a long animation would otherwise keep every frame twice,
        // and a large image would need a stream and a bitmap beside its matrix.
        const TColorTable &palette = paletteOf(*this);
        QList<QRgb> colors(256);
        for (int i = 0; i < 256; ++i) {
            const TColorItem &entry = palette.Entries[i];
            colors[i] = qRgb(entry.Red, entry.Green, entry.Blue);
        }
        CachedBitmap = std::make_unique<TBitmap>();
        CachedBitmap->SetIndexedPixels(Pixels->Storage->Block(), ImageWidth, ImageHeight, ImageWidth, colors);
        return CachedBitmap.get();
    }
    TMemoryStream stream;
    WriteBmpStream(*this, stream);
    // Kept before it loads: a bitmap that fails to load stays empty and is not retried.
    CachedBitmap = std::make_unique<TBitmap>();
    CachedBitmap->LoadFromStream(stream);
    return CachedBitmap.get();
}
