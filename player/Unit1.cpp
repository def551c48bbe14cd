#include "Unit1.h"

#include <algorithm>
#include <map>

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QSvgRenderer>

#include "FormDesign.h"
#include "ShellAPI.h"
#include "Windows.h"
#include "ui_Unit1.h"

TAboutBox1 *AboutBox1 = nullptr;

namespace {

constexpr unsigned kAnimationTime = 200; // milliseconds

// The program's picture in each size it is shown, drawn once from its SVG.
const std::map<int, QImage> &IconImages()
{
    static const std::map<int, QImage> images = [] {
        InitProgramResources();
        QSvgRenderer svg(QStringLiteral(":/kestrova/kestrova.svg"));
        std::map<int, QImage> drawn;
        for (int size : {16, 32, 48, 64, 128}) {
            QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
            QPainter painter(&image);
            svg.render(&painter);
            painter.end();
            drawn.emplace(size, image);
        }
        return drawn;
    }();
    return images;
}

class LabelClick : public QObject
{
public:
    LabelClick(QLabel *label, std::function<void()> handler) : QObject(label), FHandler(std::move(handler))
    {
        label->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *label = static_cast<QLabel *>(watched);
        if (event->type() == QEvent::MouseButtonPress) {
            FPressed = static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton;
        } else if (event->type() == QEvent::MouseButtonRelease) {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            const bool click = FPressed && mouse->button() == Qt::LeftButton
                               && label->rect().contains(mouse->position().toPoint());
            FPressed = false;
            if (click)
                Dispatch([&] { FHandler(); });
        }
        return false;
    }

private:
    std::function<void()> FHandler;
    bool FPressed = false;
};

} // namespace

void InitProgramResources()
{
    // The resources live in a static library: register them before the first use.
    Q_INIT_RESOURCE(kestrova);
}

QIcon ProgramIcon()
{
    QIcon icon;
    for (const auto &[size, image] : IconImages())
        icon.addPixmap(QPixmap::fromImage(image));
    return icon;
}

QPixmap ProgramIconPicture() { return QPixmap::fromImage(IconImages().at(32)); }

void SetLabelClick(QLabel *label, std::function<void()> handler)
{
    // The label takes the width of its text, so that only the text answers a click.
    const int width = std::max(label->sizeHint().width(), label->fontMetrics().horizontalAdvance(label->text()));
    label->resize(width, label->height());
    new LabelClick(label, std::move(handler));
}

void OpenLink(const char *link)
{
    ShellExecuteA(Application ? Application->MainForm : nullptr, "open", link, nullptr, nullptr, SW_HIDE);
}

TAboutBox1::TAboutBox1(QWidget *parent) : TForm(parent), FUi(std::make_unique<Ui::TAboutBox1>())
{
    FUi->setupUi(this);
    ApplyDesign(this, {bsDialog, poDesigned, 414, 248});

    FUi->Image1->setPixmap(ProgramIconPicture());
    FUi->Label6->setText(QString::fromUtf8(KestrovaLinks::AuthorName));
    FUi->Label8->setText(QString::fromUtf8(KestrovaLinks::AuthorSiteText));
    FUi->Label10->setText(QString::fromUtf8(KestrovaLinks::AuthorMailText));

    OnShow = handler(&TAboutBox1::FormShow);
    OnClose = [this](TObject *sender, TCloseAction &action) { FormClose(sender, action); };
    SetLabelClick(FUi->Label8, [this] { Label8Click(FUi->Label8); });
    SetLabelClick(FUi->Label10, [this] { Label10Click(FUi->Label10); });
}

TAboutBox1::~TAboutBox1() = default;

void TAboutBox1::FormShow(TObject *)
{
    AnimateWindow(this, kAnimationTime, AW_ACTIVATE | AW_VER_NEGATIVE);
}

void TAboutBox1::FormClose(TObject *, TCloseAction &)
{
    AnimateWindow(this, kAnimationTime, AW_HIDE | AW_VER_POSITIVE);
}

void TAboutBox1::Label8Click(TObject *) { OpenLink(KestrovaLinks::AuthorSite); }
void TAboutBox1::Label10Click(TObject *) { OpenLink(KestrovaLinks::AuthorMail); }
