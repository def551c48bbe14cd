// Standard controls the programs use.
#pragma once

#include <QListView>

// The play list's list box: items are exact byte strings, shown decoded.
class TListBox : public QListView
{
    Q_OBJECT
public:
    explicit TListBox(QWidget *parent = nullptr);
};
