// The interval dialog: sets the seconds between slides.
#pragma once

#include <memory>

#include "Forms.h"

class QLineEdit;
class TBitBtn;
class TUpDown;
namespace Ui {
class TForm6;
}

class TForm6 : public TForm
{
    Q_OBJECT
public:
    explicit TForm6(QWidget *parent = nullptr);
    ~TForm6() override;

    QLineEdit *Edit1;
    TUpDown *UpDown1;
    TBitBtn *BitBtn1;
    TBitBtn *BitBtn2;

    void BitBtn1Click(TObject *Sender);
    void BitBtn2Click(TObject *Sender);

    Ui::TForm6 *ui() const { return FUi.get(); }

private:
    std::unique_ptr<Ui::TForm6> FUi;
};

extern TForm6 *Form6;
