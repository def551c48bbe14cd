// Qovarin: the renaming tool's entry.
#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "Forms.h"
#include "MainUnit.h"
#include "Unit1.h"

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setWindowIcon(QovarinIcon());
    // The library's texts speak Russian like the rest of the program.
    QTranslator qtRussian;
    if (qtRussian.load(QLocale(QLocale::Russian), QStringLiteral("qtbase"), QStringLiteral("_"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(&qtRussian);

    TApplication application;
    application.Title = QStringLiteral("Qovarin");
    application.CreateForm(MainForm);
    application.CreateForm(Form1);
    return application.Run();
}
