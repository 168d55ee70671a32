// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/ChannelCellDelegate.h"

#include "app/OriginalTexts.h"
#include "channels/ChannelRecord.h"
#include "channels/ToneCodec.h"
#include "gui/ChannelTableModel.h"
#include "gui/DigitEdit.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>

namespace talvex::gui {

namespace {

// Where a stored value the list lacks goes: after the off item.
constexpr int kUnlistedValueItem = 1;

bool IsFrequencyColumn(int column)
{
    return column == kColumnRxFreq || column == kColumnTxFreq;
}

} // namespace

ChannelCellDelegate::ChannelCellDelegate(const LanguageTexts &texts, QObject *parent)
    : QStyledItemDelegate(parent), m_texts(texts)
{
}

QStringList ChannelCellDelegate::ListFor(int column) const
{
    if (column == kColumnRxTone || column == kColumnTxTone)
        return ToneListTexts(m_texts[kTextToneOff]);
    return FillOptionList(column, m_texts);
}

QWidget *ChannelCellDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &,
                                           const QModelIndex &index) const
{
    QWidget *editor = nullptr;
    if (IsFrequencyColumn(index.column())) {
        auto *edit = new CDigitEdit(parent);
        edit->setAlignment(Qt::AlignCenter);
        editor = edit;
    } else {
        auto *list = new QComboBox(parent);
        list->addItems(ListFor(index.column()));
        list->setMaxVisibleItems(16);
        editor = list;
    }
    NameEditor(editor, index.data(ChannelTableModel::kCellNameRole).toString());
    m_lastEditor = editor;
    return editor;
}

// On Linux a list's accessible name is its current item, and screen
// readers take its name from the label whose buddy it is: a label that is
// never shown gives it one, as the line editor's own name does.
void ChannelCellDelegate::NameEditor(QWidget *editor, const QString &name)
{
    editor->setAccessibleName(name);
    if (!qobject_cast<QComboBox *>(editor))
        return;
    auto *label = new QLabel(name, editor->parentWidget());
    label->hide();
    label->setBuddy(editor);
    connect(editor, &QObject::destroyed, label, &QObject::deleteLater);
}

void ChannelCellDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    const QString text = index.data(Qt::DisplayRole).toString();
    if (auto *edit = qobject_cast<QLineEdit *>(editor)) {
        edit->setText(text);
        return;
    }
    auto *list = qobject_cast<QComboBox *>(editor);
    if (text.isEmpty()) {
        list->setCurrentIndex(0);
        return;
    }
    int item = list->findText(text, Qt::MatchExactly);
    if (item < 0) {
        item = kUnlistedValueItem;
        list->insertItem(item, text);
    }
    list->setCurrentIndex(item);
}

// A cell left as it was is not stored again, so visiting a cell never
// changes what the radio holds.
void ChannelCellDelegate::setModelData(QWidget *editor, QAbstractItemModel *model,
                                       const QModelIndex &index) const
{
    QString text;
    if (auto *edit = qobject_cast<QLineEdit *>(editor))
        text = edit->text();
    else if (auto *list = qobject_cast<QComboBox *>(editor))
        text = list->currentText();
    if (text != index.data(Qt::DisplayRole).toString())
        model->setData(index, text, Qt::EditRole);
}

void ChannelCellDelegate::updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                                               const QModelIndex &) const
{
    editor->setGeometry(option.rect);
}

bool ChannelCellDelegate::eventFilter(QObject *object, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            key->modifiers() == Qt::NoModifier)
            return false;
    }
    return QStyledItemDelegate::eventFilter(object, event);
}

} // namespace talvex::gui
