#include "Startup.h"

#include <QGuiApplication>

#include "Forms.h"
#include "Main.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Unit4.h"
#include "Unit6.h"
#include "Unit7.h"
#include "uNTCursor.h"

void CreateKestrovaForms(TApplication &application)
{
    application.Title = QStringLiteral("Kestrova 2.0");
    QGuiApplication::setWindowIcon(ProgramIcon());
    application.CreateForm(MainForm);
    application.CreateForm(AboutBox1);
    application.CreateForm(Form2);
    application.CreateForm(NTCursor);
    application.CreateForm(Form3);
    application.CreateForm(Form4);
    application.CreateForm(Form6);
    application.CreateForm(Form7);
}
