#include "Unit6.h"

#include <QLineEdit>

#include "Buttons.h"
#include "ComCtrls.h"
#include "FormDesign.h"
#include "Main.h"
#include "StandardIcon.h"
#include "ui_Unit6.h"

TForm6 *Form6 = nullptr;

TForm6::TForm6(QWidget *parent) : TForm(parent), FUi(std::make_unique<Ui::TForm6>())
{
    FUi->setupUi(this);
    ApplyDesign(this, {bsDialog, poDesktopCenter});

    FUi->BitBtn1->setIcon(LazyStandardIcon(QStyle::SP_DialogOkButton));
    FUi->BitBtn2->setIcon(LazyStandardIcon(QStyle::SP_DialogCancelButton));
    FUi->BitBtn1->SetDefault(true);
    FUi->BitBtn2->SetCancel(true);

    FUi->UpDown1->SetMin(0);
    FUi->UpDown1->SetMax(10000);
    FUi->UpDown1->SetIncrement(1);
    FUi->UpDown1->SetWrap(false);
    FUi->UpDown1->SetArrowKeys(true);
    FUi->UpDown1->SetThousands(true);
    FUi->UpDown1->SetAssociate(FUi->Edit1);
    FUi->UpDown1->SetPosition(3);
    FUi->Edit1->setFocus();

    Bind(FUi->BitBtn1, &QPushButton::clicked, this, &TForm6::BitBtn1Click);
    Bind(FUi->BitBtn2, &QPushButton::clicked, this, &TForm6::BitBtn2Click);
}

TForm6::~TForm6() = default;

void TForm6::BitBtn1Click(TObject *)
{
    SlideInterval = FUi->UpDown1->Position();
    SetModalResult(mrOk);
}

void TForm6::BitBtn2Click(TObject *) { SetModalResult(mrCancel); }
