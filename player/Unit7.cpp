#include "Unit7.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

#include "Dialogs.h"
#include "FileCtrl.h"
#include "Main.h"
#include "PlayListFile.h"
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
    SetCaption(QStringLiteral("Мастер плей-листов"));
    SetBorderStyle(bsDialog);
    SetPosition(poDesktopCenter);
    SetClientWidth(441);
    SetClientHeight(480);

    // Arial, 11 pixels, blue; the two lower buttons 13 pixels.
    QFont face(QStringLiteral("Arial"));
    face.setPixelSize(11);
    setFont(face);
    QPalette blue = FUi->centralwidget->palette();
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        blue.setColor(role, Qt::blue);
    FUi->centralwidget->setPalette(blue);
    face.setPixelSize(13);
    FUi->BitBtn1->setFont(face);
    FUi->BitBtn6->setFont(face);

    DriveComboBox1 = FUi->DriveComboBox1;
    DirectoryListBox1 = FUi->DirectoryListBox1;
    Label1 = FUi->Label1;
    FileListBox1 = FUi->FileListBox1;
    FilterComboBox1 = FUi->FilterComboBox1;
    Memo1 = FUi->Memo1;
    BitBtn1 = FUi->BitBtn1;
    BitBtn2 = FUi->BitBtn2;
    BitBtn3 = FUi->BitBtn3;
    BitBtn4 = FUi->BitBtn4;
    BitBtn5 = FUi->BitBtn5;
    BitBtn6 = FUi->BitBtn6;

    const std::pair<QPushButton *, QStyle::StandardPixmap> glyphs[] = {
        {BitBtn1, QStyle::SP_DialogOkButton}, {BitBtn2, QStyle::SP_DialogApplyButton},
        {BitBtn3, QStyle::SP_DialogOpenButton}, {BitBtn4, QStyle::SP_DialogSaveButton},
        {BitBtn5, QStyle::SP_DialogResetButton}, {BitBtn6, QStyle::SP_DialogCancelButton},
    };
    for (const auto &[button, glyph] : glyphs) {
        button->setIcon(style()->standardIcon(glyph));
        button->setAutoDefault(true); // Enter presses a focused button
    }
    BitBtn1->setDefault(true);

    FileListBox1->SetMask(kMask);
    FileListBox1->SetShowGlyphs(true);
    FileListBox1->IncludeHidden = false;
    FilterComboBox1->SetFilter(QStringLiteral("Все поддерживаемые программой|") + kMask);
    FilterComboBox1->FileList = FileListBox1;
    DirectoryListBox1->SetDirLabel(Label1);
    DirectoryListBox1->SetFileList(FileListBox1);
    DriveComboBox1->SetDirList(DirectoryListBox1);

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
    for (QWidget *control : std::initializer_list<QWidget *>{DriveComboBox1, DirectoryListBox1, FileListBox1,
                                                             FilterComboBox1, Memo1, BitBtn1, BitBtn2, BitBtn3,
                                                             BitBtn4, BitBtn5, BitBtn6})
        control->installEventFilter(this);

    OnShow = handler(&TForm7::FormShow);
    Bind(FileListBox1, &TFileListBox::DblClick, this, &TForm7::FileListBox1DblClick);
    const auto clicked = &QAbstractButton::clicked;
    Bind(BitBtn1, clicked, this, &TForm7::BitBtn1Click);
    Bind(BitBtn2, clicked, this, &TForm7::BitBtn2Click);
    Bind(BitBtn3, clicked, this, &TForm7::BitBtn3Click);
    Bind(BitBtn4, clicked, this, &TForm7::BitBtn4Click);
    Bind(BitBtn5, clicked, this, &TForm7::BitBtn5Click);
    Bind(BitBtn6, clicked, this, &TForm7::BitBtn6Click);
}

TForm7::~TForm7() = default;

void TForm7::FormShow(TObject *)
{
    if (!FShownBefore)
        BitBtn1->setFocus();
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
    if (watched == Memo1)
        return esc; // Enter starts a new line, Esc does nothing
    if (auto *button = qobject_cast<QPushButton *>(watched); button && !esc) {
        button->click();
        return true;
    }
    Dispatch([this] { BitBtn1Click(BitBtn1); });
    return true;
}

void TForm7::FileListBox1DblClick(TObject *)
{
    Memo1->Lines.Add(EncodeLocalText(FileListBox1->FileName()));
}

void TForm7::AppendToPlayList()
{
    const std::vector<std::string> lines = Memo1->Lines.All();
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
        Memo1->SetText(MemoTextFromFile(ReadFileBytes(OpenDialog1->FileName)));
}

void TForm7::BitBtn4Click(TObject *)
{
    if (SaveDialog1->Execute())
        WriteFileBytes(SaveDialog1->FileName, Memo1->Text());
}

void TForm7::BitBtn5Click(TObject *)
{
    Memo1->Clear();
}

void TForm7::BitBtn6Click(TObject *)
{
    Close();
}
