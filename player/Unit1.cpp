#include "Unit1.h"

TAboutBox1 *AboutBox1 = nullptr;

TAboutBox1::TAboutBox1(QWidget *parent) : TForm(parent)
{
    SetCaption(QStringLiteral("О программе"));
    SetBorderStyle(bsDialog);
    SetBounds(414, 248, 303, 139);
    SetClientWidth(303);
    SetClientHeight(139);
}

TAboutBox1::~TAboutBox1() = default;
