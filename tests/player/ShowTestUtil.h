// The running program and the small files the show window tests present.
#pragma once

#include <memory>

#include <QColor>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

class TApplication;

namespace ShowTestUtil {

// Kestrova's windows, created as the program creates them, in a fresh folder; the slide
// show's state starts as at program start.
class Kestrova
{
public:
    Kestrova();
    ~Kestrova();
    QString path(const QString &name) const { return FDir.filePath(name); }
    // Replaces the play list; -1 selects nothing.
    void setPlayList(const QStringList &paths, int selected = -1);

private:
    QTemporaryDir FDir;
    std::unique_ptr<TApplication> FApp;
};

// A one-colour picture; the format follows the suffix (bmp, jpg).
QString makePicture(const QString &path, QSize size, QColor color = Qt::red);
// A GIF of `frames` one-colour images of that size, 10 hundredths apart.
QString makeGif(const QString &path, QSize size, int frames = 2);

} // namespace ShowTestUtil
