#pragma once

#include "Forms.h"

class TAboutBox1 : public TForm
{
    Q_OBJECT
public:
    explicit TAboutBox1(QWidget *parent = nullptr);
    ~TAboutBox1() override;
};

extern TAboutBox1 *AboutBox1;
