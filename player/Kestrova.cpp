// Kestrova: the player's entry.
#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "Forms.h"
#include "Startup.h"

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // The library's dialogs speak Russian like the rest of the program.
    QTranslator qtRussian;
    if (qtRussian.load(QLocale(QLocale::Russian), QStringLiteral("qtbase"), QStringLiteral("_"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(&qtRussian);

    TApplication application;
    CreateKestrovaForms(application);
    return application.Run();
}
