// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/ChnMsgFormView.h"

#include "app/AddedTexts.h"
#include "app/OriginalTexts.h"
#include "channels/ChannelRecord.h"
#include "gui/CellFocus.h"
#include "gui/DigitEdit.h"
#include "gui/dialogs/DialogParts.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>
#include <QMessageBox>
#include <QTimer>

namespace talvex::gui {

namespace {

const QString kTwoSpaces = QStringLiteral("  ");
const QChar kCellSeparator = QLatin1Char('\t');
const QChar kRowSeparator = QLatin1Char('\n');

// What a key typed on the table puts into the frequency editor: a digit or
// "." itself, a character beyond Latin-1 (typed through an input method)
// itself, any other key two spaces.
QString TypedText(const QKeyEvent *event)
{
    const QString text = event->text();
    if (text.isEmpty())
        return {};
    const QChar first = text.at(0);
    if (CDigitEdit::IsAccepted(first) || first.unicode() > 0xFF)
        return QString(first);
    return kTwoSpaces;
}

bool OpensEditor(const QKeyEvent *event)
{
    const QString text = event->text();
    return !text.isEmpty() && text.at(0).isPrint() &&
           !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
}

} // namespace

CChnMsgFormView::CChnMsgFormView(ChannelTableModel &model, const LanguageTexts &texts,
                                 QWidget *parent)
    : QTableView(parent), m_model(model), m_texts(texts), m_delegate(texts)
{
    setModel(&m_model);
    setItemDelegate(&m_delegate);
    setEditTriggers(NoEditTriggers);
    setSelectionMode(ExtendedSelection);
    // Tab moves from cell to cell (Ctrl+Tab leaves the table).
    setTabKeyNavigation(true);
    connect(&m_model, &ChannelTableModel::FrequencyClamped, this,
            &CChnMsgFormView::ShowClampMessage, Qt::QueuedConnection);
    connect(&m_model, &ChannelTableModel::FrequencyRefused, this,
            &CChnMsgFormView::ShowRefusedFrequency, Qt::QueuedConnection);
}

bool CChnMsgFormView::IsBodyCell(const QModelIndex &index) const
{
    return index.isValid() && index.column() != kColumnChannel &&
           (index.flags() & Qt::ItemIsEditable);
}

bool CChnMsgFormView::RowHasReceive(int row) const
{
    return !m_model.index(row, kColumnRxFreq).data().toString().isEmpty();
}

// A field of an empty row can only be filled after its receive frequency,
// and a transmit tone needs a transmit frequency.
QModelIndex CChnMsgFormView::ClickTarget(const QModelIndex &clicked) const
{
    const int row = clicked.row();
    const bool empty = clicked.data().toString().isEmpty();
    if (clicked.column() != kColumnRxFreq && empty && !RowHasReceive(row))
        return m_model.index(row, kColumnRxFreq);
    if (clicked.column() == kColumnTxTone && !empty &&
        m_model.index(row, kColumnTxFreq).data().toString().isEmpty())
        return m_model.index(row, kColumnTxFreq);
    return clicked;
}

void CChnMsgFormView::mousePressEvent(QMouseEvent *event)
{
    QTableView::mousePressEvent(event);
    const QModelIndex clicked = indexAt(event->position().toPoint());
    if (event->button() != Qt::LeftButton || !IsBodyCell(clicked))
        return;
    if (!m_armed) {
        m_armed = true;
        return;
    }
    const QModelIndex target = ClickTarget(clicked);
    setCurrentIndex(target);
    OpenEditor(target, {}, true);
}

void CChnMsgFormView::OpenEditor(const QModelIndex &index, const QString &typed, bool selectAll)
{
    // A row without a receive frequency takes that first.
    QModelIndex target = index;
    if (target.column() != kColumnRxFreq && !RowHasReceive(target.row()))
        target = m_model.index(target.row(), kColumnRxFreq);
    if (!IsBodyCell(target))
        return;
    setCurrentIndex(target);
    if (!QTableView::edit(target, AllEditTriggers, nullptr))
        return;
    m_editor = m_delegate.LastEditor();
    if (auto *edit = qobject_cast<CDigitEdit *>(m_editor.data())) {
        if (!typed.isEmpty())
            edit->SetRawText(typed);
        if (selectAll && typed.isEmpty())
            edit->selectAll();
        else
            edit->end(false);
    } else if (auto *list = qobject_cast<QComboBox *>(m_editor.data())) {
        if (!typed.isEmpty())
            list->showPopup();
    }
}

void CChnMsgFormView::FinishEdit()
{
    if (m_editor && state() == EditingState) {
        commitData(m_editor);
        closeEditor(m_editor, QAbstractItemDelegate::NoHint);
    }
}

// Tab and Enter in an editor store the cell and move on without opening
// the next cell's editor.
void CChnMsgFormView::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint)
{
    const bool open = editor == m_editor;
    const bool moveOn = hint == QAbstractItemDelegate::EditNextItem ||
                        hint == QAbstractItemDelegate::SubmitModelCache;
    QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
    if (!open)
        return;
    m_editor.clear();
    setFocus();
    if (moveOn)
        MoveToNextCell();
}

