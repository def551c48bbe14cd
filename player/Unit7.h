#pragma once

#include "Forms.h"

class TForm7 : public TForm
{
    Q_OBJECT
public:
    explicit TForm7(QWidget *parent = nullptr);
    ~TForm7() override;
};

extern TForm7 *Form7;
