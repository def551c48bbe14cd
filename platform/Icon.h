// Icon pictures, read through Qt's ICO reader.
#pragma once

#include <QImage>

#include "Graphics.h"

class TIcon : public TRasterGraphic
{
public:
    // Icons keep their own transparency, the mask of the file, whatever `transparent`.
    std::unique_ptr<TGraphic> Clone() const override { return std::make_unique<TIcon>(*this); }
    // The 32 x 32 entry, or the entry nearest that size; the deepest colours among
    // equals. Damaged data raise EInvalidGraphic "Icon image is not valid".
    void LoadFromData(const QByteArray &data) override;
};

// Which entry of an icon file's directory to show (0-based); -1 when the directory
// is not valid.
int ChooseIconEntry(const QByteArray &data);
