// The about box of the renaming tool.
#pragma once

#include <memory>

#include <QIcon>

#include "Forms.h"

namespace Ui {
class TForm1;
}

class TForm1 : public TForm
{
    Q_OBJECT
public:
    explicit TForm1(QWidget *parent = nullptr);
    ~TForm1() override;

private:
    std::unique_ptr<Ui::TForm1> FUi;
};

// The program's icon (the main window's and the about box's picture).
QIcon QovarinIcon();

extern TForm1 *Form1;
