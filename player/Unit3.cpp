#include "Unit3.h"

TForm3 *Form3 = nullptr;

TForm3::TForm3(QWidget *parent) : TForm(parent)
{
    SetCaption(QStringLiteral("Ссылки"));
    SetBorderStyle(bsDialog);
    SetPosition(poDesktopCenter);
    SetClientWidth(198);
    SetClientHeight(87);
}

TForm3::~TForm3() = default;
