#include "StdCtrls.h"

#include <algorithm>
#include <new>

#include <QApplication>
#include <QMouseEvent>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include "SysUtils.h"
#include "TextFiles.h"

namespace {

[[noreturn]] void RaiseInsertError()
{
    throw EOutOfResources(QStringLiteral("Unable to insert a line"));
}

} // namespace

// ---------------------------------------------------------------- items

const std::string &TListBoxStrings::Strings(int index) const
{
    if (index < 0 || index >= Count())
        RaiseListIndexError(index);
    return FItems[std::size_t(index)];
}

void TListBoxStrings::CheckRoom(std::size_t more) const
{
    if (FItems.size() + more > std::size_t(MaxCount))
        RaiseInsertError();
}

void TListBoxStrings::Changed()
{
    if (FResetting)
        return;
    FKeptIndex = FOwner->ItemIndex();
    FResetting = true;
    FOwner->FModel->beginResetModel();
}

void TListBoxStrings::Put(int index, std::string value)
{
    if (index < 0 || index >= Count())
        RaiseListIndexError(index);
    FItems[std::size_t(index)] = std::move(value);
    if (!FResetting && (FUpdateCount == 0 || index < FShown)) {
        const QModelIndex at = FOwner->FModel->index(index);
        emit FOwner->FModel->dataChanged(at, at);
    }
}

int TListBoxStrings::Add(std::string value)
{
    CheckRoom(1);
    const int row = Count();
    const bool tell = FUpdateCount == 0;
    if (tell)
        FOwner->FModel->beginInsertRows({}, row, row);
    try {
        FItems.push_back(std::move(value));
    } catch (const std::bad_alloc &) {
        if (tell)
            FOwner->FModel->endInsertRows();
        RaiseInsertError();
    }
    if (tell)
        FOwner->FModel->endInsertRows();
    return row;
}

void TListBoxStrings::Insert(int index, std::string value)
{
    if (index < 0 || index > Count())
        RaiseListIndexError(index);
    if (index == Count()) {
        Add(std::move(value));
        return;
    }
    CheckRoom(1);
    if (FUpdateCount > 0) {
        Changed();
        FItems.insert(FItems.begin() + index, std::move(value));
        if (FKeptIndex >= index)
            ++FKeptIndex;
        return;
    }
    FOwner->FModel->beginInsertRows({}, index, index);
    FItems.insert(FItems.begin() + index, std::move(value));
    FOwner->FModel->endInsertRows();
}

void TListBoxStrings::Delete(int index)
{
    if (index < 0 || index >= Count())
        RaiseListIndexError(index);
    if (FUpdateCount > 0) {
        Changed();
        FItems.erase(FItems.begin() + index);
        if (FKeptIndex == index)
            FKeptIndex = -1;
        else if (FKeptIndex > index)
            --FKeptIndex;
        return;
    }
    FOwner->FModel->beginRemoveRows({}, index, index);
    FItems.erase(FItems.begin() + index);
    FOwner->FModel->endRemoveRows();
}

void TListBoxStrings::Clear()
{
    TUpdateGuard update(*this);
    Changed();
    FItems.clear();
    FKeptIndex = -1;
}

void TListBoxStrings::Move(int curIndex, int newIndex)
{
    if (curIndex == newIndex)
        return;
    Strings(curIndex);
    if (newIndex < 0 || newIndex >= Count())
        RaiseListIndexError(newIndex);
    if (FUpdateCount > 0) {
        std::string item = std::move(FItems[std::size_t(curIndex)]);
        Delete(curIndex);
        Insert(newIndex, std::move(item));
        return;
    }
    // One move notice keeps the scroll position and redraws once.
    TListBoxModel *model = FOwner->FModel;
    model->beginMoveRows({}, curIndex, curIndex, {}, newIndex > curIndex ? newIndex + 1 : newIndex);
    auto from = FItems.begin() + curIndex;
    auto to = FItems.begin() + newIndex;
    if (newIndex > curIndex)
        std::rotate(from, from + 1, to + 1);
    else
        std::rotate(to, from, from + 1);
    model->endMoveRows();
}

void TListBoxStrings::Assign(std::vector<std::string> items)
{
    const bool full = items.size() > std::size_t(MaxCount);
    if (full)
        items.resize(std::size_t(MaxCount));
    {
        TUpdateGuard update(*this);
        Changed();
        FItems = std::move(items);
        FKeptIndex = -1;
    }
    if (full)
        RaiseInsertError();
}

