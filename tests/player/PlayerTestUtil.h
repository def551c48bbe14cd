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
    // InFolder: the fresh folder is also the current directory, from before the windows
    // are created to the end of the fixture. StartLater: the windows wait for start(), so
    // that a test can write the settings file first.
    enum Option { Default = 0, InFolder = 1, StartLater = 2 };
    explicit Kestrova(int options = Default);
    ~Kestrova();
    void start();
    QString folder() const { return FDir.path(); }
    // With InFolder, the current directory before the fixture entered its folder.
    QString startFolder() const { return FStartDir; }
    QString path(const QString &name) const { return FDir.filePath(name); }
    TApplication &app() { return *FApp; }
    // Replaces the play list; -1 selects nothing.
    void setPlayList(const QStringList &paths, int selected = -1);

private:
    QTemporaryDir FDir;
    QString FStartDir; // the current directory to go back to; empty without InFolder
    std::unique_ptr<TApplication> FApp;
};

} // namespace PlayerTestUtil
