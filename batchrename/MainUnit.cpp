#include "MainUnit.h"

#include <algorithm>

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include "FileCtrl.h"
#include "FileSystem.h"
#include "Spin.h"
#include "TextFiles.h"
#include "Unit1.h"
#include "ui_MainUnit.h"

TMainForm *MainForm = nullptr;

namespace {

constexpr qsizetype kMaxExtension = 255; // characters

QFont ArialFont(int pixels)
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(pixels);
    return font;
}

void SetTextColor(QWidget *widget, const QColor &color)
{
    QPalette palette = widget->palette();
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        palette.setColor(role, color);
    widget->setPalette(palette);
}

// The characters a name field refuses when typed: " + , ; < = > [ \ ] |
bool RefusedInName(QChar key)
{
    return QStringLiteral("\"+,;<=>[\\]|").contains(key);
}

} // namespace

QString ExtensionOf(const QString &name)
{
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot < 0)
        return {};
    return name.mid(dot + 1, kMaxExtension);
}

QString NewName(const QString &oldName, int index, const QString &prefix, const QString &suffix, int digits)
{
    QString number = QString::number(qint64(index) + 1);
    if (number.size() < digits)
        number.prepend(QString(digits - number.size(), QLatin1Char('0')));
    QString name = prefix + number + suffix;
    if (oldName.contains(QLatin1Char('.')))
        name += QLatin1Char('.') + ExtensionOf(oldName);
    return name;
}

int RenameFiles(const QStringList &names, const QString &prefix, const QString &suffix, int digits)
{
    int renamed = 0;
    for (qsizetype i = 0; i < names.size(); ++i) {
        // The list hands out the exact bytes of each name, so that every name can be renamed.
        const std::string oldName = EncodeLocalText(names[i]);
        const std::string newName = EncodeLocalText(NewName(names[i], int(i), prefix, suffix, digits));
        if (MoveFileA(oldName.c_str(), newName.c_str()))
            ++renamed;
    }
    return renamed;
}

TMainForm::TMainForm(QWidget *parent) : TForm(parent), FUi(std::make_unique<Ui::TMainForm>())
{
    FUi->setupUi(this);
    SetCaption(QStringLiteral("Qovarin  Версия 2.0"));
    SetBorderStyle(bsSingle);
    SetPosition(poScreenCenter);
    SetClientWidth(391);
    SetClientHeight(336);

    Drive = FUi->Drive;
    Label1 = FUi->Label1;
    MaskEdit = FUi->MaskEdit;
    Directory = FUi->Directory;
    FileList = FUi->FileList;
    Label5 = FUi->Label5;
    Bevel1 = FUi->Bevel1;
    Label3 = FUi->Label3;
    Edit1 = FUi->Edit1;
    Label4 = FUi->Label4;
    Edit2 = FUi->Edit2;
    Label2 = FUi->Label2;
    SpinEdit1 = FUi->SpinEdit1;
    StartButton = FUi->StartButton;

    // Arial 15 pixels in blue for the window; the file controls MS Sans Serif 11 in navy;
    // the naming controls black Arial, fields 13 and labels and button 15 pixels.
    setFont(ArialFont(15));
    SetTextColor(FUi->centralwidget, Qt::blue);
    QFont sansSerif(QStringLiteral("MS Sans Serif"));
    sansSerif.setPixelSize(11);
    for (QWidget *control : std::initializer_list<QWidget *>{Drive, MaskEdit, Directory, FileList}) {
        control->setFont(sansSerif);
        SetTextColor(control, QColor(0, 0, 128));
    }
    for (QWidget *control : std::initializer_list<QWidget *>{Edit1, Edit2, SpinEdit1}) {
        control->setFont(ArialFont(13));
        SetTextColor(control, Qt::black);
    }
    for (QWidget *control : std::initializer_list<QWidget *>{Label3, Label4, Label2, StartButton}) {
        control->setFont(ArialFont(15));
        SetTextColor(control, Qt::black);
    }
    for (QLabel *label : {Label1, Label5, Label3, Label4, Label2})
        label->adjustSize();

    SpinEdit1->SetMinValue(0);
    SpinEdit1->SetMaxValue(10);
    SpinEdit1->SetValue(3);
    StartButton->setAutoDefault(true); // Enter presses it when it has the focus

    FileList->IncludeHidden = true;
    FileList->SetShowGlyphs(false);
    FileList->SetMask(MaskEdit->text());
    Directory->SetFileList(FileList);
    Drive->SetDirList(Directory);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    N1 = PopupMenu1->addAction(QStringLiteral("О программе"));
    N1->setObjectName(QStringLiteral("N1"));
    N2 = PopupMenu1->addSeparator();
    N2->setObjectName(QStringLiteral("N2"));
    N3 = PopupMenu1->addAction(QStringLiteral("Выход"));
    N3->setObjectName(QStringLiteral("N3"));

    Edit1->installEventFilter(this);
    Edit2->installEventFilter(this);

    OnShow = handler(&TMainForm::FormShow);
    Bind(MaskEdit, &QLineEdit::textChanged, this, &TMainForm::MaskEditChange);
    Bind(StartButton, &QAbstractButton::clicked, this, &TMainForm::StartButtonClick);
    Bind(N1, &QAction::triggered, this, &TMainForm::N1Click);
    Bind(N3, &QAction::triggered, this, &TMainForm::N3Click);
}

TMainForm::~TMainForm() = default;

void TMainForm::FormShow(TObject *)
{
    StartButton->setFocus();
}

bool TMainForm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && (watched == Edit1 || watched == Edit2)) {
        const QString text = static_cast<QKeyEvent *>(event)->text();
        if (text.size() == 1) {
            QChar key = text[0];
            Dispatch([&] { Edit1KeyPress(watched, key); });
            return key.isNull();
        }
    }
    return TForm::eventFilter(watched, event);
}

void TMainForm::contextMenuEvent(QContextMenuEvent *event)
{
    PopupMenu1->popup(event->globalPos());
}

void TMainForm::MaskEditChange(TObject *)
{
    FileList->SetMask(MaskEdit->text());
}

void TMainForm::Edit1KeyPress(TObject *, QChar &Key)
{
    if (RefusedInName(Key))
        Key = QChar();
}

void TMainForm::StartButtonClick(TObject *)
{
    const int n = FileList->Count();
    QStringList names;
    names.reserve(n);
    for (int i = 0; i < n; ++i)
        names << FileList->Strings(i);
    // The field brings its value into the range when it loses the focus, which a click
    // does first; held here too so that no other way can ask for a huge padding.
    const int digits = std::clamp(SpinEdit1->Value(), SpinEdit1->MinValue(), SpinEdit1->MaxValue());
    RenameFiles(names, Edit1->text(), Edit2->text(), digits);
    FileList->Update();
}

void TMainForm::N1Click(TObject *)
{
    Form1->Show();
    Form1->raise();
    Form1->activateWindow();
}

void TMainForm::N3Click(TObject *)
{
    Close();
}
