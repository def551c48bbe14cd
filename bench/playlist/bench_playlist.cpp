// Loads and saves a play list of a million lines through the main window's commands,
// side by side with a plain read-and-split and a plain write of the same lines.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "Dialogs.h"
#include "Forms.h"
#include "Main.h"
#include "StdCtrls.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Unit4.h"
#include "Unit6.h"
#include "Unit7.h"
#include "uNTCursor.h"

#include "../BenchUtil.h"

namespace {

using BenchUtil::Median;
using BenchUtil::Seconds;

constexpr int kLines = 1'000'000;
constexpr int kRepetitions = 11;

// The reference: read the whole file with stdio and split it at CR LF, LF or CR.
std::vector<std::string> PlainReadAndSplit(const std::string &path)
{
    std::string data;
    if (FILE *f = std::fopen(path.c_str(), "rb")) {
        char chunk[1 << 16];
        std::size_t n;
        while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0)
            data.append(chunk, n);
        std::fclose(f);
    }
    std::vector<std::string> lines;
    const char *p = data.data();
    const char *const end = p + data.size();
    while (p < end) {
        const char *q = p;
        while (q < end && *q != '\r' && *q != '\n')
            ++q;
        lines.emplace_back(p, q);
        if (q < end && *q == '\r')
            ++q;
        if (q < end && *q == '\n')
            ++q;
        p = q;
    }
    return lines;
}

// The reference: the whole text, every line and CR LF, built in one buffer and written at once.
void PlainWrite(const std::string &path, const std::vector<std::string> &lines)
{
    std::size_t size = 0;
    for (const std::string &line : lines)
        size += line.size() + 2;
    std::string text;
    text.reserve(size);
    for (const std::string &line : lines) {
        text += line;
        text += "\r\n";
    }
    if (FILE *f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
    }
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication qtApp(argc, argv);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("list.txt"));
    {
        std::vector<std::string> lines;
        lines.reserve(kLines);
        char line[128];
        for (int i = 0; i < kLines; ++i) {
            std::snprintf(line, sizeof line, "/home/user/Картинки/Отпуск %d/IMG_%06d.jpg", 2000 + i % 25, i);
            lines.emplace_back(line);
        }
        PlainWrite(file.toStdString(), lines);
    }

    TApplication app;
    app.ExeName = dir.filePath(QStringLiteral("kestrova"));
    app.CreateForm(MainForm);
    app.CreateForm(AboutBox1);
    app.CreateForm(Form2);
    app.CreateForm(NTCursor);
    app.CreateForm(Form3);
    app.CreateForm(Form4);
    app.CreateForm(Form6);
    app.CreateForm(Form7);
    MainForm->Show();
    QApplication::processEvents();

    QString answer;
    Seam::SetFileDialogHook([&](Seam::FileDialog &) -> std::optional<QString> { return answer; });
    Seam::SetBoxHook([](const Seam::Box &box) {
        std::fprintf(stderr, "unexpected message: %s\n", qPrintable(box.text));
        return IDOK;
    });

    std::vector<double> ourLoad, plainLoad, ourSave, plainSave;
    std::size_t count = 0;
    for (int r = 0; r < kRepetitions; ++r) {
        // The two sides in turns, each round the other one first; every save makes a new
        // file, since rewriting a file just written makes the file system flush it first.
        const bool oursFirst = r % 2 == 0;
        std::vector<std::string> lines;
        const auto readPlain = [&] {
            plainLoad.push_back(Seconds([&] { lines = PlainReadAndSplit(file.toStdString()); }));
        };
        if (!oursFirst)
            readPlain();
        MainForm->PlayList()->Items.Clear();
        QApplication::processEvents();
        answer = file;
        ourLoad.push_back(Seconds([&] {
            MainForm->LoadPlayList1Click(MainForm);
            // Shown: laid out and painted.
            QApplication::processEvents();
            MainForm->PlayList()->viewport()->repaint();
        }));
        count = std::size_t(MainForm->PlayList()->Items.Count());
        if (oursFirst)
            readPlain();

        const QString saved = dir.filePath(QStringLiteral("saved-%1.txt").arg(r));
        const QString plainSaved = dir.filePath(QStringLiteral("plain-%1.txt").arg(r));
        const auto writePlain = [&] { plainSave.push_back(Seconds([&] { PlainWrite(plainSaved.toStdString(), lines); })); };
        if (!oursFirst)
            writePlain();
        answer = saved;
        ourSave.push_back(Seconds([&] { MainForm->SavePlayList1Click(MainForm); }));
        if (oursFirst)
            writePlain();
        if (lines.size() != count)
            std::fprintf(stderr, "item counts differ: %zu and %zu\n", count, lines.size());
        if (QFileInfo(saved).size() != QFileInfo(plainSaved).size())
            std::fprintf(stderr, "saved files differ in size\n");
        QFile::remove(saved);
        QFile::remove(plainSaved);
    }
    Seam::SetFileDialogHook(nullptr);
    Seam::SetBoxHook(nullptr);

    const double load = Median(ourLoad), plainRead = Median(plainLoad);
    const double save = Median(ourSave), plainWrite = Median(plainSave);
    std::printf("%zu items, %d repetitions, medians\n", count, kRepetitions);
    std::printf("load into PlayList: %.1f ms; plain read-and-split: %.1f ms\n", load * 1e3, plainRead * 1e3);
    std::printf("save from PlayList: %.1f ms; plain write: %.1f ms\n", save * 1e3, plainWrite * 1e3);
    std::printf("playlist-load: ratio %.2f (ours over reference, load of a million-line play list into PlayList over a plain read-and-split)\n",
                load / plainRead);
    std::printf("playlist-save: ratio %.2f (ours over reference, save of a million-line play list from PlayList over a plain one-buffer write)\n",
                save / plainWrite);
    app.DestroyForms();
    return 0;
}
