#include "TestUtil.h"

#include <QFile>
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
