// The style's standard pictures, read when first drawn or asked about.
#pragma once

#include <QIcon>
#include <QStyle>

// The application style's standard icon `picture`. Making one reads every size of its
// files, so a window that is not shown at start-up takes its pictures when it is first
// drawn; the icon is otherwise the style's own.
QIcon LazyStandardIcon(QStyle::StandardPixmap picture);
