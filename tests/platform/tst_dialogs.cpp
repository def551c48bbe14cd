// The file dialogs as the user sees them.
#include <QtTest>

#include <QComboBox>
#include <QFileDialog>

#include "Dialogs.h"

class TestDialogs : public QObject
{
    Q_OBJECT

private slots:
    void filterNamesShownAsGiven();
};

// The real dialog, not the answering seam: it is read and cancelled from inside its loop.
void TestDialogs::filterNamesShownAsGiven()
{
    TSaveDialog dialog;
    dialog.Filter = QStringLiteral("Плей-лист (*.txt)|*.txt|Все|*.bmp; *.jpg");
    QStringList shown;
    QTimer::singleShot(0, this, [&] {
        auto *box = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        QVERIFY(box);
        auto *types = box->findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
        QVERIFY(types);
        for (int i = 0; i < types->count(); ++i)
            shown << types->itemText(i);
        box->reject();
    });
    QVERIFY(!dialog.Execute());
    QCOMPARE(shown, QStringList({QStringLiteral("Плей-лист (*.txt)"), QStringLiteral("Все")}));
}

QTEST_MAIN(TestDialogs)
#include "tst_dialogs.moc"
