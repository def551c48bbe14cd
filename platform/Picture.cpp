#include "Graphics.h"

#include <QPainter>

#include "Icon.h"
#include "JpegImage.h"
#include "Metafile.h"
#include "TextFiles.h"

namespace {

// The extension as the picture classes are registered: after the last "." that
// follows the last "/", without the dot.
QString extensionOf(const QString &fileName)
{
    const int dot = fileName.lastIndexOf(u'.');
    if (dot < 0 || dot < fileName.lastIndexOf(u'/'))
        return {};
    return fileName.mid(dot + 1);
}

std::unique_ptr<TGraphic> graphicFor(const QString &extension)
{
    const QString ext = extension.toLower();
    if (ext == u"bmp")
        return std::make_unique<TBitmap>();
    if (ext == u"ico")
        return std::make_unique<TIcon>();
    if (ext == u"wmf")
        return std::make_unique<TMetafile>(false);
    if (ext == u"emf")
        return std::make_unique<TMetafile>(true);
    if (ext == u"jpg" || ext == u"jpeg")
        return std::make_unique<TJPEGImage>();
    throw EInvalidGraphic(QStringLiteral("Unknown picture file extension (.%1)").arg(extension));
}

} // namespace

TPicture::TPicture() = default;
TPicture::~TPicture() = default;

void TPicture::LoadFromFile(const QString &fileName)
{
    std::unique_ptr<TGraphic> graphic = graphicFor(extensionOf(fileName));
    const std::string bytes = ReadFileBytes(fileName);
    graphic->LoadFromData(QByteArray::fromRawData(bytes.data(), qsizetype(bytes.size())));
    SetGraphic(std::move(graphic));
}

TBitmap *TPicture::Bitmap()
{
    if (auto *bitmap = dynamic_cast<TBitmap *>(FGraphic.get()))
        return bitmap;
    SetGraphic(std::make_unique<TBitmap>());
    return static_cast<TBitmap *>(FGraphic.get());
}

void TPicture::SetBitmap(const TBitmap &bitmap)
{
    if (auto *own = dynamic_cast<TBitmap *>(FGraphic.get())) {
        if (own != &bitmap)
            *own = bitmap;  // its change handler tells us
        return;
    }
    SetGraphic(std::make_unique<TBitmap>(bitmap));
}

void TPicture::SetGraphic(std::unique_ptr<TGraphic> graphic)
{
    FGraphic = std::move(graphic);
    if (FGraphic)
        FGraphic->OnChange = [this] { Changed(); };
    Changed();
}

int TPicture::Width() const { return FGraphic ? FGraphic->Width() : 0; }
int TPicture::Height() const { return FGraphic ? FGraphic->Height() : 0; }
bool TPicture::Empty() const { return !FGraphic || FGraphic->Empty(); }

void TPicture::Draw(QPainter &painter, const QRectF &target) const { Draw(painter, target, false); }

void TPicture::Draw(QPainter &painter, const QRectF &target, bool transparent) const
{
    if (FGraphic)
        FGraphic->Draw(painter, target, transparent);
}

void TPicture::Changed()
{
    if (OnChange)
        OnChange();
}