void CChnMsgFormView::MoveToNextCell()
{
    const QModelIndex current = currentIndex();
    const int lastColumn = m_model.columnCount() - 1;
    if (current.column() < lastColumn)
        setCurrentIndex(m_model.index(current.row(), current.column() + 1));
    else if (current.row() + 1 < m_model.rowCount())
        setCurrentIndex(m_model.index(current.row() + 1, kColumnRxFreq));
}

// Up and Down land in the receive frequency column of a row without one.
bool CChnMsgFormView::MoveVertically(int key)
{
    const QModelIndex current = currentIndex();
    const int row = current.row() + (key == Qt::Key_Up ? -1 : 1);
    if (!current.isValid() || row < 0 || row >= m_model.rowCount())
        return false;
    const int column = RowHasReceive(row) ? current.column() : kColumnRxFreq;
    setCurrentIndex(m_model.index(row, column));
    return true;
}

void CChnMsgFormView::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    if ((key == Qt::Key_Tab || key == Qt::Key_Return || key == Qt::Key_Enter) &&
        event->modifiers() == Qt::NoModifier) {
        // An editor's Enter reaches the table too (the delegate lets it
        // pass): the cell is stored here, once.
        FinishEdit();
        MoveToNextCell();
        return;
    }
    if ((key == Qt::Key_Up || key == Qt::Key_Down) && event->modifiers() == Qt::NoModifier &&
        MoveVertically(key))
        return;
    // F2 opens the cell as a click does: on its value, selected.
    if (key == Qt::Key_F2 && event->modifiers() == Qt::NoModifier && IsBodyCell(currentIndex())) {
        OpenEditor(ClickTarget(currentIndex()), {}, true);
        return;
    }
    if (key == Qt::Key_Delete && event->modifiers() == Qt::NoModifier) {
        ClearCurrentCell();
        return;
    }
    if (event->matches(QKeySequence::Copy)) {
        Copy();
        return;
    }
    if (event->matches(QKeySequence::Paste)) {
        Paste();
        return;
    }
    if (OpensEditor(event) && IsBodyCell(currentIndex())) {
        OpenEditor(currentIndex(), TypedText(event), false);
        return;
    }
    QTableView::keyPressEvent(event);
}

void CChnMsgFormView::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QTableView::currentChanged(current, previous);
    if (current.isValid())
        emit CurrentRowChanged(current.row() + 1);
}

// Coming back to the table (from a dialog, a menu or another window), a
// screen reader hears the cell the user left, not just the table: told once
// the table's own focus has been told, which follows this event.
void CChnMsgFormView::focusInEvent(QFocusEvent *event)
{
    QTableView::focusInEvent(event);
    QTimer::singleShot(0, this, &CChnMsgFormView::TellCurrentCellFocused);
}

