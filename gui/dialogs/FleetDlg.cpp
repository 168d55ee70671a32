// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/dialogs/FleetDlg.h"

#include "app/AddedTexts.h"
#include "app/OriginalTexts.h"
#include "frame/FleetIdCodes.h"
#include "gui/dialogs/DialogParts.h"
#include "link/PortStatus.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QVBoxLayout>

namespace talvex::gui {

namespace {

constexpr int kColumnPort = 0;
constexpr int kColumnIdCode = 1;
constexpr int kColumnProgress = 2;
constexpr int kColumnResult = 3;
constexpr int kColumns = 4;
constexpr int kFullProgress = 100;
constexpr QSize kInitialSize(640, 400);

} // namespace

FleetDlg::FleetDlg(const RadioSession &session, QString backupFolder, bool verify, QWidget *parent)
    : QDialog(parent), m_session(session), m_backupFolder(std::move(backupFolder)),
      m_verify(verify), m_ports(new QLineEdit(this)),
      m_password(NewPasswordEdit(kRadioPasswordSize, this)), m_noIdCode(new QRadioButton(this)),
      m_idSequence(new QRadioButton(this)), m_sequenceStart(new QLineEdit(this)),
      m_idList(new QRadioButton(this)), m_listFile(new QLineEdit(this)),
      m_listBrowse(new QPushButton(this)),
      m_logFile(new QLineEdit(DefaultFleetLogPath(session), this)),
      m_logBrowse(new QPushButton(this)), m_table(new QTableWidget(this)),
      m_start(new QPushButton(this)), m_notice(new StatusNotice(this))
{
    const LanguageTexts &texts = session.texts;
    setWindowTitle(CommandTitle(texts[kTextFleetWrite]));
    setAccessibleDescription(texts[kTextPurposeFleet]);
    m_ports->setText(SuggestedPorts());
    auto *form = new QFormLayout;
    form->addRow(texts[kTextFleetPorts], m_ports);
    form->addRow(texts[kTextLogin], m_password);
    form->addRow(texts[kTextFleetIdCode], NewIdCodeRow());
    auto *logLabel = new QLabel(texts[kTextFleetLog], this);
    logLabel->setBuddy(m_logFile);
    auto *logRow = new QHBoxLayout;
    logRow->addWidget(m_logFile);
    logRow->addWidget(m_logBrowse);
    SetUpBrowse(m_logBrowse, m_logFile, kTextFleetLog, false);
    form->addRow(logLabel, logRow);
    m_table->setColumnCount(kColumns);
    m_table->setHorizontalHeaderLabels({texts[kTextFleetPorts], texts[kTextFleetIdCode],
                                        texts[kTextProgress], texts[kTextFleetResult]});
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_table->verticalHeader()->hide();
    m_table->setCornerButtonEnabled(false);
    // The corner button selects every row; named like the table.
    for (auto *corner : m_table->findChildren<QAbstractButton *>())
        corner->setAccessibleName(CommandTitle(texts[kTextFleetWrite]));
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setAccessibleName(CommandTitle(texts[kTextFleetWrite]));
    m_table->horizontalHeader()->setAccessibleName(texts[kTextFleetResult]);
    m_start->setText(texts[kTextFleetStart]);
    m_start->setDefault(true);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->addButton(m_start, QDialogButtonBox::ActionRole);
    buttons->button(QDialogButtonBox::Close)->setText(texts[kTextCancel]);
    connect(buttons, &QDialogButtonBox::rejected, this, &FleetDlg::reject);
    connect(m_start, &QPushButton::clicked, this, &FleetDlg::Start);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(m_table);
    layout->addWidget(NewStatusLine());
    layout->addWidget(buttons);
    resize(kInitialSize);
}

// A status bar holds the line that says the job aloud, so that screen
// readers read it as the main window's: the words alone.
QStatusBar *FleetDlg::NewStatusLine()
{
    auto *line = new QStatusBar(this);
    line->setSizeGripEnabled(false);
    line->addWidget(m_notice, 1);
    return line;
}

// The radios write their rows to the log: they end first.
FleetDlg::~FleetDlg()
{
    m_job.reset();
}

// None, a sequence from a start, or a list file; the edit of each choice
// is open only while it is chosen.
QLayout *FleetDlg::NewIdCodeRow()
{
    const LanguageTexts &texts = m_session.texts;
    m_noIdCode->setText(texts[kTextFleetIdNone]);
    m_noIdCode->setChecked(true);
    m_idSequence->setText(texts[kTextFleetIdSequence]);
    m_idList->setText(texts[kTextFleetIdList]);
    m_sequenceStart->setAccessibleName(CommandTitle(texts[kTextFleetIdSequence]));
    m_sequenceStart->setPlaceholderText(QStringLiteral("0001"));
    m_listFile->setAccessibleName(CommandTitle(texts[kTextFleetIdList]));
    auto *row = new QHBoxLayout;
    row->addWidget(m_noIdCode);
    row->addWidget(m_idSequence);
    row->addWidget(m_sequenceStart);
    row->addWidget(m_idList);
    row->addWidget(m_listFile);
    row->addWidget(m_listBrowse);
    SetUpBrowse(m_listBrowse, m_listFile, kTextFleetIdList, true);
    const std::pair<QRadioButton *, QWidget *> followers[] = {
        {m_idSequence, m_sequenceStart}, {m_idList, m_listFile}, {m_idList, m_listBrowse}};
    for (const auto &[choice, widget] : followers) {
        widget->setEnabled(false);
        connect(choice, &QRadioButton::toggled, widget, &QWidget::setEnabled);
    }
    return row;
}

// A button that browses for the file path of `edit`, named with the edit's
// name, as every such button has the same text. A log may be a new file.
void FleetDlg::SetUpBrowse(QPushButton *browse, QLineEdit *edit, int nameText, bool existingFile)
{
    const LanguageTexts &texts = m_session.texts;
    browse->setText(texts[kTextBrowse]);
    browse->setAccessibleName(QStringLiteral("%1 %2").arg(CommandTitle(texts[nameText]),
                                                          CommandTitle(texts[kTextBrowse])));
    connect(browse, &QPushButton::clicked, this, [this, edit, existingFile] {
        const QString path =
            existingFile
                ? QFileDialog::getOpenFileName(this, windowTitle(), edit->text())
                : QFileDialog::getSaveFileName(this, windowTitle(), edit->text(), QString(),
                                               nullptr, QFileDialog::DontConfirmOverwrite);
        if (!path.isEmpty())
            edit->setText(path);
    });
}

// The ports whose device can be opened now.
QString FleetDlg::SuggestedPorts() const
{
    QStringList ports;
    for (const PortStatus &status :
         ProbeAllPorts(PortMap::FromFolders(m_session.Folders().PortsFolders()))) {
        if (status.state == PortStatus::State::Available)
            ports.append(PortName(status.port));
    }
    return ports.join(QLatin1Char(','));
}

void FleetDlg::Warn(int field, const QString &problem)
{
    const LanguageTexts &texts = m_session.texts;
    ShowMessageBox(this, QMessageBox::Warning, texts, windowTitle(), CommandTitle(texts[field]),
                   problem);
}

bool FleetDlg::TakeIdCodes(int count, QStringList &codes)
{
    if (m_noIdCode->isChecked()) {
        codes = QStringList(count);
        return true;
    }
    QString problem;
    const bool taken = m_idSequence->isChecked()
                           ? IdCodeSequence(m_sequenceStart->text(), count, codes, &problem)
                           : ReadIdCodeFile(m_listFile->text(), count, codes, &problem);
    if (!taken)
        Warn(kTextFleetIdCode, problem);
    return taken;
}

// An empty log field keeps no record.
bool FleetDlg::OpenLog()
{
    m_log.reset();
    if (m_logFile->text().isEmpty())
        return true;
    m_log = std::make_unique<FleetLog>();
    TalvexError error;
    if (m_log->Open(m_logFile->text(), &error))
        return true;
    m_log.reset();
    Warn(kTextFleetLog, error.message);
    return false;
}

void FleetDlg::Start()
{
    const LanguageTexts &texts = m_session.texts;
    if (IsRunning())
        return;
    if (!IsValidRadioPassword(m_password->text())) {
        ShowMessageBox(this, QMessageBox::Warning, texts, texts[kTextPasswordErrorCaption],
                       texts[kTextInvalidRadioPassword]);
        return;
    }
    QStringList names;
    QStringList devices;
    QString problem;
    if (!ResolveFleetPorts(m_ports->text(),
                           PortMap::FromFolders(m_session.Folders().PortsFolders()), names, devices,
                           &problem)) {
        Warn(kTextFleetPorts, problem);
        return;
    }
    QStringList codes;
    m_job.reset();
    if (!TakeIdCodes(int(names.size()), codes) || !OpenLog())
        return;
    QList<FleetTarget> targets;
    for (int i = 0; i < names.size(); ++i)
        targets.append({names[i], devices[i], codes[i]});
    m_job = std::make_unique<FleetJob>(
        m_session, targets,
        FleetOptions{{true, m_password->text().toLatin1(), {}}, m_backupFolder, m_verify, false,
                     m_plan});
    m_table->setRowCount(int(names.size()));
    for (int row = 0; row < names.size(); ++row) {
        m_table->setItem(row, kColumnPort, new QTableWidgetItem(names[row]));
        m_table->setItem(row, kColumnIdCode,
                         new QTableWidgetItem(m_job->Planned(row).target.idCode));
        auto *bar = new QProgressBar;
        bar->setRange(0, kFullProgress);
        bar->setAccessibleName(names[row] + QLatin1Char(' ') + texts[kTextProgress]);
        m_table->setCellWidget(row, kColumnProgress, bar);
        m_table->setItem(row, kColumnResult, new QTableWidgetItem);
    }
    m_running = m_job->Count();
    m_passed = 0;
    // Start is disabled while the radios are written: the focus goes to
    // their rows, where the results come.
    m_table->setFocus();
    m_start->setEnabled(false);
    m_notice->Announce(texts[kTextHeardFleetStart].arg(m_running));
    // The radios report on their own threads; the rows change on this one.
    m_job->Start(
        m_log.get(), false,
        [this](int row, const FleetResult &result) {
            QMetaObject::invokeMethod(
                this, [this, row, result] { ShowResult(row, result); }, Qt::QueuedConnection);
        },
        [this](int row, int value) {
            QMetaObject::invokeMethod(
                this, [this, row, value] { ShowProgress(row, value); }, Qt::QueuedConnection);
        });
}

void FleetDlg::ShowProgress(int row, int value)
{
    if (auto *bar = qobject_cast<QProgressBar *>(m_table->cellWidget(row, kColumnProgress)))
        bar->setValue(std::clamp(value, 0, kFullProgress));
}

void FleetDlg::ShowResult(int row, const FleetResult &result)
{
    const LanguageTexts &texts = m_session.texts;
    QTableWidgetItem *item = m_table->item(row, kColumnResult);
    item->setText(texts[result.Passed() ? kTextFleetPassed : kTextFleetFailed] +
                  (result.Passed() ? QString() : QStringLiteral(": ") + result.Text()));
    item->setToolTip(result.Text());
    ShowProgress(row, result.Passed() ? kFullProgress : 0);
    m_passed += result.Passed() ? 1 : 0;
    // Each radio's end is heard as it comes; the last one with the count.
    QString heard = m_table->item(row, kColumnPort)->text() + QLatin1Char(' ') + item->text();
    if (--m_running == 0) {
        const int failed = m_table->rowCount() - m_passed;
        heard += QLatin1Char(' ') + texts[kTextHeardFleetDone].arg(m_passed).arg(failed);
    }
    m_notice->Announce(heard);
    if (m_running == 0) {
        m_start->setEnabled(true);
        // Radios written without their row would be written again by a
        // later job that trusts the log: the user learns which.
        if (!m_job->LogKept())
            ShowMessageBox(this, QMessageBox::Warning, texts, windowTitle(),
                           texts[kTextFleetLogNotKept], m_job->LogProblem());
        emit Finished();
    }
}

// The dialog stays while radios are being written.
void FleetDlg::reject()
{
    if (!IsRunning())
        QDialog::reject();
}

} // namespace talvex::gui
