#include "FileCtrl.h"

#include <algorithm>
#include <cerrno>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QCollator>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QStorageInfo>
#include <QStyle>

#include "Forms.h"
#include "StandardIcon.h"
#include "StdCtrls.h"
#include "SysUtils.h"
#include "TextFiles.h"

namespace {

constexpr int kItemHeight = 16; // pixels

bool WildcardMatch(const QString &name, const QString &pattern)
{
    qsizetype n = 0, p = 0, star = -1, mark = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == QLatin1Char('?') || pattern[p] == name[n])) {
            ++n;
            ++p;
        } else if (p < pattern.size() && pattern[p] == QLatin1Char('*')) {
            star = p++;
            mark = n;
        } else if (star >= 0) {
            p = star + 1;
            n = ++mark;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == QLatin1Char('*'))
        ++p;
    return p == pattern.size();
}

QCollator FileNameCollator()
{
    QCollator collator; // the user's locale
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    collator.setNumericMode(false); // digits compare as characters
    return collator;
}

void SortNames(QStringList &names)
{
    const QCollator collator = FileNameCollator();
    std::stable_sort(names.begin(), names.end(),
                     [&](const QString &a, const QString &b) { return collator.compare(a, b) < 0; });
}

struct DirCloser
{
    DIR *dir;
    ~DirCloser()
    {
        if (dir)
            closedir(dir);
    }
};

// The entries of a folder: plain files, other files (the "system" ones) and folders.
struct FolderEntries
{
    QStringList files, others, folders;
};

FolderEntries ReadFolder(const QString &directory)
{
    const std::string path = EncodeLocalText(directory);
    DirCloser dir{opendir(path.c_str())};
    if (!dir.dir)
        RaiseInOutError(errno);
    FolderEntries entries;
    const int dirFd = dirfd(dir.dir);
    errno = 0;
    while (const dirent *entry = readdir(dir.dir)) {
        const char *raw = entry->d_name;
        if (raw[0] == '.' && (raw[1] == '\0' || (raw[1] == '.' && raw[2] == '\0')))
            continue;
        struct stat info {};
        // Kept losslessly: a name that is not UTF-8 must still name its file.
        const QString name = DecodeLocalText(raw);
        if (fstatat(dirFd, raw, &info, 0) != 0)
            entries.others << name; // a broken link
        else if (S_ISDIR(info.st_mode))
            entries.folders << name;
        else if (S_ISREG(info.st_mode))
            entries.files << name;
        else
            entries.others << name;
    }
    return entries;
}

bool Hidden(const QString &name) { return name.startsWith(QLatin1Char('.')); }

} // namespace

bool MatchesMask(const QString &name, const QString &part)
{
    if (part.isEmpty())
        return false;
    const QString folded = name.toCaseFolded();
    const QString pattern = part.toCaseFolded();
    if (WildcardMatch(folded, pattern))
        return true;
    // The system's search lets "x.*" match a name x that has no dot at all.
    return pattern.endsWith(QLatin1String(".*")) && !folded.contains(QLatin1Char('.'))
        && WildcardMatch(folded, pattern.left(pattern.size() - 2));
}

QStringList ReadFileNames(const QString &directory, const QString &mask, bool includeHidden)
{
    FolderEntries entries = ReadFolder(directory);
    QStringList candidates = entries.files;
    if (includeHidden)
        candidates += entries.others;
    else
        candidates.removeIf(Hidden);
    QStringList names;
    for (const QString &part : mask.split(QLatin1Char(';')))
        for (const QString &name : std::as_const(candidates))
            if (MatchesMask(name, part))
                names << name;
    SortNames(names);
    return names;
}

QString MinimizeName(const QString &path, const QFontMetrics &metrics, int width)
{
    if (metrics.horizontalAdvance(path) <= width)
        return path;
    QStringList parts = path.split(QLatin1Char('/'));
    // Keep the root and the last folder; drop the ones after the root first.
    while (parts.size() > 3) {
        parts.removeAt(1);
        const QString shorter = parts.first() + QStringLiteral("/.../") + parts.mid(1).join(QLatin1Char('/'));
        if (metrics.horizontalAdvance(shorter) <= width)
            return shorter;
    }
    return metrics.elidedText(path, Qt::ElideLeft, width);
}

