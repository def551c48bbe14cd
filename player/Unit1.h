// The about box, and what the information windows share: the program's icon, the
// author's addresses and clickable labels.
#pragma once

#include <functional>
#include <memory>

#include <QIcon>

#include "Forms.h"

class QLabel;
namespace Ui {
class TAboutBox1;
}

// Settings of the build: the author and the addresses the information windows open.
namespace KestrovaLinks {
inline constexpr char AuthorName[] = "Команда Kestrova";
inline constexpr char AuthorSiteText[] = "kestrova.example.org";
inline constexpr char AuthorSite[] = "https://kestrova.example.org/";
inline constexpr char AuthorMailText[] = "author@example.org";
inline constexpr char AuthorMail[] = "mailto:author@example.org";
inline constexpr char SearchPortalText[] = "www.yandex.ru";
inline constexpr char SearchPortal[] = "https://www.yandex.ru/";
inline constexpr char CompanyText[] = "www.qt.io";
inline constexpr char Company[] = "https://www.qt.io/";
inline constexpr char PortalPageText[] = "github.com/explore";
inline constexpr char PortalPage[] = "https://github.com/explore?ref=kestrova";
} // namespace KestrovaLinks

// Registers the program's pictures (icon, still picture); any number of calls.
void InitProgramResources();
// The program's icon (drawn at 32 x 32 and the usual larger sizes).
QIcon ProgramIcon();
// The 32 x 32 picture of the program's icon.
QPixmap ProgramIconPicture();

// A label's OnClick: the left button pressed and released over it; entered through the
// standard error box's dispatcher.
void SetLabelClick(QLabel *label, std::function<void()> handler);

// Opens a fixed link through the shell, parented by the application's main window.
void OpenLink(const char *link);

class TAboutBox1 : public TForm
{
    Q_OBJECT
public:
    explicit TAboutBox1(QWidget *parent = nullptr);
    ~TAboutBox1() override;

    void FormShow(TObject *Sender);
    void FormClose(TObject *Sender, TCloseAction &Action);
    void Label8Click(TObject *Sender);
    void Label10Click(TObject *Sender);

private:
    std::unique_ptr<Ui::TAboutBox1> FUi;
};

extern TAboutBox1 *AboutBox1;
