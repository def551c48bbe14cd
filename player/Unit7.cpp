#include "Unit7.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

#include "Dialogs.h"
#include "FileCtrl.h"
#include "FormDesign.h"
#include "Main.h"
#include "PlayListFile.h"
#include "StandardIcon.h"
#include "StdCtrls.h"
#include "TextFiles.h"
#include "ui_Unit7.h"

TForm7 *Form7 = nullptr;

namespace {

const QString kMask = QStringLiteral("*.bmp;*.jpg;*.jpeg;*.ico;*.dib;*.emf;*.wmf;*.avi;*.wav;*.mid;*.gif;*.mp3;*.mpeg;*.mp4");

bool IsEnterOrEsc(const QKeyEvent *key)
{
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Escape;
}

} // namespace

TForm7::TForm7(QWidget *parent) : TForm(parent), FUi(std::make_unique<Ui::TForm7>())
{
    FUi->setupUi(this);
    ApplyDesign(this, {bsDialog, poDesktopCenter});

    const std::pair<QPushButton *, QStyle::StandardPixmap> glyphs[] = {
        {FUi->BitBtn1, QStyle::SP_DialogOkButton}, {FUi->BitBtn2, QStyle::SP_DialogApplyButton},
        {FUi->BitBtn3, QStyle::SP_DialogOpenButton}, {FUi->BitBtn4, QStyle::SP_DialogSaveButton},
        {FUi->BitBtn5, QStyle::SP_DialogResetButton}, {FUi->BitBtn6, QStyle::SP_DialogCancelButton},
    };
    for (const auto &[button, glyph] : glyphs)
        button->setIcon(LazyStandardIcon(glyph));

    FUi->FileListBox1->SetMask(kMask);
    FUi->FileListBox1->SetShowGlyphs(true);
    FUi->FileListBox1->IncludeHidden = false;
    FUi->FilterComboBox1->SetFilter(QStringLiteral("Все поддерживаемые программой|") + kMask);
    FUi->FilterComboBox1->FileList = FUi->FileListBox1;
    FUi->DirectoryListBox1->SetDirLabel(FUi->Label1);
    FUi->DirectoryListBox1->SetFileList(FUi->FileListBox1);
    FUi->DriveComboBox1->SetDirList(FUi->DirectoryListBox1);

    OpenDialog1 = new TOpenDialog(this);
    OpenDialog1->setObjectName(QStringLiteral("OpenDialog1"));
    OpenDialog1->Title = QStringLiteral("Загрузить плей-лист");
    SaveDialog1 = new TSaveDialog(this);
    SaveDialog1->setObjectName(QStringLiteral("SaveDialog1"));
    SaveDialog1->Title = QStringLiteral("Сохранить плей-лист");
    for (TOpenDialog *dialog : {OpenDialog1, static_cast<TOpenDialog *>(SaveDialog1)}) {
        dialog->Filter = QStringLiteral("Стандартный плей-лист|*.txt");
        dialog->DefaultExt = QStringLiteral("txt");
        dialog->FileName = QStringLiteral("Список1");
    }

    // Enter and Esc: the memo takes Enter and ignores Esc, a button takes Enter, and
    // everywhere else both act as "Добавить в плей-лист".
    for (QWidget *control : std::initializer_list<QWidget *>{
             FUi->DriveComboBox1, FUi->DirectoryListBox1, FUi->FileListBox1, FUi->FilterComboBox1, FUi->Memo1,
             FUi->BitBtn1, FUi->BitBtn2, FUi->BitBtn3, FUi->BitBtn4, FUi->BitBtn5, FUi->BitBtn6})
        control->installEventFilter(this);

    OnShow = handler(&TForm7::FormShow);
    Bind(FUi->FileListBox1, &TFileListBox::DblClick, this, &TForm7::FileListBox1DblClick);
    const auto clicked = &QAbstractButton::clicked;
    Bind(FUi->BitBtn1, clicked, this, &TForm7::BitBtn1Click);
    Bind(FUi->BitBtn2, clicked, this, &TForm7::BitBtn2Click);
    Bind(FUi->BitBtn3, clicked, this, &TForm7::BitBtn3Click);
    Bind(FUi->BitBtn4, clicked, this, &TForm7::BitBtn4Click);
    Bind(FUi->BitBtn5, clicked, this, &TForm7::BitBtn5Click);
    Bind(FUi->BitBtn6, clicked, this, &TForm7::BitBtn6Click);
}

TForm7::~TForm7() = default;

void TForm7::FormShow(TObject *)
{
    if (!FShownBefore)
        FUi->BitBtn1->setFocus();
    FShownBefore = true;
}

bool TForm7::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return TForm::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    if (!IsEnterOrEsc(key))
        return false;
    const bool esc = key->key() == Qt::Key_Escape;
    if (watched == FUi->Memo1)
        return esc; // Enter starts a new line, Esc does nothing
    if (auto *button = qobject_cast<QPushButton *>(watched); button && !esc) {
        button->click();
        return true;
    }
    Dispatch([this] { BitBtn1Click(FUi->BitBtn1); });
    return true;
}

void TForm7::FileListBox1DblClick(TObject *)
{
    FUi->Memo1->Lines.Add(EncodeLocalText(FUi->FileListBox1->FileName()));
}

void TForm7::AppendToPlayList()
{
    const std::vector<std::string> lines = FUi->Memo1->Lines.All();
    TUpdateGuard update(MainForm->PlayList()->Items);
    for (const std::string &line : lines)
        MainForm->PlayList()->Items.Add(line);
}

void TForm7::BitBtn2Click(TObject *)
{
    AppendToPlayList();
}

void TForm7::BitBtn1Click(TObject *)
{
    AppendToPlayList();
    Close();
}

void TForm7::BitBtn3Click(TObject *)
{
    if (OpenDialog1->Execute())
        FUi->Memo1->SetText(MemoTextFromFile(ReadFileBytes(OpenDialog1->FileName)));
}

void TForm7::BitBtn4Click(TObject *)
{
    if (SaveDialog1->Execute())
        WriteFileBytes(SaveDialog1->FileName, FUi->Memo1->Text());
}

void TForm7::BitBtn5Click(TObject *)
{
    FUi->Memo1->Clear();
}

void TForm7::BitBtn6Click(TObject *)
{
    Close();
}
