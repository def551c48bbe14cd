#pragma once

#include "Forms.h"

class TForm6 : public TForm
{
    Q_OBJECT
public:
    explicit TForm6(QWidget *parent = nullptr);
    ~TForm6() override;
};

extern TForm6 *Form6;
