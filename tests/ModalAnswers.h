// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <deque>
#include <functional>

namespace talvex::test {

// Answers the modal windows the dialogs open, in the order expected: each
// answer waits for a modal window of its type. A modal window nobody
// expected is noted and closed, so that a wrong path cannot hang the test.
class ModalAnswers : public QObject
{
public:
    static constexpr int kPollMs = 10;

    ModalAnswers()
    {
        connect(&m_timer, &QTimer::timeout, this, &ModalAnswers::Poll);
        m_timer.start(kPollMs);
    }

    template <typename Window> void Expect(std::function<void(Window *)> answer)
    {
        m_answers.push_back([answer](QWidget *modal) {
            auto *window = qobject_cast<Window *>(modal);
            if (window)
                answer(window);
            return window != nullptr;
        });
    }
    bool Done() const { return m_answers.empty(); }

    QStringList unexpected;

private:
    void Poll()
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        if (m_answers.empty()) {
            unexpected.append(QString::fromLatin1(modal->metaObject()->className()));
        } else if (m_answers.front()(modal)) {
            m_answers.pop_front();
        } else {
            return;
        }
        if (auto *dialog = qobject_cast<QDialog *>(modal); dialog && dialog->isVisible())
            dialog->reject();
    }

    std::deque<std::function<bool(QWidget *)>> m_answers;
    QTimer m_timer;
};

// A message box answer that keeps the box's text and detail.
inline std::function<void(QMessageBox *)> ReadBox(QString &text, QString *detail = nullptr)
{
    return [&text, detail](QMessageBox *box) {
        text = box->text();
        if (detail)
            *detail = box->detailedText();
        box->accept();
    };
}

inline QPushButton *ButtonWithText(QWidget *root, const QString &text)
{
    for (QPushButton *button : root->findChildren<QPushButton *>()) {
        if (button->text() == text)
            return button;
    }
    return nullptr;
}

} // namespace talvex::test
