// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/RadioDocument.h"

#include <QAbstractTableModel>

namespace talvex::gui {

// The sixteen channels of the record as a table: column 0 the channel
// number, columns 1 to 10 the fields as their cell texts. The record is the
// only store: the model reads it on every request, follows the document's
// announcements, and sends every edit through the row edit path to the
// document, as one undo step.
class ChannelTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    // "RX Freq, Channel 3": what names a cell where no header is at hand,
    // such as its editor or a message.
    static constexpr int kCellNameRole = Qt::UserRole;

    explicit ChannelTableModel(RadioDocument &document, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;

    struct CellText
    {
        QModelIndex index;
        QString text;
    };
    // Several cells in one undo step, each through the same path as a typed
    // cell; cells whose text the column cannot take are left alone and
    // returned.
    QList<CellText> SetCells(const QList<CellText> &cells);

    // While a transfer runs, nothing may be edited.
    void SetLocked(bool locked) { m_locked = locked; }
    bool IsLocked() const { return m_locked; }

signals:
    // A typed frequency lay outside the band and was clamped to it.
    void FrequencyClamped();
    // A typed text was not a frequency; the cell kept its value.
    void FrequencyRefused(const QString &text);

private:
    QString ChannelName(int channel) const;
    bool IsEditable(const QModelIndex &index) const;
    void EditCells(const QList<CellText> &cells);
    void ShowChannels(int first, int last);
    void ShowAll();

    RadioDocument &m_document;
    bool m_locked = false;
};

} // namespace talvex::gui
