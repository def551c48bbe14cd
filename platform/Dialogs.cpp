#include "Dialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

#include "Forms.h"

namespace Seam {
namespace {
BoxHook gBoxHook;
FileDialogHook gFileDialogHook;
ModalHook gModalHook;
} // namespace

void SetBoxHook(BoxHook hook) { gBoxHook = std::move(hook); }
void SetFileDialogHook(FileDialogHook hook) { gFileDialogHook = std::move(hook); }
void SetModalHook(ModalHook hook) { gModalHook = std::move(hook); }
const BoxHook &boxHook() { return gBoxHook; }
const FileDialogHook &fileDialogHook() { return gFileDialogHook; }
const ModalHook &modalHook() { return gModalHook; }

} // namespace Seam

int MessageBox(const QString &text, const QString &caption, unsigned flags)
{
    if (Seam::boxHook())
        return Seam::boxHook()({text, caption, flags});

    QMessageBox box;
    box.setWindowTitle(caption);
    box.setText(text);
    switch (flags & 0xF0) {
    case MB_ICONERROR: box.setIcon(QMessageBox::Critical); break;
    case MB_ICONQUESTION: box.setIcon(QMessageBox::Question); break;
    case MB_ICONWARNING: box.setIcon(QMessageBox::Warning); break;
    case MB_ICONINFORMATION: box.setIcon(QMessageBox::Information); break;
    default: box.setIcon(QMessageBox::NoIcon); break;
    }
    struct Choice { QMessageBox::StandardButton button; int id; };
    std::vector<Choice> choices;
    switch (flags & 0x0F) {
    case MB_OKCANCEL: choices = {{QMessageBox::Ok, IDOK}, {QMessageBox::Cancel, IDCANCEL}}; break;
    case MB_YESNOCANCEL: choices = {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}, {QMessageBox::Cancel, IDCANCEL}}; break;
    case MB_YESNO: choices = {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}}; break;
    default: choices = {{QMessageBox::Ok, IDOK}}; break;
    }
    QMessageBox::StandardButtons buttons;
    for (const Choice &c : choices)
        buttons |= c.button;
    box.setStandardButtons(buttons);
    const int pressed = box.exec();
    for (const Choice &c : choices)
        if (c.button == pressed)
            return c.id;
    return choices.size() == 1 ? IDOK : IDCANCEL;
}

void ShowMessage(const QString &text)
{
    MessageBox(text, Application ? Application->Title : QString(), MB_OK);
}

QStringList QtFilters(const QString &filter)
{
    QStringList result;
    const QStringList parts = filter.split(QLatin1Char('|'));
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (QString &p : patterns)
            p = p.trimmed();
        result << QStringLiteral("%1 (%2)").arg(parts[i], patterns.join(QLatin1Char(' ')));
    }
    return result;
}

TOpenDialog::TOpenDialog(QObject *owner, bool save) : QObject(owner), FSave(save) {}

bool TOpenDialog::Execute()
{
    Seam::FileDialog request{FSave, Title, Filter, FilterIndex, FileName, InitialDir, DefaultExt};
    std::optional<QString> chosen;
    if (Seam::fileDialogHook()) {
        chosen = Seam::fileDialogHook()(request);
    } else {
        QFileDialog dialog(nullptr, Title);
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setAcceptMode(FSave ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        dialog.setFileMode(FSave ? QFileDialog::AnyFile : QFileDialog::AnyFile);
        // The system dialogs replace without asking unless told otherwise.
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
        // The filter names are shown as they are given, as the system's dialogs do; Qt
        // would add the patterns to a name that often shows them already.
        dialog.setOption(QFileDialog::HideNameFilterDetails);
        const QStringList filters = QtFilters(Filter);
        dialog.setNameFilters(filters);
        if (FilterIndex >= 1 && FilterIndex <= filters.size())
            dialog.selectNameFilter(filters[FilterIndex - 1]);
        QString dir = InitialDir;
        if (dir.isEmpty() && !FileName.isEmpty())
            dir = QFileInfo(FileName).absolutePath();
        dialog.setDirectory(dir.isEmpty() ? QDir::currentPath() : dir);
        if (!FileName.isEmpty())
            dialog.selectFile(QFileInfo(FileName).fileName());
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
            chosen = dialog.selectedFiles().first();
            request.filterIndex = filters.indexOf(dialog.selectedNameFilter()) + 1;
        }
    }
    if (!chosen)
        return false;

    QString path = QFileInfo(*chosen).absoluteFilePath();
    if (!DefaultExt.isEmpty()) {
        const QString name = QFileInfo(path).fileName();
        if (!name.contains(QLatin1Char('.')))
            path += QLatin1Char('.') + DefaultExt;
    }
    FileName = path;
    if (request.filterIndex >= 1)
        FilterIndex = request.filterIndex;
    QDir::setCurrent(QFileInfo(path).absolutePath());
    return true;
}
