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
#include "FormDesign.h"
#include "Spin.h"
#include "TextFiles.h"
#include "Unit1.h"
#include "ui_MainUnit.h"

TMainForm *MainForm = nullptr;

namespace {

constexpr qsizetype kMaxExtension = 255; // characters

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
    ApplyDesign(this, {bsSingle, poScreenCenter});
    // Each label takes the size of its text in its font.
    for (QLabel *label : {FUi->Label1, FUi->Label5, FUi->Label3, FUi->Label4, FUi->Label2})
        label->adjustSize();

    FUi->SpinEdit1->SetMinValue(0);
    FUi->SpinEdit1->SetMaxValue(10);
    FUi->SpinEdit1->SetValue(3);

    FUi->FileList->IncludeHidden = true;
    FUi->FileList->SetShowGlyphs(false);
    FUi->FileList->SetMask(FUi->MaskEdit->text());
    FUi->Directory->SetFileList(FUi->FileList);
    FUi->Drive->SetDirList(FUi->Directory);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    N1 = PopupMenu1->addAction(QStringLiteral("О программе"));
    N1->setObjectName(QStringLiteral("N1"));
    N2 = PopupMenu1->addSeparator();
    N2->setObjectName(QStringLiteral("N2"));
    N3 = PopupMenu1->addAction(QStringLiteral("Выход"));
    N3->setObjectName(QStringLiteral("N3"));

    FUi->Edit1->installEventFilter(this);
    FUi->Edit2->installEventFilter(this);

    OnShow = handler(&TMainForm::FormShow);
    Bind(FUi->MaskEdit, &QLineEdit::textChanged, this, &TMainForm::MaskEditChange);
    Bind(FUi->StartButton, &QAbstractButton::clicked, this, &TMainForm::StartButtonClick);
    Bind(N1, &QAction::triggered, this, &TMainForm::N1Click);
    Bind(N3, &QAction::triggered, this, &TMainForm::N3Click);
}

TMainForm::~TMainForm() = default;

void TMainForm::FormShow(TObject *)
{
    FUi->StartButton->setFocus();
}

bool TMainForm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && (watched == FUi->Edit1 || watched == FUi->Edit2)) {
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
    FUi->FileList->SetMask(FUi->MaskEdit->text());
}

void TMainForm::Edit1KeyPress(TObject *, QChar &Key)
{
    if (RefusedInName(Key))
        Key = QChar();
}

void TMainForm::StartButtonClick(TObject *)
{
    const int n = FUi->FileList->Count();
    QStringList names;
    names.reserve(n);
    for (int i = 0; i < n; ++i)
        names << FUi->FileList->Strings(i);
    // The field brings its value into the range when it loses the focus, which a click
    // does first; held here too so that no other way can ask for a huge padding.
    const int digits = std::clamp(FUi->SpinEdit1->Value(), FUi->SpinEdit1->MinValue(), FUi->SpinEdit1->MaxValue());
    RenameFiles(names, FUi->Edit1->text(), FUi->Edit2->text(), digits);
    FUi->FileList->Update();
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
