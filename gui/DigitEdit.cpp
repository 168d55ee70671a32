// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/DigitEdit.h"

#include <QApplication>
#include <QKeyEvent>
#include <QValidator>

namespace talvex::gui {

namespace {

// Removes what the edit does not accept; so a paste keeps its digits.
class DigitFilter : public QValidator
{
public:
    using QValidator::QValidator;

    // Keeps only the characters IsAccepted allows and moves the cursor back by the number dropped
    // before it. For example, "1a23" with the cursor at 3 becomes "123" with the cursor at 2. It
    // returns Acceptable every time, so input is trimmed and never refused.
    State validate(QString &input, int &position) const override
    {
        QString kept;
        int keptBeforeCursor = 0;
        for (int i = 0; i < input.size(); ++i) {
            if (!CDigitEdit::IsAccepted(input.at(i)))
                continue;
            kept.append(input.at(i));
            if (i < position)
                ++keptBeforeCursor;
        }
        input = kept;
        position = keptBeforeCursor;
        return Acceptable;
    }
};

bool IsEditingKey(const QKeyEvent *event)
{
    return event->matches(QKeySequence::Copy) || event->matches(QKeySequence::Paste) ||
           event->matches(QKeySequence::Cut) || event->key() == Qt::Key_Backspace;
}

} // namespace

CDigitEdit::CDigitEdit(QWidget *parent) : QLineEdit(parent)
{
    setValidator(new DigitFilter(this));
}

// The validator is taken off so setText stores the text unfiltered, then the same validator is put
// back rather than a new one made.
void CDigitEdit::SetRawText(const QString &text)
{
    const QValidator *filter = validator();
    setValidator(nullptr);
    setText(text);
    setValidator(filter);
}

void CDigitEdit::keyPressEvent(QKeyEvent *event)
{
    const QString typed = event->text();
    // Keys with no text, such as the arrows, are not stopped here.
    const bool character = !typed.isEmpty() && typed.at(0).isPrint();
    // The copy, paste and cut shortcuts and Backspace pass even when they carry printable text; a
    // pasted text is trimmed afterwards by the validator.
    if (character && !IsEditingKey(event) && !std::all_of(typed.begin(), typed.end(), IsAccepted)) {
        QApplication::beep();
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

} // namespace talvex::gui
