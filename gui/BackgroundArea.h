// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMdiArea>
#include <QSet>

#include <functional>

namespace talvex::gui {

// The main window's area behind the child windows, painted with the
// language's picture "bg<column>.JPG" stretched over it. The picture is read
// and decoded on every paint, so a changed file shows at once.
class BackgroundArea : public QMdiArea
{
    Q_OBJECT

public:
    using Locate = std::function<QString(const QString &fileName)>;

    explicit BackgroundArea(Locate locate, QWidget *parent = nullptr);

    void SetLanguage(int column);
    QString PictureName() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    bool DrawPicture(const QString &path);
    void ReportOnce(const QString &path, const QString &message);

    Locate m_locate;
    int m_language = 0;
    QSet<QString> m_reported; // pictures whose failure was already shown
};

} // namespace talvex::gui
