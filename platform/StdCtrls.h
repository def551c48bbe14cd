// Standard controls the programs use: the list box and the memo.
#pragma once

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include <QAbstractListModel>
#include <QListView>
#include <QPlainTextEdit>
#include <QPoint>
#include <QStyledItemDelegate>

#include "Forms.h"

class TListBox;

// The items of a list box: exact byte strings, counted from 0.
class TListBoxStrings
{
public:
    explicit TListBoxStrings(TListBox *owner) : FOwner(owner) {}

    int Count() const { return int(FItems.size()); }
    const std::string &Strings(int index) const;
    const std::string &operator[](int index) const { return Strings(index); }
    void Put(int index, std::string value);
    int Add(std::string value);
    void Insert(int index, std::string value);
    void Delete(int index);
    void Clear();
    // Takes the item out and inserts it at newIndex, as the class library does.
    void Move(int curIndex, int newIndex);
    // Replaces all items at once (a load); the items that fit stay when the list is full.
    void Assign(std::vector<std::string> items);
    const std::vector<std::string> &Items() const { return FItems; }

    // While updating, the view is told nothing; EndUpdate redraws once.
    void BeginUpdate();
    void EndUpdate();

    // Most items the control takes; beyond it "Unable to insert a line".
    int MaxCount = INT_MAX - 1;

private:
    friend class TListBox;
    friend class TListBoxModel;
    void CheckRoom(std::size_t more) const;
    void Changed(); // an edit other than appending, while updating

    TListBox *FOwner;
    std::vector<std::string> FItems;
    int FUpdateCount = 0;
    int FShown = 0;          // rows the view knows of while updating
    bool FResetting = false; // a model reset is open until EndUpdate
    int FKeptIndex = -1;     // the selection to give back after a reset
};

// Closes an update on every way out.
class TUpdateGuard
{
public:
    explicit TUpdateGuard(TListBoxStrings &items) : FItems(items) { FItems.BeginUpdate(); }
    ~TUpdateGuard() { FItems.EndUpdate(); }
    TUpdateGuard(const TUpdateGuard &) = delete;
    TUpdateGuard &operator=(const TUpdateGuard &) = delete;

private:
    TListBoxStrings &FItems;
};

// Rows of a fixed height, as a list box's ItemHeight gives.
class TFixedHeightDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    TFixedHeightDelegate(int height, QObject *parent) : QStyledItemDelegate(parent), FHeight(height) {}
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.setHeight(FHeight);
        return size;
    }

private:
    int FHeight;
};

enum TDragState { dsDragEnter, dsDragLeave, dsDragMove };

class TListBoxModel : public QAbstractListModel
{
    Q_OBJECT
public:
    TListBoxModel(TListBoxStrings &items, QObject *parent) : QAbstractListModel(parent), FItems(items) {}
    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;

private:
    friend class TListBoxStrings;
    TListBoxStrings &FItems;
};

// A single-selection list box over byte strings, shown decoded from the locale's
// 8-bit text. With DragMode automatic a press and a move past the drag threshold drag
// the list itself; only the list takes its own drops (OnDragOver, OnDragDrop).
class TListBox : public QListView
{
    Q_OBJECT
public:
    explicit TListBox(QWidget *parent = nullptr);

    TListBoxStrings Items{this};

    int ItemIndex() const;
    // -1 selects nothing; another index outside the items raises a list index error.
    void SetItemIndex(int index);
    int ItemHeight() const { return 16; }
    // The index of the item whose rectangle holds the point (client coordinates), or -1.
    int ItemAtPos(const QPoint &pos) const;

    bool DragAutomatic = false;
    bool Dragging() const { return FDragging; }

    std::function<void(TObject *Sender, TObject *Source, int X, int Y, TDragState State, bool &Accept)> OnDragOver;
    std::function<void(TObject *Sender, TObject *Source, int X, int Y)> OnDragDrop;

signals:
    // Every double click with the left button, on an item or below the last one.
    void DblClick();

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    friend class TListBoxStrings;
    bool DragOverAt(const QPoint &pos, TDragState state);
    void EndDrag();

    TListBoxModel *FModel;
    bool FPressed = false;
    bool FDragging = false;
    QPoint FPressPos;
};

// A multi-line text field. Its text is the locale's bytes with lines separated by
// CR LF; bytes that are no valid text survive a round trip unchanged.
class TMemo : public QPlainTextEdit
{
    Q_OBJECT
public:
    explicit TMemo(QWidget *parent = nullptr);

    // The lines as the class library gives them: an empty line after a final line end
    // does not count, and a line is read as at most 4096 characters.
    class TLines
    {
    public:
        explicit TLines(TMemo *memo) : FMemo(memo) {}
        int Count() const;
        std::string Strings(int index) const;
        std::vector<std::string> All() const;
        // A new last line: after the text when it ends with a line end (or is empty),
        // otherwise after a new line end, so that the text then ends without one.
        void Add(const std::string &line);

    private:
        TMemo *FMemo;
    };

    TLines Lines{this};

    std::string Text() const;
    // Raises "Text exceeds memo capacity" above Capacity characters, keeping the text.
    void SetText(const std::string &text);
    void Clear() { clear(); }
    int TextLength() const; // characters, a line end counting two

    static constexpr int MaxLineLength = 4096;
    // Characters the memo takes (a line end counts two): some 80 000 paths, and loading
    // that much takes about a quarter of a second here, so the window stays responsive.
    int Capacity = 4 * 1024 * 1024;
};
