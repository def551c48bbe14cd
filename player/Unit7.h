// The play list master: builds a list of paths from a folder and appends it to the play list.
#pragma once

#include <memory>

#include "Forms.h"

class QLabel;
class QPushButton;
class TDirectoryListBox;
class TDriveComboBox;
class TFileListBox;
class TFilterComboBox;
class TMemo;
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

    TDriveComboBox *DriveComboBox1;
    TDirectoryListBox *DirectoryListBox1;
    QLabel *Label1;
    TFileListBox *FileListBox1;
    TFilterComboBox *FilterComboBox1;
    TMemo *Memo1;
    QPushButton *BitBtn1;
    QPushButton *BitBtn2;
    QPushButton *BitBtn3;
    QPushButton *BitBtn4;
    QPushButton *BitBtn5;
    QPushButton *BitBtn6;
    TOpenDialog *OpenDialog1;
    TSaveDialog *SaveDialog1;

    void FileListBox1DblClick(TObject *Sender);
    void BitBtn1Click(TObject *Sender);
    void BitBtn2Click(TObject *Sender);
    void BitBtn3Click(TObject *Sender);
    void BitBtn4Click(TObject *Sender);
    void BitBtn5Click(TObject *Sender);
    void BitBtn6Click(TObject *Sender);

    Ui::TForm7 *ui() const { return FUi.get(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FormShow(TObject *Sender);
    void AppendToPlayList();

    std::unique_ptr<Ui::TForm7> FUi;
    bool FShownBefore = false;
};

extern TForm7 *Form7;
