// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLabel>

namespace talvex::gui {

// A line of the status bar that a screen reader speaks when it changes,
// without taking the focus from where the user works. Screen readers leave
// alone what a status bar's labels and progress bars do, but they speak a
// notification as it is shown; so the line shows itself to them as one
// each time it announces.
class StatusNotice : public QLabel
{
    Q_OBJECT

public:
    explicit StatusNotice(QWidget *parent = nullptr);

    // Shows `text` and has it spoken.
    void Announce(const QString &text);
    // Shows `text` without a word, for what a box is about to tell anyway.
    void Show(const QString &text);

signals:
    // `text` was given to screen readers to say.
    void Announced(const QString &text);
};

} // namespace talvex::gui
