#include "TestUtil.h"

#include <algorithm>
#include <cstdio>

#include <dirent.h>

#include <QFile>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <QtTest>

namespace TestUtil {

QString fixture(const QString &name) { return QStringLiteral(KESTROVA_FIXTURES "/") + name; }

QByteArray readFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

void writeFile(const QString &path, const QByteArray &data)
{
    QFile f(path);
    QVERIFY2(f.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(path));
    QCOMPARE(f.write(data), data.size());
}

QByteArray nativePath(const QString &path) { return QFile::encodeName(path); }

void settleWindowManager()
{
    for (int i = 0; i < 5; ++i) {
        QGuiApplication::sync();
        QCoreApplication::processEvents();
        QTest::qWait(20);
    }
}

bool waitFramedAndSettled(const QWidget *w)
{
    const auto framed = [w] {
        return w->isVisible() && w->windowHandle() && w->windowHandle()->isExposed()
               && (w->windowFlags() & Qt::FramelessWindowHint || !w->windowHandle()->frameMargins().isNull());
    };
    if (!QTest::qWaitFor(framed, 5000))
        return false;
    settleWindowManager();
    return true;
}

QList<QByteArray> rawNames(const QByteArray &folder)
{
    QList<QByteArray> names;
    if (DIR *dir = opendir(folder.constData())) {
        while (const dirent *entry = readdir(dir))
            if (qstrcmp(entry->d_name, ".") != 0 && qstrcmp(entry->d_name, "..") != 0)
                names << QByteArray(entry->d_name);
        closedir(dir);
    }
    std::sort(names.begin(), names.end());
    return names;
}

void writeRawFile(const QByteArray &nativePath, const QByteArray &data)
{
    FILE *file = std::fopen(nativePath.constData(), "wb");
    QVERIFY2(file, nativePath.constData());
    QCOMPARE(std::fwrite(data.constData(), 1, std::size_t(data.size()), file), std::size_t(data.size()));
    std::fclose(file);
}

BoxRecorder::BoxRecorder(int answer)
{
    Seam::SetBoxHook([this, answer](const Seam::Box &box) {
        boxes.push_back(box);
        return answer;
    });
}

BoxRecorder::~BoxRecorder() { Seam::SetBoxHook(nullptr); }

QStringList BoxRecorder::texts() const
{
    QStringList result;
    for (const Seam::Box &b : boxes)
        result << b.text;
    return result;
}

FileDialogAnswers::FileDialogAnswers()
{
    Seam::SetFileDialogHook([this](Seam::FileDialog &request) -> std::optional<QString> {
        requests.push_back(request);
        if (FQueue.empty())
            return std::nullopt;
        auto [answer, filter] = FQueue.front();
        FQueue.erase(FQueue.begin());
        if (filter > 0)
            request.filterIndex = filter;
        return answer;
    });
}

FileDialogAnswers::~FileDialogAnswers() { Seam::SetFileDialogHook(nullptr); }

void FileDialogAnswers::push(const std::optional<QString> &answer, int filterIndex)
{
    FQueue.emplace_back(answer, filterIndex);
}

ModalAnswers::ModalAnswers(Seam::ModalHook hook) { Seam::SetModalHook(std::move(hook)); }
ModalAnswers::~ModalAnswers() { Seam::SetModalHook(nullptr); }

} // namespace TestUtil
