// The renaming window: pick a folder and a mask, then give every listed file a new name.
#pragma once

#include <memory>

#include <QString>
#include <QStringList>

#include "Forms.h"

class QAction;
class QMenu;
namespace Ui {
class TMainForm;
}

// The text after the last "." of the name (at most 255 characters), or empty text when
// the name has no ".".
QString ExtensionOf(const QString &name);

// The new name of the entry at `index` of the list (counted from 0): the prefix, the
// number index + 1 with "0" in front up to `digits` digits (never cut), the suffix, and
// "." with the old name's extension when the old name has a ".".
QString NewName(const QString &oldName, int index, const QString &prefix, const QString &suffix, int digits);

// Gives each name of the list, taken relative to the current directory, its new name in
// list order. A rename that fails (the new name exists, the file is gone, the name is no
// valid file name) is skipped; no file is ever replaced. Returns the number renamed.
int RenameFiles(const QStringList &names, const QString &prefix, const QString &suffix, int digits);

class TMainForm : public TForm
{
    Q_OBJECT
public:
    explicit TMainForm(QWidget *parent = nullptr);
    ~TMainForm() override;

    void MaskEditChange(TObject *Sender);
    // Swallows the characters no file name may hold (Key set to 0).
    void Edit1KeyPress(TObject *Sender, QChar &Key);
    void StartButtonClick(TObject *Sender);
    void N1Click(TObject *Sender);
    void N3Click(TObject *Sender);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void FormShow(TObject *Sender);
    std::unique_ptr<Ui::TMainForm> FUi;
    // The pop-up menu: a .ui makes a free menu of a main window its central widget.
    QMenu *PopupMenu1 = nullptr;
    QAction *N1 = nullptr;
    QAction *N2 = nullptr;
    QAction *N3 = nullptr;
};

extern TMainForm *MainForm;
