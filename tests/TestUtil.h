// Shared test helpers: fixture paths, temporary folders, answers to dialogs and boxes.
#pragma once

#include <optional>
#include <vector>

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include "Dialogs.h"

class QWidget;

namespace TestUtil {

// A control of a form by its name in the form's design. A missing control ends the test
// program: every later step would only fail on a null pointer.
template <class T>
T *Control(const QObject *form, const char *name)
{
    T *control = form->findChild<T *>(QString::fromLatin1(name));
    if (!control)
        qFatal("%s has no control %s of the asked type", qPrintable(form->objectName()), name);
    return control;
}

QString fixture(const QString &name);
QByteArray readFile(const QString &path);
void writeFile(const QString &path, const QByteArray &data);
// A folder path as the file system's bytes, and the names in it that way, sorted: for
// names that are not UTF-8, which Qt's own file names cannot hold.
QByteArray nativePath(const QString &path);
QList<QByteArray> rawNames(const QByteArray &folder);
void writeRawFile(const QByteArray &nativePath, const QByteArray &data);

// Under a real window manager (scripts/with-desktop). Every window manager answer that is
// on its way has arrived once a fresh round trip to the X server has come back; a few
// such rounds let late answers land too.
void settleWindowManager();
// Waits until the window manager has mapped and framed the window (where it has a
// frame) and said all it had to say about it; false if it is not framed in 5 s.
bool waitFramedAndSettled(const QWidget *window);

// Records every message box and answers it with `answer`; restores the real boxes at
// the end of its life.
class BoxRecorder
{
public:
    explicit BoxRecorder(int answer = IDOK);
    ~BoxRecorder();
    std::vector<Seam::Box> boxes;
    QStringList texts() const;
};

// Answers file dialogs with the queued paths (nothing queued: Cancel) and keeps what
// each dialog asked for.
class FileDialogAnswers
{
public:
    FileDialogAnswers();
    ~FileDialogAnswers();
    void push(const std::optional<QString> &answer, int filterIndex = 0);
    std::vector<Seam::FileDialog> requests;

private:
    std::vector<std::pair<std::optional<QString>, int>> FQueue;
};

// Answers modal forms with a function of the form.
class ModalAnswers
{
public:
    explicit ModalAnswers(Seam::ModalHook hook);
    ~ModalAnswers();
};

} // namespace TestUtil
