#include "Unit1.h"

#include <QLabel>
#include <QPixmap>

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
    SetCaption(QStringLiteral("О программе"));
    SetBorderStyle(bsDialog);
    SetPosition(poScreenCenter);
    SetClientWidth(268);
    SetClientHeight(87);

    QFont face(QStringLiteral("Arial"));
    face.setPixelSize(13);
    setFont(face);
    QPalette navy = FUi->centralwidget->palette();
    navy.setColor(QPalette::WindowText, QColor(0, 0, 128));
    FUi->centralwidget->setPalette(navy);
    FUi->Image1->setPixmap(QovarinIcon().pixmap(32, 32));
}

TForm1::~TForm1() = default;
