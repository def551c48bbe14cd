#pragma once

#include "Forms.h"

class TNTCursor : public TDataModule
{
    Q_OBJECT
public:
    explicit TNTCursor(QObject *parent = nullptr);
    ~TNTCursor() override;

    // Starts or stops the animated cursor.
    void start(bool Value);
};

extern TNTCursor *NTCursor;
