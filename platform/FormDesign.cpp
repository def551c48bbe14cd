#include "FormDesign.h"

#include <QFont>
#include <QVariant>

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

void ApplyDesign(TForm *form, const TFormDesign &design)
{
    form->SetBorderStyle(design.BorderStyle);
    form->SetPosition(design.Position);
    if (design.Position == poDesigned)
        form->SetBounds(design.Left, design.Top, form->Width(), form->Height());
    if (design.Size == TDesignedSize::Client) {
        form->SetClientWidth(form->ClientWidth());
        form->SetClientHeight(form->ClientHeight());
    }
    ApplyFontPixelSizes(form);
}