void CChnMsgFormView::TellCurrentCellFocused()
{
    gui::TellCurrentCellFocused(*this);
}

void CChnMsgFormView::ClearCurrentCell()
{
    const QModelIndex current = currentIndex();
    const int column = current.column();
    const bool clearable = column == kColumnRxFreq || column == kColumnTxFreq ||
                           column == kColumnRxTone || column == kColumnTxTone;
    if (IsBodyCell(current) && clearable && !current.data().toString().isEmpty())
        m_model.setData(current, QString(), Qt::EditRole);
}

// The selected cells as lines of tab-separated texts, row by row.
void CChnMsgFormView::Copy()
{
    QModelIndexList cells = selectionModel()->selectedIndexes();
    if (cells.isEmpty() && currentIndex().isValid())
        cells.append(currentIndex());
    if (cells.isEmpty())
        return;
    std::sort(cells.begin(), cells.end());
    int top = cells.first().row(), bottom = top, left = cells.first().column(), right = left;
    for (const QModelIndex &cell : cells) {
        top = std::min(top, cell.row());
        bottom = std::max(bottom, cell.row());
        left = std::min(left, cell.column());
        right = std::max(right, cell.column());
    }
    QStringList lines;
    for (int row = top; row <= bottom; ++row) {
        QStringList fields;
        for (int column = left; column <= right; ++column)
            fields.append(m_model.index(row, column).data().toString());
        lines.append(fields.join(kCellSeparator));
    }
    QApplication::clipboard()->setText(lines.join(kRowSeparator) + kRowSeparator);
}

// Tab-separated text from here or a spreadsheet lands from the current cell
// on, every cell through the same checks as typing, in one undo step; a
// whole copied row (starting with its channel number) lands as a channel.
void CChnMsgFormView::Paste()
{
    const QModelIndex current = currentIndex();
    if (!current.isValid() || m_model.IsLocked())
        return;
    QString text = QApplication::clipboard()->text();
    text.remove(QLatin1Char('\r'));
    if (text.endsWith(kRowSeparator))
        text.chop(1);
    QList<ChannelTableModel::CellText> cells;
    const QStringList lines = text.split(kRowSeparator);
    for (int line = 0; line < lines.size(); ++line) {
        QStringList fields = lines.at(line).split(kCellSeparator);
        const bool wholeRow = fields.size() == m_model.columnCount();
        const int firstColumn = wholeRow ? kColumnRxFreq : current.column();
        if (wholeRow)
            fields.removeFirst();
        for (int field = 0; field < fields.size(); ++field) {
            const QModelIndex cell = m_model.index(current.row() + line, firstColumn + field);
            if (cell.isValid() && cell.column() != kColumnChannel)
                cells.append({cell, fields.at(field).trimmed()});
        }
    }
    const QList<ChannelTableModel::CellText> refused = m_model.SetCells(cells);
    if (refused.isEmpty())
        return;
    QStringList names;
    for (const ChannelTableModel::CellText &cell : refused)
        names.append(cell.index.data(ChannelTableModel::kCellNameRole).toString() +
                     QStringLiteral(": \"%1\"").arg(cell.text));
    ShowMessageBox(
        this, QMessageBox::Warning, m_texts,
        {window()->windowTitle(), m_texts[kTextPasteRefused], names.join(kRowSeparator)});
}

void CChnMsgFormView::SetLocked(bool locked)
{
    if (locked)
        FinishEdit();
    m_model.SetLocked(locked);
}

void CChnMsgFormView::ShowClampMessage()
{
    QMessageBox::warning(this, m_texts[kTextClampCaption], m_texts[kTextClampMessage]);
}

void CChnMsgFormView::ShowRefusedFrequency(const QString &text)
{
    ShowMessageBox(this, QMessageBox::Warning, m_texts,
                   {window()->windowTitle(), m_texts[kTextNotAFrequency].arg(text),
                    m_texts[kTextFrequencyForm]});
}

} // namespace talvex::gui
