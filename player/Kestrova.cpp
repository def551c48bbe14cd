// Kestrova: the player's entry.
#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "Forms.h"
#include "Main.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Unit4.h"
#include "Unit6.h"
#include "Unit7.h"
#include "uNTCursor.h"

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // The dialogs of the library speak Russian like the rest of the program.
    QTranslator qtRussian;
    if (qtRussian.load(QLocale(QLocale::Russian), QStringLiteral("qtbase"), QStringLiteral("_"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(&qtRussian);

    TApplication application;
    application.Title = QStringLiteral("Kestrova 2.0");
    app.setApplicationDisplayName(QString());
    application.CreateForm(MainForm);
    application.CreateForm(AboutBox1);
    application.CreateForm(Form2);
    application.CreateForm(NTCursor);
    application.CreateForm(Form3);
    application.CreateForm(Form4);
    application.CreateForm(Form6);
    application.CreateForm(Form7);
    return application.Run();
}
