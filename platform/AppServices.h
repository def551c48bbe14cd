// What work without windows of its own (the GIF reader) needs of the running program:
// message processing, the screen cursor and plain message boxes. A program with windows
// has the widget-backed services installed by its application object; without that the
// calls do nothing, so such work also runs in tools that have no application object.
#pragma once

#include <QString>

// Cursor ids of the class library; positive ids are the program's own.
enum : int { crDefault = 0, crArrow = -2, crHourGlass = -11 };

class TAppServices
{
public:
    virtual ~TAppServices() = default;
    // Lets pending messages (timers, painting, input) run once.
    virtual void ProcessMessages() {}
    // The program-wide cursor, by id.
    virtual void SetCursor(int id) { (void)id; }
    // The plain message box: the text, OK, no icon, the application's title as caption.
    virtual void ShowMessage(const QString &text) { (void)text; }
};

// The installed services; a set that does nothing while none is installed.
TAppServices &AppServices();
// Installs `services` (not owned; nullptr for the set that does nothing) and returns the
// one installed before.
TAppServices *SetAppServices(TAppServices *services);
