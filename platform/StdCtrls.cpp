#include "StdCtrls.h"

TListBox::TListBox(QWidget *parent) : QListView(parent) {}
