#include "Unit2.h"

TForm2 *Form2 = nullptr;

TForm2::TForm2(QWidget *parent) : TForm(parent)
{
    SetCaption(QStringLiteral("Справка"));
    SetBorderStyle(bsDialog);
    SetBounds(330, 241, 436, 127);
    SetClientWidth(436);
    SetClientHeight(127);
}

TForm2::~TForm2() = default;
