#include "Unit2.h"

#include <QLabel>

#include "FormDesign.h"
#include "StdCtrls.h"
#include "Unit1.h"
#include "Windows.h"
#include "ui_Unit2.h"

TForm2 *Form2 = nullptr;

namespace {
constexpr unsigned kAnimationTime = 200; // milliseconds
}

TForm2::TForm2(QWidget *parent) : TForm(parent), FUi(std::make_unique<Ui::TForm2>())
{
    FUi->setupUi(this);
    ApplyDesign(this, {bsDialog, poDesigned, 330, 241});
    // The memo lies along the bottom edge, by the platform's alignment.
    SetAlign(FUi->Memo1, alBottom);

    FUi->Image1->setPixmap(ProgramIconPicture());

    OnShow = handler(&TForm2::FormShow);
    OnClose = [this](TObject *sender, TCloseAction &action) { FormClose(sender, action); };
}

TForm2::~TForm2() = default;

void TForm2::FormShow(TObject *)
{
    AnimateWindow(this, kAnimationTime, AW_ACTIVATE | AW_VER_NEGATIVE);
}

void TForm2::FormClose(TObject *, TCloseAction &)
{
    AnimateWindow(this, kAnimationTime, AW_HIDE | AW_VER_POSITIVE);
}
