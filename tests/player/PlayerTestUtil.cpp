#include "PlayerTestUtil.h"

#include <QDir>
#include <QFile>
#include <QStringList>

#include "Forms.h"
#include "Main.h"
#include "Present.h"
#include "Startup.h"
#include "StdCtrls.h"
#include "Windows.h"

namespace PlayerTestUtil {

Kestrova::Kestrova(int options)
{
    if (options & InFolder) {
        FStartDir = QDir::currentPath();
        if (!FDir.isValid() || !QDir::setCurrent(FDir.path()))
            qFatal("cannot enter the folder %s", qPrintable(FDir.path()));
    }
    FApp = std::make_unique<TApplication>();
    FApp->ExeName = FDir.filePath(QStringLiteral("kestrova"));
    SetCdDevicePath(FDir.filePath(QStringLiteral("no-cdrom")));
    SlideInterval = 3;
    ClipShowActive = false;
    if (!(options & StartLater))
        start();
}

Kestrova::~Kestrova()
{
    FApp->DestroyForms();
    FApp.reset();
    if (!FStartDir.isEmpty())
        QDir::setCurrent(FStartDir);
}

void Kestrova::start()
{
    CreateKestrovaForms(*FApp);
}

void Kestrova::setPlayList(const QStringList &paths, int selected)
{
    std::vector<std::string> items;
    for (const QString &p : paths)
        items.push_back(QFile::encodeName(p).toStdString());
    MainForm->PlayList()->Items.Assign(std::move(items));
    MainForm->PlayList()->SetItemIndex(selected);
}

} // namespace PlayerTestUtil
