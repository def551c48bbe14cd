#include "Unit7.h"

TForm7 *Form7 = nullptr;

TForm7::TForm7(QWidget *parent) : TForm(parent)
{
    SetCaption(QStringLiteral("Мастер плей-листов"));
    SetBorderStyle(bsDialog);
    SetPosition(poDesktopCenter);
    SetClientWidth(441);
    SetClientHeight(480);
}

TForm7::~TForm7() = default;
