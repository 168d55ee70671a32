// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/dialogs/PortChoiceDlg.h"

#include "app/AddedTexts.h"
#include "app/OriginalTexts.h"
#include "cable/CableTexts.h"
#include "gui/dialogs/CableDoctorDlg.h"
#include "gui/dialogs/DialogParts.h"
#include "link/PortMap.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace talvex::gui {

namespace {

// Buttons fill a four-column grid row by row.
constexpr int kPortColumns = 4;

// The tooltip has two lines: the device, or the no-device text, then the status detail.
QString PortToolTip(const LanguageTexts &texts, const PortStatus &status)
{
    const QString device = status.device.isEmpty() ? texts[kTextPortNoDevice]
                                                   : texts[kTextPortDevice].arg(status.device);
    return device + u'\n' + status.detail;
}

// What keeps ports from being used, and what the user can do about it.
QString PortNote(const LanguageTexts &texts, const QList<PortStatus> &statuses)
{
    // Duplicates are dropped because several ports can give the same refusal line.
    QStringList lines = RefusedPortLines(statuses, texts, false);
    lines.removeDuplicates();
    return lines.join(u'\n');
}

QLabel *NewNoteLabel(const QString &note, QWidget *parent)
{
    auto *label = new QLabel(note, parent);
    label->setObjectName(QStringLiteral("portNote"));
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    // An empty note leaves the label hidden.
    label->setVisible(!note.isEmpty());
    return label;
}

// The choice outlives the session; the system settings name the folder.
QLabel *NewKeptLabel(const LanguageTexts &texts, QWidget *parent)
{
    auto *label = new QLabel(texts[kTextPortChoiceKept], parent);
    label->setObjectName(QStringLiteral("portKept"));
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

} // namespace

// m_ports exists before NewPortGroup fills it. The stored selection is checked only when a button
// with that id exists and is enabled; otherwise nothing is checked, and Selection gives -1 until
// the user picks.
CPortChoiceDlg::CPortChoiceDlg(const LanguageTexts &texts, int selection, quint32 mask,
                               const QList<PortStatus> &statuses, QWidget *parent)
    : QDialog(parent), m_ports(new QButtonGroup(this))
{
    setWindowTitle(texts[kTextComPortTitle]);
    setAccessibleDescription(texts[kTextPurposePort]);
    QGroupBox *group = NewPortGroup(texts, mask, statuses);
    if (QAbstractButton *stored = m_ports->button(selection); stored && stored->isEnabled())
        stored->setChecked(true);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(NewNoteLabel(PortNote(texts, statuses), this));
    layout->addWidget(NewKeptLabel(texts, this));
    QDialogButtonBox *buttons = NewOkCancelButtons(this, texts);
    QPushButton *checkCable =
        buttons->addButton(texts[kTextCheckCable], QDialogButtonBox::ActionRole);
    // Without autoDefault, Enter still reaches OK rather than Check Cable. texts are captured by
    // value for the lambda.
    checkCable->setAutoDefault(false);
    connect(checkCable, &QPushButton::clicked, this,
            [this, texts] { ShowCableDoctor(texts, this); });
    layout->addWidget(buttons);
}

int CPortChoiceDlg::Selection() const
{
    return m_ports->checkedId();
}

QGroupBox *CPortChoiceDlg::NewPortGroup(const LanguageTexts &texts, quint32 mask,
                                        const QList<PortStatus> &statuses)
{
    auto *group = new QGroupBox(texts[kTextComPortTitle], this);
    auto *grid = new QGridLayout(group);
    const auto add = [&](int port, bool enabled) {
        // The button id is the port's offset from kFirstPort, and that is the value Selection
        // returns.
        const int index = port - kFirstPort;
        auto *button = new QRadioButton(PortName(port), group);
        button->setEnabled(enabled);
        const auto status = std::find_if(statuses.begin(), statuses.end(),
                                         [port](const PortStatus &s) { return s.port == port; });
        if (status != statuses.end()) {
            button->setToolTip(PortToolTip(texts, *status));
            button->setAccessibleDescription(button->toolTip());
        }
        // The place is counted before adding, so buttons take grid cells in the order they are
        // added. The sixth button, at place 5, lands in row 1, column 1.
        const int place = m_ports->buttons().size();
        m_ports->addButton(button, index);
        grid->addWidget(button, place / kPortColumns, place % kPortColumns);
    };
    for (int port = kFirstPort; port <= kLastPort; ++port)
        add(port, (mask >> port) & 1u);
    // The system's ports above COM10 (Windows) follow, for those that open.
    for (const PortStatus &status : statuses) {
        // Only statuses above kLastPort are added here, so ports in the fixed range never get a
        // second button.
        if (status.port > kLastPort)
            add(status.port, status.state == PortStatus::State::Available);
    }
    return group;
}

} // namespace talvex::gui
