// Renaming a folder of listed files: the window's routine against a plain renameat2 loop.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "FileCtrl.h"
#include "MainUnit.h"

#include "../BenchUtil.h"

namespace {

using BenchUtil::Median;
constexpr auto Seconds = BenchUtil::SecondsSince;

constexpr int kFiles = 20000;
constexpr int kRepetitions = 5;

// A fresh folder of empty files with mixed names and extensions.
void MakeFolder(const QString &path)
{
    QDir().mkpath(path);
    for (int i = 0; i < kFiles; ++i) {
        const std::string name = path.toStdString() + "/photo_" + std::to_string((i * 7919) % kFiles)
            + (i % 3 == 0 ? ".jpg" : i % 3 == 1 ? ".JPEG" : ".tar.gz");
        const int fd = ::open(name.c_str(), O_CREAT | O_WRONLY | O_EXCL, 0644);
        if (fd >= 0)
            ::close(fd);
    }
}

// The list as the window reads it: its folder made current, the names by mask, sorted.
QStringList ListAsTheWindow(const QString &path)
{
    QDir::setCurrent(path);
    return ReadFileNames(path, QStringLiteral("*.*"), true);
}

double TimeOurs(const QString &path, int &renamed)
{
    const QStringList names = ListAsTheWindow(path);
    const auto start = std::chrono::steady_clock::now();
    renamed = RenameFiles(names, QStringLiteral("File"), QStringLiteral("Ru"), 3);
    return Seconds(start);
}

double TimeReference(const QString &path, int &renamed)
{
    const QStringList listed = ListAsTheWindow(path);
    std::vector<std::string> oldNames, newNames;
    for (int i = 0; i < listed.size(); ++i) {
        oldNames.push_back(QFile::encodeName(listed[i]).toStdString());
        newNames.push_back(QFile::encodeName(NewName(listed[i], i, QStringLiteral("File"), QStringLiteral("Ru"), 3)).toStdString());
    }
    const auto start = std::chrono::steady_clock::now();
    renamed = 0;
    for (std::size_t i = 0; i < oldNames.size(); ++i)
        if (renameat2(AT_FDCWD, oldNames[i].c_str(), AT_FDCWD, newNames[i].c_str(), RENAME_NOREPLACE) == 0)
            ++renamed;
    return Seconds(start);
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString startDir = QDir::currentPath();
    std::vector<double> ours, reference;
    for (int run = 0; run < kRepetitions; ++run) {
        for (bool mine : {run % 2 == 0, run % 2 != 0}) {
            QTemporaryDir dir;
            const QString path = dir.filePath(QStringLiteral("folder"));
            MakeFolder(path);
            int renamed = 0;
            const double seconds = mine ? TimeOurs(path, renamed) : TimeReference(path, renamed);
            QDir::setCurrent(startDir);
            if (renamed != kFiles) {
                std::fprintf(stderr, "renamed %d of %d files\n", renamed, kFiles);
                return 1;
            }
            (mine ? ours : reference).push_back(seconds);
        }
    }
    const double o = Median(ours), r = Median(reference);
    std::printf("%d files, %d repetitions, medians: ours %.1f ms, reference %.1f ms\n", kFiles, kRepetitions,
                o * 1000, r * 1000);
    std::printf("rename: ratio %.2f (ours over reference, renaming 20,000 listed files over a plain renameat2 loop)\n",
                o / r);
    return 0;
}
