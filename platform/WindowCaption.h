// The caption of a top-level window, empty when asked for: the X11 platform would show
// the application's name in place of an empty title.
#pragma once

class QString;
class QWidget;

void SetWindowCaption(QWidget *window, const QString &caption);
