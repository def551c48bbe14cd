#include "Unit3.h"

#include <QLabel>

#include "Unit1.h"
#include "ui_Unit3.h"

TForm3 *Form3 = nullptr;

TForm3::TForm3(QWidget *parent) : TForm(parent), FUi(std::make_unique<Ui::TForm3>())
{
    FUi->setupUi(this);
    SetCaption(QStringLiteral("Ссылки"));
    SetBorderStyle(bsDialog);
    SetPosition(poDesktopCenter);
    SetClientWidth(198);
    SetClientHeight(87);
    Label1 = FUi->Label1;
    Label2 = FUi->Label2;
    Label3 = FUi->Label3;
    Label4 = FUi->Label4;

    QFont windowFont(QStringLiteral("MS Sans Serif"));
    windowFont.setPixelSize(16);
    windowFont.setBold(true);
    FUi->centralwidget->setFont(windowFont);
    QFont link(QStringLiteral("Arial"));
    link.setPixelSize(16);
    link.setBold(true);
    QPalette blue = FUi->centralwidget->palette();
    blue.setColor(QPalette::WindowText, Qt::blue);
    FUi->centralwidget->setPalette(blue);

    const std::pair<QLabel *, const char *> texts[] = {
        {Label1, KestrovaLinks::AuthorSiteText}, {Label2, KestrovaLinks::SearchPortalText},
        {Label3, KestrovaLinks::CompanyText}, {Label4, KestrovaLinks::PortalPageText}};
    for (const auto &[label, text] : texts) {
        label->setFont(link);
        label->setText(QString::fromUtf8(text));
    }
    SetLabelClick(Label1, [this] { Label1Click(Label1); });
    SetLabelClick(Label2, [this] { Label2Click(Label2); });
    SetLabelClick(Label3, [this] { Label3Click(Label3); });
    SetLabelClick(Label4, [this] { Label4Click(Label4); });
}

TForm3::~TForm3() = default;

void TForm3::Label1Click(TObject *) { OpenLink(KestrovaLinks::AuthorSite); }
void TForm3::Label2Click(TObject *) { OpenLink(KestrovaLinks::SearchPortal); }
void TForm3::Label3Click(TObject *) { OpenLink(KestrovaLinks::Company); }
void TForm3::Label4Click(TObject *) { OpenLink(KestrovaLinks::PortalPage); }
