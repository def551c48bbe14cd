#include "Unit3.h"

#include <QLabel>

#include "FormDesign.h"
#include "Unit1.h"
#include "ui_Unit3.h"

TForm3 *Form3 = nullptr;

TForm3::TForm3(QWidget *parent) : TForm(parent), FUi(std::make_unique<Ui::TForm3>())
{
    FUi->setupUi(this);
    ApplyDesign(this, {bsDialog, poDesktopCenter});

    const std::pair<QLabel *, const char *> texts[] = {
        {FUi->Label1, KestrovaLinks::AuthorSiteText}, {FUi->Label2, KestrovaLinks::SearchPortalText},
        {FUi->Label3, KestrovaLinks::CompanyText}, {FUi->Label4, KestrovaLinks::PortalPageText}};
    for (const auto &[label, text] : texts)
        label->setText(QString::fromUtf8(text));
    SetLabelClick(FUi->Label1, [this] { Label1Click(FUi->Label1); });
    SetLabelClick(FUi->Label2, [this] { Label2Click(FUi->Label2); });
    SetLabelClick(FUi->Label3, [this] { Label3Click(FUi->Label3); });
    SetLabelClick(FUi->Label4, [this] { Label4Click(FUi->Label4); });
}

TForm3::~TForm3() = default;

void TForm3::Label1Click(TObject *) { OpenLink(KestrovaLinks::AuthorSite); }
void TForm3::Label2Click(TObject *) { OpenLink(KestrovaLinks::SearchPortal); }
void TForm3::Label3Click(TObject *) { OpenLink(KestrovaLinks::Company); }
void TForm3::Label4Click(TObject *) { OpenLink(KestrovaLinks::PortalPage); }
