// Item kinds by extension, and presenting each kind in the show window.
#include <QtTest>

#include "Main.h"
#include "SysUtils.h"

Q_DECLARE_METATYPE(TItemKind)

class TestPresent : public QObject
{
    Q_OBJECT

private slots:
    void extension_data();
    void extension();
    void itemKind_data();
    void itemKind();
    void everyListedFormIsRecognised();
};

void TestPresent::extension_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("extension");
    QTest::newRow("plain") << "/photos/sea.JPG" << ".JPG";
    QTest::newRow("two dots") << "film.tar.gif" << ".gif";
    QTest::newRow("dot in a folder only") << "/my.files/readme" << "";
    QTest::newRow("ends in a dot") << "name." << ".";
    QTest::newRow("hidden file") << "/home/u/.profile" << ".profile";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("trailing blank kept") << "sea.JPG " << ".JPG ";
}

void TestPresent::extension()
{
    QFETCH(QString, path);
    QFETCH(QString, extension);
    QCOMPARE(ExtractFileExt(path), extension);
}

void TestPresent::itemKind_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<TItemKind>("kind");
    QTest::newRow("JPG") << "/photos/sea.JPG" << ikPicture;
    QTest::newRow("Jpeg") << "sea.Jpeg" << ikPicture;
    QTest::newRow("jPEG is not listed") << "sea.jPEG" << ikNone;
    QTest::newRow("JPG and a blank") << "sea.JPG " << ikNone;
    QTest::newRow("bMp") << "a.bMp" << ikPicture;
    QTest::newRow("wmf") << "a.wmf" << ikPicture;
    QTest::newRow("IcO") << "a.IcO" << ikPicture;
    QTest::newRow("EmF") << "a.EmF" << ikPicture;
    QTest::newRow("tar.gif") << "film.tar.gif" << ikAnimation;
    QTest::newRow("GiF") << "a.GiF" << ikAnimation;
    QTest::newRow("dot in the folder") << "/my.files/readme" << ikNone;
    QTest::newRow("empty line") << "" << ikNone;
    QTest::newRow("only a dot") << "name." << ikNone;
    QTest::newRow("mpeg is video") << "song.mpeg" << ikVideoClip;
    QTest::newRow("MPEG is video") << "song.MPEG" << ikVideoClip;
    QTest::newRow("Avi is video") << "song.Avi" << ikVideoClip;
    QTest::newRow("mpeg4 is a clip without video") << "song.mpeg4" << ikClip;
    QTest::newRow("MPEG4 is not listed") << "song.MPEG4" << ikNone;
    QTest::newRow("mpg is not listed") << "movie.mpg" << ikNone;
    QTest::newRow("Mp3") << "a.Mp3" << ikClip;
    QTest::newRow("mP3 is not listed") << "a.mP3" << ikNone;
    QTest::newRow("MID") << "a.MID" << ikClip;
    QTest::newRow("WAV") << "a.WAV" << ikClip;
    QTest::newRow("midi is not listed") << "a.midi" << ikNone;
    QTest::newRow("dib is not listed") << "a.dib" << ikNone;
    QTest::newRow("txt") << "list.txt" << ikNone;
}

void TestPresent::itemKind()
{
    QFETCH(QString, path);
    QFETCH(TItemKind, kind);
    QCOMPARE(ItemKind(path), kind);
}

// All eight letter-case forms of the three-letter picture and GIF extensions.
void TestPresent::everyListedFormIsRecognised()
{
    const std::pair<QString, TItemKind> stems[] = {
        {"bmp", ikPicture}, {"jpg", ikPicture}, {"ico", ikPicture}, {"emf", ikPicture},
        {"wmf", ikPicture}, {"gif", ikAnimation},
    };
    for (const auto &[stem, kind] : stems)
        for (int mask = 0; mask < 8; ++mask) {
            QString ext = stem;
            for (int i = 0; i < 3; ++i)
                if (mask & (1 << i))
                    ext[i] = ext[i].toUpper();
            QVERIFY2(ItemKind("x." + ext) == kind, qPrintable(ext));
        }
}

QTEST_MAIN(TestPresent)
#include "tst_present.moc"
