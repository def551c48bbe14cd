#include "Unit6.h"

TForm6 *Form6 = nullptr;

TForm6::TForm6(QWidget *parent) : TForm(parent)
{
    SetCaption(QStringLiteral("Время ожидания:"));
    SetBorderStyle(bsDialog);
    SetPosition(poDesktopCenter);
    SetClientWidth(273);
    SetClientHeight(144);
}

TForm6::~TForm6() = default;
