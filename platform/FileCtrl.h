// The file controls: drives, folder tree, file list and filter, over the file system.
#pragma once

#include <map>

#include <QComboBox>
#include <QListWidget>
#include <QString>
#include <QStringList>

class QLabel;
class TDirectoryListBox;
class TFileListBox;

// Whether a file name matches one mask part: "*" is any run of characters, "?" one
// character, letter case does not count, and a part ending in ".*" also matches a name
// without a dot ("*.*" matches every name).
bool MatchesMask(const QString &name, const QString &part);

// The names of a folder's files that match the ";"-separated mask, each part in turn
// (a name matching two parts is listed twice), sorted without regard to case by the
// locale. Folders are never listed; hidden files (a name starting with ".") and system
// files (anything but a plain file) only with includeHidden. Raises the file errors of
// the run-time library when the folder cannot be read.
QStringList ReadFileNames(const QString &directory, const QString &mask, bool includeHidden);

// The path shortened to fit `width` pixels of `metrics`, leading folders giving way to "...".
QString MinimizeName(const QString &path, const QFontMetrics &metrics, int width);

class TFileListBox : public QListWidget
{
    Q_OBJECT
public:
    explicit TFileListBox(QWidget *parent = nullptr);

    QString Directory() const { return FDirectory; }
    void SetDirectory(const QString &directory);
    QString Mask() const { return FMask; }
    // The same text again does not read the folder again.
    void SetMask(const QString &mask);
    bool ShowGlyphs() const { return FShowGlyphs; }
    void SetShowGlyphs(bool show);
    // Hidden and system files listed too (the renaming tool lists them, the master not).
    bool IncludeHidden = false;

    int Count() const { return count(); }
    QString Strings(int index) const;
    int ItemIndex() const { return currentRow(); }
    void SetItemIndex(int index) { setCurrentRow(index); }
    // The selected file's full path, or empty text with nothing selected.
    QString FileName() const;

    // Reads the folder now: makes it the current directory, then lists its files.
    void Update();

signals:
    // A double click anywhere in the list, on a name or not.
    void DblClick();

protected:
    void showEvent(QShowEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    QString FDirectory;
    QString FMask = QStringLiteral("*.*");
    bool FShowGlyphs = false;
    bool FRead = false; // read once; later changes read at once
};

class TDirectoryListBox : public QListWidget
{
    Q_OBJECT
public:
    explicit TDirectoryListBox(QWidget *parent = nullptr);

    QString Directory() const { return FDirectory; }
    // Shows the folder's path and its subfolders and hands it to the file list; a
    // folder that cannot be read raises the run-time library's file error and the
    // list stays as it was.
    void SetDirectory(const QString &directory);
    // The label that shows the folder, and the file list that follows it.
    void SetDirLabel(QLabel *label);
    void SetFileList(TFileListBox *list);
    TFileListBox *FileList() const { return FFileList; }
    // Opens the folder of the current entry (double click, Enter).
    void OpenCurrent();

signals:
    void Change();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void UpdateLabel();
    QString FDirectory;
    QLabel *FDirLabel = nullptr;
    TFileListBox *FFileList = nullptr;
};

class TDriveComboBox : public QComboBox
{
    Q_OBJECT
public:
    explicit TDriveComboBox(QWidget *parent = nullptr);

    // The root of the chosen mounted file system.
    QString Drive() const;
    // Moves the folder list to the drive's current folder: the one last shown on it,
    // at first its root.
    void SetDrive(const QString &root);
    void SetDirList(TDirectoryListBox *list);
    TDirectoryListBox *DirList() const { return FDirList; }
    // The mounted file system holding the path.
    QString DriveOf(const QString &path) const;

private:
    void ReadDrives();
    void FollowDirectory();
    TDirectoryListBox *FDirList = nullptr;
    std::map<QString, QString> FCurrent; // root -> the drive's current folder
};

class TFilterComboBox : public QComboBox
{
    Q_OBJECT
public:
    explicit TFilterComboBox(QWidget *parent = nullptr);

    // "Name|mask|Name|mask"; the names are shown, choosing one sets the file list's mask.
    void SetFilter(const QString &filter);
    QString Filter() const { return FFilter; }
    QString Mask() const;
    TFileListBox *FileList = nullptr;

private:
    QString FFilter;
    QStringList FMasks;
};
