#include "Unit2.h"

#include <QLabel>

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
    SetCaption(QStringLiteral("Справка"));
    SetBorderStyle(bsDialog);
    SetBounds(330, 241, 436, 127);
    SetClientWidth(436);
    SetClientHeight(127);
    Image1 = FUi->Image1;
    Label1 = FUi->Label1;
    Memo1 = FUi->Memo1;

    QFont windowFont(QStringLiteral("MS Sans Serif"));
    windowFont.setPixelSize(11);
    FUi->centralwidget->setFont(windowFont);

    Image1->setPixmap(ProgramIconPicture());

    QFont title(QStringLiteral("Arial"));
    title.setPixelSize(29);
    title.setBold(true);
    title.setItalic(true);
    Label1->setFont(title);
    QPalette blue = Label1->palette();
    blue.setColor(QPalette::WindowText, Qt::blue);
    Label1->setPalette(blue);

    // Navy on the tool tips' yellow, 19 pixels, along the bottom edge; it stays editable.
    QFont text(QStringLiteral("Arial"));
    text.setPixelSize(19);
    Memo1->setFont(text);
    QPalette memo = Memo1->palette();
    memo.setColor(QPalette::Base, QColor(0xFF, 0xFF, 0xE1));
    memo.setColor(QPalette::Text, QColor(0, 0, 0x80));
    Memo1->setPalette(memo);
    // The text wraps, so only the vertical scroll bar is there.
    Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    SetAlign(Memo1, alBottom);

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
