#include "Unit6.h"

#include <QLineEdit>
#include <QStyle>

#include "Buttons.h"
#include "ComCtrls.h"
#include "Main.h"
#include "ui_Unit6.h"

TForm6 *Form6 = nullptr;

TForm6::TForm6(QWidget *parent) : TForm(parent), FUi(std::make_unique<Ui::TForm6>())
{
    FUi->setupUi(this);
    SetCaption(QStringLiteral("Время ожидания:"));
    SetBorderStyle(bsDialog);
    SetPosition(poDesktopCenter);
    SetClientWidth(273);
    SetClientHeight(144);

    Edit1 = FUi->Edit1;
    UpDown1 = FUi->UpDown1;
    BitBtn1 = FUi->BitBtn1;
    BitBtn2 = FUi->BitBtn2;

    // Arial 13 px, blue; the value 16 px bold, the buttons 13 px bold.
    QFont face(QStringLiteral("Arial"));
    face.setPixelSize(13);
    setFont(face);
    QPalette blue = FUi->centralwidget->palette();
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        blue.setColor(role, Qt::blue);
    FUi->centralwidget->setPalette(blue);
    QFont value = face;
    value.setPixelSize(16);
    value.setBold(true);
    Edit1->setFont(value);
    QFont buttons = face;
    buttons.setBold(true);
    BitBtn1->setFont(buttons);
    BitBtn2->setFont(buttons);
    BitBtn1->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    BitBtn2->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    BitBtn1->SetDefault(true);
    BitBtn2->SetCancel(true);

    UpDown1->SetMin(0);
    UpDown1->SetMax(10000);
    UpDown1->SetIncrement(1);
    UpDown1->SetWrap(false);
    UpDown1->SetArrowKeys(true);
    UpDown1->SetThousands(true);
    UpDown1->SetAssociate(Edit1);
    UpDown1->SetPosition(3);
    Edit1->setFocus();

    Bind(BitBtn1, &QPushButton::clicked, this, &TForm6::BitBtn1Click);
    Bind(BitBtn2, &QPushButton::clicked, this, &TForm6::BitBtn2Click);
}

TForm6::~TForm6() = default;

void TForm6::BitBtn1Click(TObject *)
{
    SlideInterval = UpDown1->Position();
    SetModalResult(mrOk);
}

void TForm6::BitBtn2Click(TObject *) { SetModalResult(mrCancel); }
