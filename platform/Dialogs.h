// Message boxes and file dialogs, behind one seam that tests answer without a modal loop.
#pragma once

#include <functional>
#include <optional>

#include <QObject>
#include <QString>

class TForm;

// Message box flags and results, with the values of the Windows API.
enum : unsigned {
    MB_OK = 0x0, MB_OKCANCEL = 0x1, MB_YESNOCANCEL = 0x3, MB_YESNO = 0x4,
    MB_ICONERROR = 0x10, MB_ICONSTOP = 0x10, MB_ICONQUESTION = 0x20,
    MB_ICONWARNING = 0x30, MB_ICONEXCLAMATION = 0x30, MB_ICONINFORMATION = 0x40,
};
enum : int { IDOK = 1, IDCANCEL = 2, IDYES = 6, IDNO = 7 };

namespace Seam {

struct Box
{
    QString text;
    QString caption;
    unsigned flags = 0;
};

struct FileDialog
{
    bool save = false;
    QString title;
    QString filter;     // "Name|*.a; *.b|Other|*.c"
    int filterIndex = 1; // 1-based; the answer may change it
    QString fileName;
    QString initialDir;
    QString defaultExt;
};

// Answers a message box with a button id.
using BoxHook = std::function<int(const Box &)>;
// Answers a file dialog with a path, or nothing for Cancel.
using FileDialogHook = std::function<std::optional<QString>(FileDialog &)>;
// Runs a modal form: the form is shown; the hook acts on it and returns the modal result
// (a ModalResult the form set itself wins).
using ModalHook = std::function<int(TForm *)>;

void SetBoxHook(BoxHook hook);
void SetFileDialogHook(FileDialogHook hook);
void SetModalHook(ModalHook hook);
const BoxHook &boxHook();
const FileDialogHook &fileDialogHook();
const ModalHook &modalHook();

} // namespace Seam

// A message box owned by the application; returns the id of the button pressed.
int MessageBox(const QString &text, const QString &caption, unsigned flags);
// The library's ShowMessage: application title as caption, OK, no icon.
void ShowMessage(const QString &text);

class TOpenDialog : public QObject
{
    Q_OBJECT
public:
    explicit TOpenDialog(QObject *owner = nullptr, bool save = false);

    QString FileName;
    QString Filter;
    int FilterIndex = 1;
    QString InitialDir;
    QString DefaultExt;
    QString Title;

    // True when the user confirmed a file; FileName then holds its full path and the
    // file's folder becomes the current directory, as the system dialogs do.
    bool Execute();

private:
    bool FSave;
};

class TSaveDialog : public TOpenDialog
{
    Q_OBJECT
public:
    explicit TSaveDialog(QObject *owner = nullptr) : TOpenDialog(owner, true) {}
};

// "Name|*.a; *.b|..." into Qt's "Name (*.a *.b);;..." filters.
QStringList QtFilters(const QString &filter);
