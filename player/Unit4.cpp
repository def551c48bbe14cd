#include "Unit4.h"

TForm4 *Form4 = nullptr;

TForm4::TForm4(QWidget *parent) : TForm(parent)
{
    SetCaption(QStringLiteral("Экран"));
    SetBorderStyle(bsSizeable);
    SetBounds(244, 246, 692, 471); SetPosition(poDesktopCenter);
    SetClientWidth(684);
    SetClientHeight(437);
}

TForm4::~TForm4() = default;