void TListBoxStrings::BeginUpdate()
{
    if (FUpdateCount++ == 0) {
        FShown = Count();
        FOwner->setUpdatesEnabled(false);
    }
}

void TListBoxStrings::EndUpdate()
{
    if (FUpdateCount == 0 || --FUpdateCount > 0)
        return;
    TListBoxModel *model = FOwner->FModel;
    if (FResetting) {
        FResetting = false;
        model->endResetModel();
        if (FKeptIndex >= 0 && FKeptIndex < Count())
            FOwner->SetItemIndex(FKeptIndex);
        FKeptIndex = -1;
    } else if (Count() > FShown) {
        // Told while the view still counts the old rows, then counted at once.
        ++FUpdateCount;
        model->beginInsertRows({}, FShown, Count() - 1);
        --FUpdateCount;
        model->endInsertRows();
    }
    FOwner->setUpdatesEnabled(true);
}

// ---------------------------------------------------------------- model

int TListBoxModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    if (FItems.FUpdateCount > 0 && !FItems.FResetting)
        return FItems.FShown;
    return FItems.Count();
}

QVariant TListBoxModel::data(const QModelIndex &index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= FItems.Count())
        return {};
    // Qt shows undecodable bytes as the replacement character; the bytes stay as read.
    const std::string &item = FItems.FItems[std::size_t(index.row())];
    return QString::fromUtf8(item.data(), qsizetype(item.size()));
}

// ---------------------------------------------------------------- list box

TListBox::TListBox(QWidget *parent) : QListView(parent), FModel(new TListBoxModel(Items, this))
{
    setModel(FModel);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Only the list's own drags are taken; nothing from outside is dropped on it.
    setDragEnabled(false);
    setAcceptDrops(false);
    setItemDelegate(new TFixedHeightDelegate(ItemHeight(), this));
}

int TListBox::ItemIndex() const
{
    const QModelIndexList rows = selectionModel()->selectedIndexes();
    return rows.isEmpty() ? -1 : rows.first().row();
}

void TListBox::SetItemIndex(int index)
{
    if (index == -1) {
        selectionModel()->clearSelection();
        return;
    }
    if (index < 0 || index >= Items.Count())
        RaiseListIndexError(index);
    const QModelIndex at = FModel->index(index);
    selectionModel()->setCurrentIndex(at, QItemSelectionModel::ClearAndSelect);
    scrollTo(at);
}

int TListBox::ItemAtPos(const QPoint &pos) const
{
    const QModelIndex at = indexAt(pos);
    return at.isValid() && visualRect(at).contains(pos) ? at.row() : -1;
}

bool TListBox::DragOverAt(const QPoint &pos, TDragState state)
{
    bool accept = false;
    if (OnDragOver && viewport()->rect().contains(pos))
        Dispatch([&] { OnDragOver(this, this, pos.x(), pos.y(), state, accept); });
    viewport()->setCursor(accept ? Qt::DragMoveCursor : Qt::ForbiddenCursor);
    return accept;
}

void TListBox::EndDrag()
{
    FPressed = false;
    FDragging = false;
    viewport()->unsetCursor();
    setState(NoState);
}

void TListBox::mousePressEvent(QMouseEvent *event)
{
    QListView::mousePressEvent(event);
    if (DragAutomatic && event->button() == Qt::LeftButton) {
        FPressed = true;
        FDragging = false;
        FPressPos = event->position().toPoint();
    }
}

void TListBox::mouseDoubleClickEvent(QMouseEvent *event)
{
    QListView::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton)
        emit DblClick();
}

void TListBox::mouseMoveEvent(QMouseEvent *event)
{
    if (!FPressed || !(event->buttons() & Qt::LeftButton)) {
        QListView::mouseMoveEvent(event);
        return;
    }
    // While the button is held the press belongs to a possible drag: the selection
    // does not follow the mouse.
    const QPoint pos = event->position().toPoint();
    if (!FDragging && (pos - FPressPos).manhattanLength() >= QApplication::startDragDistance())
        FDragging = true;
    if (FDragging)
        DragOverAt(pos, dsDragMove);
}