// ---------------------------------------------------------------- file list

TFileListBox::TFileListBox(QWidget *parent) : QListWidget(parent), FDirectory(GetCurrentDir())
{
    setUniformItemSizes(true);
    setItemDelegate(new TFixedHeightDelegate(kItemHeight, this));
    setSelectionMode(QAbstractItemView::SingleSelection);
}

void TFileListBox::SetDirectory(const QString &directory)
{
    const QString path = ExpandFileName(directory);
    if (path == FDirectory && FRead)
        return;
    FDirectory = path;
    if (FRead)
        Update();
}

void TFileListBox::SetMask(const QString &mask)
{
    if (mask == FMask)
        return;
    FMask = mask;
    if (FRead)
        Update();
}

void TFileListBox::SetShowGlyphs(bool show)
{
    FShowGlyphs = show;
    const QIcon icon = show ? LazyStandardIcon(QStyle::SP_FileIcon) : QIcon();
    for (int i = 0; i < count(); ++i)
        item(i)->setIcon(icon);
}

QString TFileListBox::Strings(int index) const
{
    if (index < 0 || index >= count())
        RaiseListIndexError(index);
    return item(index)->data(Qt::UserRole).toString();
}

QString TFileListBox::FileName() const
{
    const int index = currentRow();
    if (index < 0 || !item(index)->isSelected())
        return {};
    QString path = FDirectory;
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    return path + Strings(index);
}

void TFileListBox::Update()
{
    FRead = true;
    if (::chdir(EncodeLocalText(FDirectory).c_str()) != 0)
        RaiseInOutError(errno);
    const QStringList names = ReadFileNames(FDirectory, FMask, IncludeHidden);
    clear();
    const QIcon icon = FShowGlyphs ? LazyStandardIcon(QStyle::SP_FileIcon) : QIcon();
    for (const QString &name : names) {
        auto *entry = new QListWidgetItem(icon, ShownText(name));
        entry->setData(Qt::UserRole, name);
        addItem(entry);
    }
}

void TFileListBox::showEvent(QShowEvent *event)
{
    QListWidget::showEvent(event);
    if (!FRead)
        Dispatch([this] { Update(); });
}

void TFileListBox::mouseDoubleClickEvent(QMouseEvent *event)
{
    QListWidget::mouseDoubleClickEvent(event);
    emit DblClick();
}

// ---------------------------------------------------------------- folder list

TDirectoryListBox::TDirectoryListBox(QWidget *parent) : QListWidget(parent)
{
    setUniformItemSizes(true);
    setItemDelegate(new TFixedHeightDelegate(kItemHeight, this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(this, &QListWidget::itemDoubleClicked, this, [this] { Dispatch([this] { OpenCurrent(); }); });
    FDirectory = GetCurrentDir();
    try {
        SetDirectory(FDirectory);
    } catch (const Exception &) {
        // An unreadable start folder leaves the list empty; choosing another one works.
    }
}

void TDirectoryListBox::SetDirLabel(QLabel *label)
{
    FDirLabel = label;
    UpdateLabel();
}

void TDirectoryListBox::SetFileList(TFileListBox *list)
{
    FFileList = list;
    if (list)
        list->SetDirectory(FDirectory);
}

void TDirectoryListBox::SetDirectory(const QString &directory)
{
    const QString path = ExpandFileName(directory);
    QStringList subfolders = ReadFolder(path).folders;
    subfolders.removeIf(Hidden);
    SortNames(subfolders);

    clear();
    const QIcon open = LazyStandardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closed = LazyStandardIcon(QStyle::SP_DirClosedIcon);
    const QStringList parts = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString at = QStringLiteral("/");
    auto add = [this](const QIcon &icon, const QString &text, const QString &full, int level) {
        auto *entry = new QListWidgetItem(icon, QString(level * 2, QLatin1Char(' ')) + ShownText(text));
        entry->setData(Qt::UserRole, full);
        addItem(entry);
        return entry;
    };
    QListWidgetItem *current = add(open, at, at, 0);
    for (int i = 0; i < parts.size(); ++i) {
        at = QDir::cleanPath(at + QLatin1Char('/') + parts[i]);
        current = add(open, parts[i], at, i + 1);
    }
    for (const QString &name : std::as_const(subfolders))
        add(closed, name, QDir::cleanPath(path + QLatin1Char('/') + name), int(parts.size()) + 1);
    setCurrentItem(current);

    FDirectory = path;
    UpdateLabel();
    if (FFileList)
        FFileList->SetDirectory(path);
    emit Change();
}

void TDirectoryListBox::OpenCurrent()
{
    if (QListWidgetItem *entry = currentItem())
        SetDirectory(entry->data(Qt::UserRole).toString());
}

void TDirectoryListBox::UpdateLabel()
{
    if (FDirLabel)
        FDirLabel->setText(MinimizeName(ShownText(FDirectory), FDirLabel->fontMetrics(), width()));
}

void TDirectoryListBox::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        Dispatch([this] { OpenCurrent(); });
        return;
    }
    QListWidget::keyPressEvent(event);
}

