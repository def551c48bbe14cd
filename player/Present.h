// Presenting a play list item in the show window, and the slide show's steps.
#pragma once

class QString;
class TForm4;
class TListBox;
class TTimer;

// The slide show's state: seconds between slides (0 to 10000), and whether a clip's
// successful end moves the show on.
extern int SlideInterval;
extern bool ClipShowActive;

// What a path names, by its extension alone (case-sensitive, only the listed forms).
enum TItemKind { ikNone, ikPicture, ikAnimation, ikClip, ikVideoClip };
TItemKind ItemKind(const QString &FileName);

// Which of the show window's hidden buttons loads an animated picture: the one that
// reads the open dialog's file name, or the one that reads the play list's selection.
enum TGifLoader { glPlayList, glOpenDialog };

// Where an item is presented: the show window, the slide timer a picture arms, and
// whether the show window fills the screen (then a large picture does not shrink it).
struct TPresentTarget
{
    TForm4 *Show = nullptr;
    TTimer *SlideTimer = nullptr;
    bool FullScreen = false;
};

// Shows FileName in the target's show window as its kind asks; with SlideShow on, a
// picture arms the slide timer and a clip sets ClipShowActive. Exceptions end it at the
// failing step.
void PresentItem(const TPresentTarget &Target, const QString &FileName, bool SlideShow, TGifLoader loader = glPlayList);

// Starts the slide timer for SlideInterval seconds.
void ArmSlideTimer(TTimer *SlideTimer);

// Moves the selection one item on, from the last back to the first.
void AdvanceSelection(TListBox *list);

// The selected play list item as a path.
QString SelectedItem(TListBox *list);
