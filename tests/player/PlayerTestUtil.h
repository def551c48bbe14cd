// Kestrova running inside a test: its windows created as the program creates them.
#pragma once

#include <memory>

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

class TApplication;

namespace PlayerTestUtil {

// Kestrova's windows, created as the program creates them, with the executable (and so
// the settings file) in a fresh folder; no CD drive; the slide show's state as at start.
class Kestrova
{
public:
    Kestrova();
    ~Kestrova();
    QString path(const QString &name) const { return FDir.filePath(name); }
    TApplication &app() { return *FApp; }
    // Replaces the play list; -1 selects nothing.
    void setPlayList(const QStringList &paths, int selected = -1);

private:
    QTemporaryDir FDir;
    std::unique_ptr<TApplication> FApp;
};

} // namespace PlayerTestUtil
