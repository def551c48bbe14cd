// The links window.
#pragma once

#include <memory>

#include "Forms.h"

namespace Ui {
class TForm3;
}

class TForm3 : public TForm
{
    Q_OBJECT
public:
    explicit TForm3(QWidget *parent = nullptr);
    ~TForm3() override;

    void Label1Click(TObject *Sender);
    void Label2Click(TObject *Sender);
    void Label3Click(TObject *Sender);
    void Label4Click(TObject *Sender);

private:
    std::unique_ptr<Ui::TForm3> FUi;
};

extern TForm3 *Form3;
