// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/BackgroundArea.h"

#include <QFileInfo>
#include <QImageReader>
#include <QMessageBox>
#include <QPainter>
#include <QTimer>

namespace talvex::gui {

namespace {

const char kLoadError[] = "Error   Loading   Picture   From   Stream!";
const char kRenderError[] = "Failed   To   Render   The   picture!";

} // namespace

BackgroundArea::BackgroundArea(Locate locate, QWidget *parent)
    : QMdiArea(parent), m_locate(std::move(locate))
{
}

void BackgroundArea::SetLanguage(int column)
{
    m_language = column;
    // The whole area is repainted because the picture name depends on the column.
    viewport()->update();
}

QString BackgroundArea::PictureName() const
{
    // For example, column 2 gives "bg2.JPG".
    return QStringLiteral("bg%1.JPG").arg(m_language);
}

void BackgroundArea::paintEvent(QPaintEvent *event)
{
    const QString path = m_locate(PictureName());
    // When no picture is found or it cannot be drawn, the plain MDI background is painted instead.
    if (path.isEmpty() || !DrawPicture(path))
        QMdiArea::paintEvent(event);
}

void BackgroundArea::resizeEvent(QResizeEvent *event)
{
    QMdiArea::resizeEvent(event);
    // The stretched picture depends on the size, so the whole viewport is repainted after a
    // resize.
    viewport()->update();
}

bool BackgroundArea::DrawPicture(const QString &path)
{
    QImageReader reader(path);
    const QImage picture = reader.read();
    if (picture.isNull()) {
        ReportOnce(path, QString::fromLatin1(kLoadError));
        return false;
    }
    // QMdiArea is a scroll area, so the drawing goes to its viewport, not to the widget itself.
    QPainter painter(viewport());
    if (!painter.isActive()) {
        ReportOnce(path, QString::fromLatin1(kRenderError));
        return false;
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The picture is stretched to the full rectangle without keeping its aspect ratio.
    painter.drawImage(viewport()->rect(), picture);
    return true;
}

// A box opened from inside a paint would paint again underneath and open
// another: each bad picture (by its name, size and time) is reported once,
// after the paint has ended.
void BackgroundArea::ReportOnce(const QString &path, const QString &message)
{
    const QFileInfo info(path);
    // The key holds the path, size and modification time, so "bg0.JPG|1234|<time>" is reported
    // once, and replacing it with another bad file is reported again.
    const QString key = QStringLiteral("%1|%2|%3")
                            .arg(path, QString::number(info.size()),
                                 info.lastModified().toString(Qt::ISODateWithMs));
    if (m_reported.contains(key))
        return;
    m_reported.insert(key);
    // With a delay of 0, the box opens once control is back in the event loop, after the paint has
    // ended.
    QTimer::singleShot(0, this,
                       [this, message] { QMessageBox::critical(this, QString(), message); });
}

} // namespace talvex::gui
