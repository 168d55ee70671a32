// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/ChildFrame.h"

#include "app/OriginalTexts.h"
#include "channels/ChannelRecord.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QMenu>
#include <QScreen>

#include <algorithm>
#include <array>

namespace talvex::gui {

namespace {

constexpr int kTwipsPerInch = 1440;
// Column widths in twips; the last two take the grid's default width.
constexpr std::array<int, kColumnCount> kColumnTwips = {650,  1500, 1500, 1250, 1250, 1250,
                                                        1250, 1250, 912,  960,  960};
constexpr QSize kWindowSize(930, 450);
constexpr int kTitlePadding = 12;
constexpr int kRowPadding = 8;

} // namespace

CChildFrame::CChildFrame(RadioDocument &document, QWidget *parent)
    : QMdiSubWindow(parent), m_document(document), m_model(document),
      m_table(m_model, document.Texts())
{
    m_table.verticalHeader()->hide();
    // Sixteen rows fit the window without scrolling.
    m_table.verticalHeader()->setDefaultSectionSize(m_table.fontMetrics().height() + kRowPadding);
    m_table.setGridStyle(Qt::SolidLine);
    m_table.setStyleSheet(QStringLiteral("QTableView { gridline-color: #008B8B; }"));
    setWidget(&m_table);
    resize(kWindowSize);
    connect(&m_table, &CChnMsgFormView::CurrentRowChanged, this, &CChildFrame::UpdateCaption);
    connect(&m_document, &RadioDocument::TextsChanged, this, &CChildFrame::ApplyTexts);
    connect(&m_document, &RadioDocument::CommitRequested, this, &CChildFrame::FinishEdit);
    ApplyTexts();
    m_table.setCurrentIndex(m_model.index(0, kColumnRxFreq));
    FreeCloseKeys();
}

// The window never closes, and the close keys of its window menu include
// Ctrl+W on Linux desktops, which is Write to Radio's.
void CChildFrame::FreeCloseKeys()
{
    if (QMenu *menu = systemMenu()) {
        for (QAction *action : menu->actions())
            action->setShortcuts({});
    }
}

void CChildFrame::ApplyTexts()
{
    ApplyColumnWidths();
    const QString name = m_document.Texts()[kTextChannels].trimmed();
    m_table.setAccessibleName(name);
    m_table.horizontalHeader()->setAccessibleName(name);
    UpdateCaption(m_table.currentIndex().isValid() ? m_table.currentIndex().row() + 1 : 1);
}

void CChildFrame::closeEvent(QCloseEvent *event)
{
    event->ignore();
}

void CChildFrame::ApplyColumnWidths()
{
    const qreal dpi = logicalDpiX();
    QHeaderView *header = m_table.horizontalHeader();
    for (int column = 0; column < kColumnCount; ++column) {
        const int width = int(kColumnTwips[column] * dpi / kTwipsPerInch);
        // A title longer than its column in this language widens it.
        const QString title =
            m_model.headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
        const int titleWidth = header->fontMetrics().horizontalAdvance(title) + kTitlePadding;
        m_table.setColumnWidth(column, std::max(width, titleWidth));
    }
}

void CChildFrame::UpdateCaption(int row)
{
    setWindowTitle(m_document.Texts()[kTextChannels] + QStringLiteral("- %1").arg(row));
}

} // namespace talvex::gui