void TListBox::mouseReleaseEvent(QMouseEvent *event)
{
    if (!FDragging) {
        FPressed = false;
        QListView::mouseReleaseEvent(event);
        return;
    }
    const QPoint pos = event->position().toPoint();
    const bool accepted = DragOverAt(pos, dsDragMove);
    EndDrag();
    if (accepted && OnDragDrop)
        Dispatch([&] { OnDragDrop(this, this, pos.x(), pos.y()); });
}

void TListBox::keyPressEvent(QKeyEvent *event)
{
    if (FDragging && event->key() == Qt::Key_Escape) {
        EndDrag();
        return;
    }
    QListView::keyPressEvent(event);
}

// ---------------------------------------------------------------- memo

TMemo::TMemo(QWidget *parent) : QPlainTextEdit(parent)
{
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // As the class library's memo, it takes no tabs: Tab moves the focus on.
    setTabChangesFocus(true);
}

namespace {

// The memo's text for bytes. The text document takes U+2029 and its frame marks U+FDD0
// and U+FDD1 as block breaks; only CR and LF end lines here, so these are held as the
// undecodable bytes of their UTF-8 form, which EncodeLocalText gives back unchanged.
QString MemoText(std::string_view bytes)
{
    QString text = DecodeLocalText(bytes);
    for (const char16_t breaker : {u'\u2029', u'\uFDD0', u'\uFDD1'}) {
        if (!text.contains(QChar(breaker)))
            continue;
        const std::string utf8 = EncodeLocalText(QString(QChar(breaker)));
        QString held;
        for (const char b : utf8)
            held += QChar(char16_t(0xDC00 + uchar(b)));
        text.replace(QChar(breaker), held);
    }
    return text;
}

// The first `count` characters of a line; a surrogate pair counts as one.
QString FirstCharacters(const QString &text, int count)
{
    if (text.size() <= count)
        return text;
    qsizetype units = 0;
    for (int chars = 0; chars < count && units < text.size(); ++chars)
        units += (text.at(units).isHighSurrogate() && units + 1 < text.size()
                  && text.at(units + 1).isLowSurrogate()) ? 2 : 1;
    return text.left(units);
}

} // namespace

int TMemo::TLines::Count() const
{
    const QTextDocument *doc = FMemo->document();
    const int blocks = doc->blockCount();
    return doc->lastBlock().length() <= 1 ? blocks - 1 : blocks;
}

std::string TMemo::TLines::Strings(int index) const
{
    if (index < 0 || index >= Count())
        RaiseListIndexError(index);
    const QTextBlock block = FMemo->document()->findBlockByNumber(index);
    return EncodeLocalText(FirstCharacters(block.text(), MaxLineLength));
}

std::vector<std::string> TMemo::TLines::All() const
{
    std::vector<std::string> lines;
    const int count = Count();
    lines.reserve(std::size_t(count));
    QTextBlock block = FMemo->document()->firstBlock();
    for (int i = 0; i < count && block.isValid(); ++i, block = block.next())
        lines.push_back(EncodeLocalText(FirstCharacters(block.text(), MaxLineLength)));
    return lines;
}

void TMemo::TLines::Add(const std::string &line)
{
    const QString text = MemoText(line);
    if (qint64(FMemo->TextLength()) + text.size() + 2 > FMemo->Capacity)
        RaiseInsertError();
    QTextDocument *doc = FMemo->document();
    QTextCursor cursor(doc);
    cursor.movePosition(QTextCursor::End);
    const bool endsWithLineEnd = doc->lastBlock().length() <= 1;
    cursor.beginEditBlock();
    if (endsWithLineEnd) {
        cursor.insertText(text);
        cursor.insertBlock();
    } else {
        cursor.insertBlock();
        cursor.insertText(text);
    }
    cursor.endEditBlock();
}

std::string TMemo::Text() const
{
    std::string text;
    for (QTextBlock block = document()->firstBlock(); block.isValid(); block = block.next()) {
        if (block != document()->firstBlock())
            text += "\r\n";
        text += EncodeLocalText(block.text());
    }
    return text;
}

int TMemo::TextLength() const
{
    const QTextDocument *doc = document();
    // characterCount() counts one separator per block; a line end is CR LF.
    return doc->characterCount() - 1 + (doc->blockCount() - 1);
}

void TMemo::SetText(const std::string &text)
{
    QString decoded = MemoText(text);
    if (decoded.size() > Capacity)
        throw EOutOfResources(QStringLiteral("Text exceeds memo capacity"));
    if (text == Text())
        return;
    decoded.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    decoded.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    setPlainText(decoded);
}
