#include "PlayerTestUtil.h"

#include <QFile>
#include <QStringList>

#include "Forms.h"
#include "Main.h"
#include "Startup.h"
#include "StdCtrls.h"
#include "Windows.h"

namespace PlayerTestUtil {

Kestrova::Kestrova() : FApp(std::make_unique<TApplication>())
{
    FApp->ExeName = FDir.filePath(QStringLiteral("kestrova"));
    SetCdDevicePath(FDir.filePath(QStringLiteral("no-cdrom")));
    SlideInterval = 3;
    ClipShowActive = false;
    CreateKestrovaForms(*FApp);
}

Kestrova::~Kestrova()
{
    FApp->DestroyForms();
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