void TDirectoryListBox::resizeEvent(QResizeEvent *event)
{
    QListWidget::resizeEvent(event);
    UpdateLabel();
}

// ---------------------------------------------------------------- drives

TDriveComboBox::TDriveComboBox(QWidget *parent) : QComboBox(parent)
{
    ReadDrives();
    connect(this, &QComboBox::activated, this, [this](int index) {
        Dispatch([&] { SetDrive(itemData(index).toString()); });
        FollowDirectory(); // back to the shown drive when the change failed
    });
}

void TDriveComboBox::ReadDrives()
{
    clear();
    QStringList roots;
    for (const QStorageInfo &volume : QStorageInfo::mountedVolumes())
        if (volume.isValid() && volume.isReady() && !roots.contains(volume.rootPath()))
            roots << volume.rootPath();
    std::sort(roots.begin(), roots.end());
    if (!roots.contains(QStringLiteral("/")))
        roots.prepend(QStringLiteral("/"));
    const QIcon icon = LazyStandardIcon(QStyle::SP_DriveHDIcon);
    for (const QString &root : std::as_const(roots)) {
        const QString label = QStorageInfo(root).name();
        addItem(icon, label.isEmpty() ? root : QStringLiteral("%1 [%2]").arg(root, label), root);
    }
}

QString TDriveComboBox::DriveOf(const QString &path) const
{
    QString best = QStringLiteral("/");
    for (int i = 0; i < count(); ++i) {
        const QString root = itemData(i).toString();
        const bool inside = path == root || path.startsWith(root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/'));
        if (inside && root.size() > best.size())
            best = root;
    }
    return best;
}

QString TDriveComboBox::Drive() const
{
    return currentData().toString();
}

void TDriveComboBox::SetDrive(const QString &root)
{
    if (!FDirList)
        return;
    const auto known = FCurrent.find(root);
    FDirList->SetDirectory(known != FCurrent.end() ? known->second : root);
}

void TDriveComboBox::SetDirList(TDirectoryListBox *list)
{
    FDirList = list;
    if (list) {
        connect(list, &TDirectoryListBox::Change, this, &TDriveComboBox::FollowDirectory);
        FollowDirectory();
    }
}

void TDriveComboBox::FollowDirectory()
{
    if (!FDirList)
        return;
    const QString directory = FDirList->Directory();
    const QString root = DriveOf(directory);
    FCurrent[root] = directory;
    const int index = findData(root);
    if (index >= 0)
        setCurrentIndex(index);
}

// ---------------------------------------------------------------- filter

TFilterComboBox::TFilterComboBox(QWidget *parent) : QComboBox(parent)
{
    SetFilter(QStringLiteral("All files (*.*)|*.*"));
    connect(this, &QComboBox::activated, this, [this] {
        if (FileList)
            Dispatch([this] { FileList->SetMask(Mask()); });
    });
}

void TFilterComboBox::SetFilter(const QString &filter)
{
    FFilter = filter;
    clear();
    FMasks.clear();
    const QStringList parts = filter.split(QLatin1Char('|'));
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        addItem(parts[i]);
        FMasks << parts[i + 1];
    }
}

QString TFilterComboBox::Mask() const
{
    const int index = currentIndex();
    return index >= 0 && index < FMasks.size() ? FMasks[index] : QStringLiteral("*.*");
}
