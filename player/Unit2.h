// The help window.
#pragma once

#include <memory>

#include "Forms.h"

namespace Ui {
class TForm2;
}

class TForm2 : public TForm
{
    Q_OBJECT
public:
    explicit TForm2(QWidget *parent = nullptr);
    ~TForm2() override;

    void FormShow(TObject *Sender);
    void FormClose(TObject *Sender, TCloseAction &Action);

private:
    std::unique_ptr<Ui::TForm2> FUi;
};

extern TForm2 *Form2;
