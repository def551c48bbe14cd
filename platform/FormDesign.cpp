#include "FormDesign.h"

#include <QFont>
#include <QVariant>

namespace {

void ApplyFontPixelSizes(QWidget *form)
{
    QList<QWidget *> widgets = form->findChildren<QWidget *>();
    widgets.prepend(form);
    for (QWidget *widget : widgets) {
        const QVariant pixels = widget->property("fontPixelSize");
        if (!pixels.isValid())
            continue;
        QFont font = widget->font();
        font.setPixelSize(pixels.toInt());
        widget->setFont(font);
    }
}

} // namespace

void ApplyDesign(TForm *form, const TFormDesign &design)
{
    form->SetBorderStyle(design.BorderStyle);
    form->SetPosition(design.Position);
    if (design.Position == poDesigned)
        form->SetBounds(design.Left, design.Top, form->Width(), form->Height());
    form->SetClientWidth(form->ClientWidth());
    form->SetClientHeight(form->ClientHeight());
    ApplyFontPixelSizes(form);
}
