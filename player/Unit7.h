// The play list master: builds a list of paths from a folder and appends it to the play list.
#pragma once

#include <memory>

#include "Forms.h"

class TOpenDialog;
class TSaveDialog;
namespace Ui {
class TForm7;
}

class TForm7 : public TForm
{
    Q_OBJECT
public:
    explicit TForm7(QWidget *parent = nullptr);
    ~TForm7() override;

    void FileListBox1DblClick(TObject *Sender);
    void BitBtn1Click(TObject *Sender);
    void BitBtn2Click(TObject *Sender);
    void BitBtn3Click(TObject *Sender);
    void BitBtn4Click(TObject *Sender);
    void BitBtn5Click(TObject *Sender);
    void BitBtn6Click(TObject *Sender);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FormShow(TObject *Sender);
    void AppendToPlayList();

    std::unique_ptr<Ui::TForm7> FUi;
    TOpenDialog *OpenDialog1 = nullptr;
    TSaveDialog *SaveDialog1 = nullptr;
    bool FShownBefore = false;
};

extern TForm7 *Form7;
