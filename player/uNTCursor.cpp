#include "uNTCursor.h"

TNTCursor *NTCursor = nullptr;

TNTCursor::TNTCursor(QObject *parent) : TDataModule(parent) {}

TNTCursor::~TNTCursor() = default;

void TNTCursor::start(bool) {}
