// The running program and the small files the show window tests present.
#pragma once

#include <QColor>
#include <QSize>
#include <QString>
#include <QStringList>

#include "PlayerTestUtil.h"

namespace ShowTestUtil {

using PlayerTestUtil::Kestrova;

// A one-colour picture; the format follows the suffix (bmp, jpg).
QString makePicture(const QString &path, QSize size, QColor color = Qt::red);
// A GIF of `frames` one-colour images of that size, 10 hundredths apart.
QString makeGif(const QString &path, QSize size, int frames = 2);

} // namespace ShowTestUtil
