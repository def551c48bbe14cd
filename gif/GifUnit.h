// The GIF file reader: the file object with its images and extension blocks, the LZW
// decoder of an image, and the conversion of an image into an 8-bit bitmap.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <QString>

#include "ColorTbl.h"
#include "DynArrB.h"
#include "GifDecl.h"

class TBitmap;
class TFileRead;
class TGifFile;
class TMemoryStream;

enum TExtensionKind : std::uint8_t { ekGraphicControl = 0, ekPlainText = 1, ekApplication = 2, ekComment = 3 };

// One extension block: the bytes after its label as read, and its data sub-blocks
// (none for a graphic control extension).
class TExtension
{
public:
    TExtensionKind ExtensionKind = ekGraphicControl;
    std::string HeaderBytes;
    std::unique_ptr<TStringList> SubBlocks;
};

using TExtensionList = std::vector<std::unique_ptr<TExtension>>;

// The 40-byte information header of a BMP, in file order.
#pragma pack(push, 1)
struct TBitmapInfoHeader
{
    std::uint32_t biSize;
    std::int32_t biWidth;
    std::int32_t biHeight;
    std::uint16_t biPlanes;
    std::uint16_t biBitCount;
    std::uint32_t biCompression;
    std::uint32_t biSizeImage;
    std::int32_t biXPelsPerMeter;
    std::int32_t biYPelsPerMeter;
    std::uint32_t biClrUsed;
    std::uint32_t biClrImportant;
};
#pragma pack(pop)
static_assert(sizeof(TBitmapInfoHeader) == 40);

class TGifSubImage
{
public:
    // colorCount: the global table's entry count when the image is met.
    TGifSubImage(std::uint16_t colorCount, TGifFile *ownerFile);
    ~TGifSubImage();

    // Delay of the last graphic control extension before the image, in hundredths of a
    // second; 0 without one.
    std::uint16_t DelayTime() const;
    // Reads the image from just after its "," introducer and decodes it.
    void ReadImage(TFileRead &file);
    // Fills Pixels from ImageData.
    void Decode();
    // The image as an 8-bit bitmap, made on the first call and kept; owned by the image.
    TBitmap *GetBitmap();

    TGifFile *OwnerFile = nullptr;
    std::unique_ptr<TBitmap> CachedBitmap;
    std::uint8_t MinCodeSize = 0;
    std::unique_ptr<TByteBuffer> ImageData;
    std::uint16_t ImageLeft = 0;
    std::uint16_t ImageTop = 0;
    std::uint16_t ImageWidth = 0;
    std::uint16_t ImageHeight = 0;
    std::uint8_t ImageFlags = 0;
    bool Interlaced = false;
    bool HasLocalColorTable = false;
    TExtensionList Extensions;
    std::unique_ptr<TByteArray2D> Pixels;
    TColorTable LocalColorTable;

private:
    void ReadDescriptor(TFileRead &file);
    void DecodeFlags();
    void ReadLocalColorTable(TFileRead &file);
    void ReadImageData(TFileRead &file);
};

class TGifFile
{
public:
    TGifFile();
    ~TGifFile();

    // Reads the named file; every failure raises and leaves the images read before it.
    void LoadFromFile(const QString &fileName);
    // 1-based; outside 1..count raises EListError "List index out of bounds (%d)" with i - 1.
    TGifSubImage *SubImage(std::int32_t i) const;
    std::int32_t ImageCount() const { return std::int32_t(Images.size()); }
    // The common frame delay in hundredths of a second; warns in message boxes when
    // images of an animation lack a delay or have different ones.
    std::uint16_t AnimationInterval() const;

    char Signature[3] = {'G', 'I', 'F'};
    char Version[3] = {'8', '7', 'a'};
    std::uint16_t ScreenWidth = 0;
    std::uint16_t ScreenHeight = 0;
    std::uint8_t ScreenFlags = 0;
    std::uint8_t BackgroundColorIndex = 0;
    std::uint8_t PixelAspectRatio = 0;
    bool HasGlobalColorTable = true;
    TColorTable GlobalColorTable;
    std::vector<std::unique_ptr<TGifSubImage>> Images;

private:
    void ReadHeader(TFileRead &file);
    void ReadScreenDescriptor(TFileRead &file);
    void DecodeScreenFlags();
    void ReadGlobalColorTable(TFileRead &file);
};

// Appends the extensions that start at the introducer to a new list; leaves the byte
// after them in introducer.
void ReadExtensions(TFileRead &file, std::uint8_t &introducer, TExtensionList &extensions);
// A new list of the data sub-blocks up to their zero length byte.
void ReadSubBlocks(TFileRead &file, std::unique_ptr<TStringList> &blocks);

// Decoder steps, open for tests.
void InitDecoder(std::uint8_t minCodeSize, TLzwState &state);
std::uint16_t ReadCode(TByteBuffer &buffer, TLzwState &state);

// Bitmap conversion.
void WriteBmpStream(const TGifSubImage &image, TMemoryStream &stream);
void FillInfoHeader(const TGifSubImage &image, TBitmapInfoHeader &header);
