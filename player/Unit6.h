// The interval dialog: sets the seconds between slides.
#pragma once

#include <memory>

#include "Forms.h"

namespace Ui {
class TForm6;
}

class TForm6 : public TForm
{
    Q_OBJECT
public:
    explicit TForm6(QWidget *parent = nullptr);
    ~TForm6() override;

    void BitBtn1Click(TObject *Sender);
    void BitBtn2Click(TObject *Sender);

private:
    std::unique_ptr<Ui::TForm6> FUi;
};

extern TForm6 *Form6;
