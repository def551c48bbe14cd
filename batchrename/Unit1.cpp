#include "Unit1.h"

#include <QLabel>
#include <QPixmap>

#include "FormDesign.h"
#include "ui_Unit1.h"

TForm1 *Form1 = nullptr;

QIcon QovarinIcon()
{
    // The picture lives in a static library, so its resource is registered by hand.
    static const bool registered = [] {
        Q_INIT_RESOURCE(qovarin);
        return true;
    }();
    Q_UNUSED(registered);
    return QIcon(QStringLiteral(":/qovarin/qovarin.png"));
}

TForm1::TForm1(QWidget *parent) : TForm(parent), FUi(std::make_unique<Ui::TForm1>())
{
    FUi->setupUi(this);
    ApplyDesign(this, {bsDialog, poScreenCenter});
    FUi->Image1->setPixmap(QovarinIcon().pixmap(32, 32));
}

TForm1::~TForm1() = default;
