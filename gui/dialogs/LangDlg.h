// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/LanguageTexts.h"

#include <QDialog>
#include <QStringList>
#include <QUrl>

#include <functional>

class QComboBox;

namespace talvex::gui {

// Chooses the language column of the language table.
class CLangDlg : public QDialog
{
    Q_OBJECT

public:
    // Gives the full path of a help file, empty when there is none.
    using HelpLocator = std::function<QString(const QString &fileName)>;
    // Opens a help file in the system's viewer; false when it could not.
    using UrlOpener = std::function<bool(const QUrl &url)>;

    // `texts` must outlive the dialog. The names end at the first empty one.
    CLangDlg(const LanguageTexts &texts, const QStringList &names, int current, HelpLocator locate,
             QWidget *parent = nullptr);

    int Selection() const;
    void SetUrlOpener(UrlOpener opener) { m_open = std::move(opener); }

private:
    void ShowHelp();
    QString HelpPath() const;

    const LanguageTexts &m_texts;
    int m_current;
    HelpLocator m_locate;
    UrlOpener m_open;
    QComboBox *m_names;
};

} // namespace talvex::gui
